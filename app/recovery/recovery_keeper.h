// Keeps one document's recovery copy up to date: decides when a copy is
// due, takes the snapshot in slices on the main thread, hands it to the
// writer's thread, and deletes the copy when the document no longer needs
// one. Window-free: the window feeds it the document's changes and a timer,
// tests feed it times of their own.
//
//   change ──► pending ──(3 s quiet, or 30 s since the first change not in
//                         a copy)──► snapshot, a slice per tick (10 ms apart)
//          ──► complete ──► writer's thread ──► copy in place
//   saved / closed without saving / undone to unmodified / exit ──► discard
//
// 3 s: a pause in typing, short enough that a crash loses at most the last
// few seconds; 30 s bounds what continuous typing can lose. A slice copies
// at most 256 K units (512 KB; the longest takes 1 to 1.6 ms on this
// machine), so a keystroke waits at most that long; the window runs slices
// back to back while no input waits (the 100 MB document's 400 slices then
// take 0.2 to 0.3 s), and one slice per timer tick while the user types.
#pragma once

#include "app/recovery/copy_snapshot.h"
#include "app/recovery/copy_writer.h"
#include "app/recovery/recovery_folder.h"
#include "base/file_stamp.h"
#include "editor/doc/document.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumora {

// What the window knows of the document beside its text.
struct CopyFacts {
  std::wstring file_name;  // full path; empty: untitled
  int charset = 0;         // identifier
  int line_end = 2;        // 0 CR, 1 LF, 2 CRLF
  zevo::FileStamp stamp;
};

class RecoveryKeeper {
 public:
  static constexpr uint32_t kQuietMs = 3000;
  static constexpr uint32_t kLongestMs = 30000;
  static constexpr uint32_t kSliceMs = 10;
  static constexpr uint32_t kSliceUnits = 256 * 1024;
  // While the writer works, how often a tick looks whether it is done.
  static constexpr uint32_t kWriterPollMs = 50;

  // doc is not owned and must outlive the keeper; its copy is named for
  // process in folder.
  RecoveryKeeper(const scrivel::doc::Document& doc, const std::wstring& folder,
                 const ProcessIdentity& process);
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;
  // Stops a write still running; the copy stays where it is (discard
  // deletes it).
  ~RecoveryKeeper() = default;

  // The user changed the modified document at now (milliseconds, any
  // origin, wrapping).
  void on_change(uint32_t now);
  // Every change of the document's text (the listener's arguments).
  void on_text_update(const scrivel::DPos& s, const scrivel::DPos& e, const scrivel::DPos& e2);
  // The timer: does what is due at now, and returns in how many
  // milliseconds it wants the next tick (0: none until the next change).
  // modified: the document still differs from its file.
  uint32_t tick(uint32_t now, const CopyFacts& facts, bool modified);
  // The document needs no copy any more: any snapshot and write stop, and
  // the copy (and an adopted one) are deleted.
  void discard();
  // A copy restored into this document, deleted as soon as this process's
  // own copy of the document is in place (or by discard).
  void adopt(const std::wstring& restored_copy);

  const std::wstring& name() const { return name_; }
  // A copy of this process is on disk.
  bool has_copy() const { return has_copy_; }
  // A copy is due or being made: a tick is wanted.
  bool busy() const { return pending_ || snapshot_ != nullptr || !writer_.done(); }

 private:
  // The write's end seen at now: the copy is in place, or it is due again.
  void write_ended(uint32_t now);

  const scrivel::doc::Document& doc_;  // not owned
  const ProcessIdentity process_;
  std::wstring name_;
  std::wstring adopted_;
  bool pending_ = false;       // a change is not in a copy yet
  uint32_t first_change_ = 0;  // the first change not in a copy
  uint32_t last_change_ = 0;
  bool has_copy_ = false;
  bool writing_ = false;  // a write was started and its end not yet seen
  std::unique_ptr<CopySnapshot> snapshot_;
  // Last: its destructor stops a write still running before the names it
  // writes go.
  CopyWriter writer_;
};

}  // namespace lumora
