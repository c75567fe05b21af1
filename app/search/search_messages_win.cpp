#include "app/search/search_messages.h"

#include "app/res/resource_ids.h"
#include "app/search/replaced_text.h"
#include "base/string.h"

namespace lumora {

void MessageBoxMessages::not_found() {
  zevo::String text, caption;
  text.load_resource(IDS_NOT_FOUND);
  caption.load_resource(IDS_APP_NAME);
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_TASKMODAL | MB_ICONINFORMATION);
}

void MessageBoxMessages::replaced(int count, HWND owner) {
  zevo::String caption;
  caption.load_resource(IDS_APP_NAME);
  const zevo::String text = replaced_text(count);
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONINFORMATION);
}

void MessageBoxMessages::out_of_memory(HWND owner) {
  zevo::String text, caption;
  text.load_resource(IDS_REPLACE_ALL_NO_MEMORY);
  caption.load_resource(IDS_APP_NAME);
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONWARNING);
}

}  // namespace lumora
