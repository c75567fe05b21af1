/*
 * Shows each outcome of a search or replace as a modal message box, with text and caption loaded
 * from the string table at every call.
 */
#include "app/search/search_messages.h"

#include "app/res/resource_ids.h"
#include "base/string.h"

#include <cwchar>

namespace lumora {

void MessageBoxMessages::not_found() {
  zevo::String text, caption;
  text.load_resource(IDS_NOT_FOUND);
  caption.load_resource(IDS_APP_NAME);
  // With no owner window to disable, MB_TASKMODAL is what blocks this thread's top-level windows
  // until the box is closed.
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_TASKMODAL | MB_ICONINFORMATION);
}

void MessageBoxMessages::replaced(int count, HWND owner) {
  zevo::String format, caption;
  format.load_resource(IDS_REPLACED_COUNT);
  caption.load_resource(IDS_APP_NAME);
  // The longest count is eleven characters ("-2147483648").
  const int room = format.length() + 16;
  zevo::RawString text;
  wchar_t* area = text.reserve_raw(room);
  const int n = std::swprintf(area, static_cast<size_t>(room), format.c_str(), count);
  // A negative n means formatting failed; the box then appears with empty text.
  text.fix_length(n < 0 ? 0 : n);
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONINFORMATION);
}

void MessageBoxMessages::out_of_memory(HWND owner) {
  zevo::String text, caption;
  text.load_resource(IDS_REPLACE_ALL_NO_MEMORY);
  caption.load_resource(IDS_APP_NAME);
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONWARNING);
}

}  // namespace lumora
