// The selection to and from the clipboard. Every allocation and lock is
// checked: a block for a large selection may not be found in a 32-bit
// process, and then nothing is copied and the text stays as it is.
#include "editor/view/cursor.h"

#include "base/app.h"
#include "base/win/clipboard.h"
#include "editor/doc/commands.h"

#include <cstdint>
#include <cwchar>
#include <memory>
#include <new>

namespace scrivel {
namespace view {

namespace {
// Whether n units and a terminator, bytes_per_unit bytes each, fit in a SIZE_T.
bool fits(uint32_t n, SIZE_T bytes_per_unit) {
  return SIZE_T{n} < (static_cast<SIZE_T>(-1) / bytes_per_unit) - 1;
}
}  // namespace

std::unique_ptr<wchar_t[]> Cursor::get_selected_text() {
  DPos s = cur_, e = sel_;
  DPos::order(s, e);
  const uint32_t n = doc_.range_length(s, e);
  if (n == UINT32_MAX) return nullptr;
  std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[n + 1]);
  if (text) doc_.get_text(text.get(), s, e);
  return text;
}

HGLOBAL Cursor::unicode_block(const DPos& s, const DPos& e) const {
  const uint32_t n = doc_.range_length(s, e);
  if (!fits(n, sizeof(wchar_t))) return nullptr;
  HGLOBAL block = memory_.alloc(GMEM_MOVEABLE, (SIZE_T{n} + 1) * sizeof(wchar_t));
  if (!block) return nullptr;
  wchar_t* units = static_cast<wchar_t*>(memory_.lock(block));
  if (!units) {
    GlobalFree(block);
    return nullptr;
  }
  doc_.get_text(units, s, e);
  GlobalUnlock(block);
  return block;
}

HGLOBAL Cursor::ansi_block(const DPos& s, const DPos& e) const {
  const uint32_t n = doc_.range_length(s, e);
  if (!fits(n, 3) || n >= INT32_MAX / 3) return nullptr;
  std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[n + 1]);
  if (!units) return nullptr;
  doc_.get_text(units.get(), s, e);
  const SIZE_T bytes = (SIZE_T{n} + 1) * 3;
  HGLOBAL block = memory_.alloc(GMEM_MOVEABLE, bytes);
  char* ansi = block ? static_cast<char*>(memory_.lock(block)) : nullptr;
  if (!ansi) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  const int written = WideCharToMultiByte(CP_ACP, 0, units.get(), static_cast<int>(n + 1), ansi,
                                          static_cast<int>(bytes), nullptr, nullptr);
  GlobalUnlock(block);
  if (written <= 0) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

bool Cursor::copy() {
  bool no_memory;
  return copy_selection(&no_memory);
}

bool Cursor::copy_selection(bool* no_memory) {
  *no_memory = false;
  zevo::Clipboard clip(wnd_, false);  // emptied now, closed at the end of scope
  if (!clip.is_open() || !has_selection()) return false;
  DPos s = cur_, e = sel_;
  DPos::order(s, e);
  const bool nt = zevo::is_nt();
  HGLOBAL block = nt ? unicode_block(s, e) : ansi_block(s, e);
  if (!block) {
    *no_memory = true;
    return false;
  }
  if (!SetClipboardData(nt ? CF_UNICODETEXT : CF_TEXT, block)) {
    GlobalFree(block);  // still ours: the clipboard did not take it
    return false;
  }
  return true;
}

bool Cursor::cut() {
  if (!has_selection()) return false;
  bool no_memory;
  if (!copy_selection(&no_memory)) {
    // Nothing was copied, so nothing is deleted: a cut that did not happen.
    if (no_memory) handler_->on_edit_failed(EditFailure::kNoMemory);
    return false;
  }
  return del();  // a deletion that fails leaves the text copied and in place
}

bool Cursor::paste() {
  zevo::Clipboard clip(wnd_, true);
  if (!clip.is_open()) return false;
  zevo::Clipboard::Text text = clip.get_text();
  if (!text.text()) {
    // Text that is there but could not be had: the system's copy of it or
    // the reader's array found no memory.
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT))
      handler_->on_edit_failed(EditFailure::kClipboardNoMemory);
    return false;
  }
  // The reader hands on text terminated within its block.
  const uint32_t n = static_cast<uint32_t>(std::wcslen(text.text()));
  const bool done = execute(doc::Replace(cur_, sel_, text.text(), n));
  text.release();
  return done;
}

}  // namespace view
}  // namespace scrivel
