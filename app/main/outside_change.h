// What to do when the open file changed on disk behind the program's back:
// given the file's stamp at the load or the last save, its stamp now and
// whether the text has changes not saved, one step per change of the file.
// Window-free: the main window takes the stamps and shows the questions.
//
//   loaded S ──(file now T, T differs from S and from the last noticed)──►
//     T gone ............................ kTellGone (the text now counts as
//                                         not saved: a close asks)
//     text not saved (or the file went) .. kAskReloadOrKeep
//     text as loaded ...................... kAskReload, or kReloadSilently
//                                         with the setting
//   every step but kNothing notices T: the same T is never noticed twice,
//   so a "keep" answer holds until the file changes again; a load or a save
//   (forget) starts over from the new stamp.
#pragma once

#include "base/file_stamp.h"

namespace lumora {

enum class OutsideStep {
  kNothing,
  kAskReload,        // reload, or keep the text shown
  kReloadSilently,   // reload without a word ("ReloadSilently")
  kAskReloadOrKeep,  // reload and lose the changes, or keep this version
  kTellGone,         // the file was deleted or renamed: say so
};

// What the answer to the question before a save over a file changed outside
// means.
enum class OverwriteAnswer {
  kOverwrite,  // write as asked
  kSaveAs,     // the Save As dialog instead
  kStop,       // no save
};

class OutsideChange {
 public:
  OutsideChange() = default;
  OutsideChange(const OutsideChange&) = delete;
  OutsideChange& operator=(const OutsideChange&) = delete;

  // The step for the file now. loaded is the session's stamp (exists false:
  // untitled, or not taken; then nothing is watched); modified says whether
  // the document has changes not saved.
  OutsideStep notice(const zevo::FileStamp& loaded, const zevo::FileStamp& now, bool modified,
                     bool reload_silently);
  // The file went, was told so, and the text was neither loaded nor saved
  // since: a close asks as it does for changes not saved.
  bool gone() const { return gone_; }
  // A load or a save: the session has a new stamp, nothing is noticed yet.
  void forget();

  // Before a save: whether the file there now is another state of it than
  // the one loaded or last saved, so that writing would destroy someone
  // else's changes. A file that went holds nothing to destroy.
  static bool save_overwrites(const zevo::FileStamp& loaded, const zevo::FileStamp& now);
  // The choice in that question: 0 overwrite, 1 Save As, anything else
  // (Cancel, the question closed) no save.
  static OverwriteAnswer overwrite_answer(int choice);

 private:
  bool noticed_any_ = false;
  zevo::FileStamp noticed_;  // the state last noticed; valid when noticed_any_
  bool gone_ = false;
};

}  // namespace lumora
