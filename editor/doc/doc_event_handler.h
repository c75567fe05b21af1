// What the document tells its listeners: text changes, a new keyword set, and
// changes of the modified state. Every operation has an empty default.
#pragma once

#include "editor/doc/dpos.h"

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

 protected:
  // Listeners are never deleted through this interface.
  ~DocEvHandler() = default;
};

}  // namespace doc
}  // namespace scrivel
