// LumoraWnd: the open file changed or removed by another program, noticed
// when the window becomes active and when its folder changes while the
// window is active; and the question before a save over such a file. What
// to do is decided by OutsideChange (outside_change.h); here the stamp is
// taken, the question shown and the file read again.
//
// A change made while the user works in another window is asked about when
// the user comes back to this one (its activation checks), not at the
// moment it happens: a question popping up over another program would take
// the keyboard from what the user is typing there.
#include "app/main/lumora_wnd.h"

#include "app/main/resource_text.h"
#include "app/main/save_check_text.h"
#include "app/res/resource_ids.h"
#include "base/file_stamp.h"

namespace lumora {

void LumoraWnd::restamp(const zevo::Path& name) {
  session_.set_stamp(zevo::file_stamp(name.c_str()));
  outside_.forget();
  // Without a watch (a folder without notifications) the activation still
  // checks.
  watch_.follow(wnd_, kOutsideCheck, name.c_str());
}

bool LumoraWnd::unsaved() {
  return edit_.document()->is_modified() || outside_.gone();
}

void LumoraWnd::check_outside(bool activated) {
  // Our own question is up (its box deactivates this window and activates
  // it again as it closes), or another dialog of ours, which disables the
  // window: the activation after it checks again.
  if (asking_outside_ || !IsWindowEnabled(wnd_) || session_.untitled()) return;
  if (!activated && GetActiveWindow() != wnd_) return;
  const zevo::Path name = session_.name();
  const OutsideStep step = outside_.notice(session_.stamp(), zevo::file_stamp(name.c_str()),
                                           edit_.document()->is_modified(), cfg_.reload_silently);
  asking_outside_ = true;
  switch (step) {
    case OutsideStep::kNothing:
      break;
    case OutsideStep::kReloadSilently:
      reload_changed();
      break;
    case OutsideStep::kTellGone:
      // The watch lets go of the folder: a folder removed while a handle is
      // open on it goes only when the last handle closes, and a save would
      // otherwise still land in it. The activation goes on checking, and a
      // save follows the folder anew.
      watch_.stop();
      // The title shows the document as changed from now on.
      update_title();
      tell(fill(resource_text(IDS_OUTSIDE_GONE).c_str(), name.c_str()).c_str());
      break;
    case OutsideStep::kAskReload:
    case OutsideStep::kAskReloadOrKeep: {
      const bool keep_changes = step == OutsideStep::kAskReloadOrKeep;
      const zevo::String text = fill(
          resource_text(keep_changes ? IDS_OUTSIDE_RELOAD_OR_KEEP : IDS_OUTSIDE_RELOAD_QUESTION)
              .c_str(),
          name.c_str());
      const zevo::String reload =
          resource_text(keep_changes ? IDS_OUTSIDE_RELOAD_LOSE : IDS_OUTSIDE_RELOAD);
      const zevo::String keep =
          resource_text(keep_changes ? IDS_OUTSIDE_KEEP_MINE : IDS_OUTSIDE_KEEP_SHOWN);
      const wchar_t* answers[] = {reload.c_str(), keep.c_str()};
      // Keep, or Cancel, or the question closed: the text stays as it is,
      // and this state of the file is not asked about again.
      if (choose(text.c_str(), answers, 2) == 0) reload_changed();
      break;
    }
  }
  asking_outside_ = false;
}

void LumoraWnd::reload_changed() {
  const scrivel::view::Cursor* cursor = edit_.view()->cursor();
  const uint32_t line = cursor ? cursor->cur().line : 0;
  // A copy: loading replaces the session's name. The character set it was
  // read in, as a reopen keeps it; a file that was empty took the new-file
  // one and is detected now that it holds something.
  const zevo::Path path = session_.name();
  const int charset = session_.stamp().size == 0 ? 0 : (*charsets_)[session_.charset_index()].id;
  if (load_file(path, charset, false)) jump_when_loaded(static_cast<int>(line) + 1);
}

OverwriteAnswer LumoraWnd::confirm_overwrite() {
  const zevo::Path& name = session_.name();
  if (!OutsideChange::save_overwrites(session_.stamp(), zevo::file_stamp(name.c_str())))
    return OverwriteAnswer::kOverwrite;
  const zevo::String text =
      fill(resource_text(IDS_OUTSIDE_OVERWRITE_QUESTION).c_str(), name.c_str());
  const zevo::String overwrite = resource_text(IDS_OUTSIDE_OVERWRITE),
                     save_as = resource_text(IDS_SAVE_AS_BUTTON);
  const wchar_t* answers[] = {overwrite.c_str(), save_as.c_str()};
  asking_outside_ = true;
  const int choice = choose(text.c_str(), answers, 2);
  asking_outside_ = false;
  return OutsideChange::overwrite_answer(choice);
}

}  // namespace lumora
