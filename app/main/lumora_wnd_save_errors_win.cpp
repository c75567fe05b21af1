// LumoraWnd: read-only files and saves that say why they failed. A file
// that may not be written is marked in the title from its load on; Save
// over it asks for Save As and writes nothing. A save the system refused
// says why, from the writer's error; both offer Save As, and the document
// stays modified until a save succeeds.
#include "app/main/lumora_wnd.h"

#include "app/main/resource_text.h"
#include "app/main/write_access.h"
#include "app/res/resource_ids.h"

namespace lumora {

void LumoraWnd::note_read_only() {
  session_.set_read_only(read_only_file(session_.stamp(), session_.name().c_str()));
}

bool LumoraWnd::target_read_only() {
  const zevo::Path& name = session_.name();
  const bool now = read_only_file(zevo::file_stamp(name.c_str()), name.c_str());
  if (now != session_.read_only()) {
    session_.set_read_only(now);
    update_title();
  }
  return now;
}

bool LumoraWnd::offer_save_as(const zevo::String& text) {
  const zevo::String save_as_text = resource_text(IDS_SAVE_AS_BUTTON);
  const wchar_t* answers[] = {save_as_text.c_str()};
  if (choose(text.c_str(), answers, 1) != 0) return false;
  return save_as();
}

}  // namespace lumora
