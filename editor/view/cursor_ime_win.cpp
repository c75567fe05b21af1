// The input method: finished compositions go in as typed text, and a
// reconversion request gets the selected text of one line.
#include "editor/view/cursor.h"

#include <windows.h>
#include <imm.h>

#include <cstring>
#include <cwchar>
#include <memory>

namespace scrivel {
namespace view {

namespace {
// The header of a reconversion request, where its string begins.
constexpr DWORD kReconvertHeader = sizeof(RECONVERTSTRING);
static_assert(kReconvertHeader == 32, "the header is eight 32-bit fields");
}  // namespace

void Cursor::on_ime_composition(LPARAM flags) {
  view_.scroll_to(cur_);  // composition starts where the caret is visible
  if (read_only_ || !(flags & GCS_RESULTSTR)) return;
  int count = 0;
  std::unique_ptr<wchar_t[]> result = ime_.get_result(wnd_, &count);
  if (result && count > 0) handler_->on_ime(*this, result.get(), count);
}

LRESULT Cursor::on_ime_reconvert(RECONVERTSTRING* buffer) {
  if (!has_selection() || cur_.line != sel_.line) return 0;
  std::unique_ptr<wchar_t[]> text = get_selected_text();
  if (!text) return 0;
  const DWORD n = static_cast<DWORD>(std::wcslen(text.get()));
  const DWORD size = kReconvertHeader + (n + 1) * sizeof(wchar_t);
  if (buffer) {
    // The input method says how much room it gave; a short buffer is refused
    // whole.
    if (buffer->dwSize < size) return 0;
    buffer->dwSize = size;
    buffer->dwVersion = 0;
    buffer->dwStrLen = n;
    buffer->dwStrOffset = kReconvertHeader;
    buffer->dwCompStrLen = n;
    buffer->dwCompStrOffset = 0;
    buffer->dwTargetStrLen = n;
    buffer->dwTargetStrOffset = 0;
    std::memcpy(reinterpret_cast<char*>(buffer) + kReconvertHeader, text.get(),
                (n + 1) * sizeof(wchar_t));
    if (sel_ < cur_) {
      // The caret goes to the start of the selection.
      const DPos start = sel_, end = cur_;
      move_cur(end, false);
      move_cur(start, true);
    }
  }
  return static_cast<LRESULT>(size);
}

}  // namespace view
}  // namespace scrivel
