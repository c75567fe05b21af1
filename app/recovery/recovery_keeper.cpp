/*
 * Drives a document's recovery copy as a small state machine advanced by tick: a change marks a
 * copy as due, ticks then build a snapshot slice by slice, and the finished text goes to the
 * writer, which is polled until its write ends. Edits made meanwhile reach the snapshot through
 * on_text_update. A failed write makes the copy due again, while discard resets every stage.
 */
#include "app/recovery/recovery_keeper.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <utility>

namespace lumora {

namespace {

uint64_t now_filetime() {
  FILETIME t;
  GetSystemTimeAsFileTime(&t);
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(const scrivel::doc::Document& doc, const std::wstring& folder,
                               const ProcessIdentity& process)
    : doc_(doc), process_(process), name_(copy_name(folder, process)) {}

void RecoveryKeeper::on_change(uint32_t now) {
  // Only the first change since pending_ was cleared sets this time, so steady typing cannot keep
  // postponing the kLongestMs limit.
  if (!pending_) first_change_ = now;
  pending_ = true;
  last_change_ = now;
}

void RecoveryKeeper::on_text_update(const scrivel::DPos& s, const scrivel::DPos& e,
                                    const scrivel::DPos& e2) {
  if (snapshot_) snapshot_->on_text_update(s, e, e2);
}

void RecoveryKeeper::write_ended(uint32_t now) {
  writing_ = false;
  if (writer_.succeeded()) {
    has_copy_ = true;
    // The adopted copy goes only after a successful write, so a failed one still leaves it on
    // disk.
    if (!adopted_.empty()) {
      DeleteFileW(adopted_.c_str());
      adopted_.clear();
    }
  } else {
    // The disk refused (full, gone): the next try after another quiet spell.
    if (!pending_) first_change_ = now;
    pending_ = true;
    last_change_ = now;
  }
}

uint32_t RecoveryKeeper::tick(uint32_t now, const CopyFacts& facts, bool modified) {
  if (writing_) {
    if (!writer_.done()) return kWriterPollMs;
    write_ended(now);
  }
  if (!modified) {
    // Undone to unmodified, or saved: the window's discard deletes the copy.
    snapshot_.reset();
    pending_ = false;
    return 0;
  }
  if (!snapshot_) {
    if (!pending_) return 0;
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x100 gives 512 ms.
    const uint32_t quiet = now - last_change_;
    const uint32_t waiting = now - first_change_;
    // With quiet 1000 and waiting 28500, the next tick is wanted in min(2000, 1500) = 1500 ms.
    if (quiet < kQuietMs && waiting < kLongestMs)
      return std::min(kQuietMs - quiet, kLongestMs - waiting);
    snapshot_ = std::make_unique<CopySnapshot>(doc_);
  }
  std::vector<std::wstring> text;
  try {
    if (!snapshot_->step(kSliceUnits)) return kSliceMs;
    text = snapshot_->take_text();
  } catch (const std::bad_alloc&) {
    // No memory for the copy's text now: the document is untouched; try
    // again after a quiet spell, when something may have been freed.
    snapshot_.reset();
    // Both times restart; an old first_change_ could already exceed kLongestMs and cause an
    // immediate retry.
    first_change_ = last_change_ = now;
    return kQuietMs;
  }
  snapshot_.reset();
  CopyHeader header;
  header.process_id = process_.id;
  header.process_created = process_.created;
  header.copy_time = now_filetime();
  header.file_name = facts.file_name;
  header.charset = facts.charset;
  header.line_end = facts.line_end;
  header.stamp = facts.stamp;
  pending_ = false;
  // Set before start, because write_ended clears it when the start fails.
  writing_ = true;
  if (!writer_.start(name_, std::move(header), std::move(text))) write_ended(now);
  return kWriterPollMs;
}

void RecoveryKeeper::discard() {
  snapshot_.reset();
  // Stopped before the delete, so that a running write cannot put the file back afterwards.
  writer_.stop();
  writing_ = false;
  pending_ = false;
  DeleteFileW(name_.c_str());
  has_copy_ = false;
  if (!adopted_.empty()) {
    DeleteFileW(adopted_.c_str());
    adopted_.clear();
  }
}

void RecoveryKeeper::adopt(const std::wstring& restored_copy) {
  adopted_ = restored_copy;
}

}  // namespace lumora
