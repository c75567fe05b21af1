#include "app/main/outside_change.h"

namespace lumora {

OutsideStep OutsideChange::notice(const zevo::FileStamp& loaded, const zevo::FileStamp& now,
                                  bool modified, bool reload_silently) {
  // No stamp was taken (untitled, or the file could not be read for its
  // attributes): nothing to compare with.
  if (!loaded.exists && !noticed_any_) return OutsideStep::kNothing;
  const zevo::FileStamp& last = noticed_any_ ? noticed_ : loaded;
  if (!zevo::content_changed(last, now)) return OutsideStep::kNothing;
  noticed_any_ = true;
  noticed_ = now;
  // Back to the state it was loaded in (a change undone by another program):
  // the text shown is the file's again, and nothing need be asked.
  if (!gone_ && !zevo::content_changed(loaded, now)) return OutsideStep::kNothing;
  if (!now.exists) {
    gone_ = true;
    return OutsideStep::kTellGone;
  }
  // A file that came back after it went is a change too; the text shown is
  // the only copy of the one loaded until then, as if it had changes.
  if (modified || gone_) return OutsideStep::kAskReloadOrKeep;
  return reload_silently ? OutsideStep::kReloadSilently : OutsideStep::kAskReload;
}

void OutsideChange::forget() {
  noticed_any_ = false;
  noticed_ = zevo::FileStamp();
  gone_ = false;
}

bool OutsideChange::save_overwrites(const zevo::FileStamp& loaded, const zevo::FileStamp& now) {
  return loaded.exists && now.exists && zevo::content_changed(loaded, now);
}

OverwriteAnswer OutsideChange::overwrite_answer(int choice) {
  if (choice == 0) return OverwriteAnswer::kOverwrite;
  if (choice == 1) return OverwriteAnswer::kSaveAs;
  return OverwriteAnswer::kStop;
}

}  // namespace lumora
