// The listener of the cursor: it hears of every placement of the caret (the
// main window's status bar) and of every edit that failed, and characters,
// keys and input-method results pass through it. Each default is the cursor's own editing
// behaviour, so a listener overrides only what it wants to change.
#pragma once

#include "editor/doc/dpos.h"

namespace scrivel {
namespace view {

class Cursor;

// Why an edit of the cursor's did not happen; the text is as it was.
enum class EditFailure {
  kNoMemory,           // the change did not fit in memory
  kClipboardNoMemory,  // the clipboard holds text that could not be read into memory
};

class CurEvHandler {
 public:
  // The caret was placed at cur, with the selection anchor at sel.
  virtual void on_move(const DPos& cur, const DPos& sel) { (void)cur, (void)sel; }
  // A typed unit: the default is cursor.input_char(unit).
  virtual void on_char(Cursor& cursor, wchar_t unit);
  // A key press (virtual-key code and the modifiers held): the default moves,
  // selects, deletes (with Ctrl a word), indents (Tab, Shift+Tab) or
  // toggles the insert mode.
  virtual void on_key(Cursor& cursor, int vk, bool shift, bool control);
  // The input method's result: the default is cursor.input(units, count).
  virtual void on_ime(Cursor& cursor, const wchar_t* units, int count);
  // An edit of the cursor's (typing, the input method, delete, cut, paste)
  // failed, told once for each: the window says so. The default does
  // nothing.
  virtual void on_edit_failed(EditFailure why) { (void)why; }

 protected:
  // Listeners are never deleted through this interface.
  ~CurEvHandler() = default;
};

}  // namespace view
}  // namespace scrivel
