// What the document tells its listeners: text changes, a new keyword set,
// changes of the modified state, and the end of a macro; and what it asks
// them before a change, room for the lines it adds. Every operation has an
// empty default.
#pragma once

#include "editor/doc/dpos.h"

#include <cstdint>

namespace scrivel {
namespace doc {

class DocEvHandler {
 public:
  // s: start of the change; e: end of the changed range before it; e2: end
  // of the new text after it. reparsed: lines below the change changed
  // colour. normal: a command (false for the file loader).
  virtual void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                              bool normal) {
    (void)s, (void)e, (void)e2, (void)reparsed, (void)normal;
  }
  virtual void on_keyword_change() {}
  virtual void on_dirtyflag_change(bool modified) { (void)modified; }
  // A macro (replace-all, or the undo of one) has performed all its
  // sub-commands; each fired its own text update, with the document busy.
  // Listeners that put work off while busy catch up here.
  virtual void on_busy_end() {}
  // Before a change that will add `count` lines from index `at` on (at is
  // counted after the change): the listener makes sure that it can follow
  // without running out of memory. False when it cannot; the change is then
  // not made, and no on_text_update follows.
  virtual bool reserve_lines(uint32_t at, uint32_t count) {
    (void)at, (void)count;
    return true;
  }

 protected:
  // Listeners are never deleted through this interface.
  ~DocEvHandler() = default;
};

}  // namespace doc
}  // namespace scrivel
