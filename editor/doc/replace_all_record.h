// Replace All as one command: the places to change, in text order, and what
// goes in each, kept compactly enough that a million places cost a few
// megabytes, not one command object and one heap copy each (which took 13.7
// bytes per byte of a 100 MB file, and ran out of memory at 315 MB).
//
//   places  one step per place, five variable-length numbers (7 bits a byte):
//             lines from the end of the place before to the start of this one,
//             the start column (counted from the end of the place before when
//             on its line), lines and end column of what goes (the same way),
//             units of what comes in
//           on C source each number takes 1 byte: 5 bytes a place
//   texts   what comes in: one text shared by every place (a plain search's
//           replacement, or the removed texts when they are all the same), or
//           all of them packed in one buffer in place order
//
// Performing it reads the removed texts first and builds the inverse, a record
// of the same kind (the places' steps are the same but for the extents, which
// swap with the texts), and checks that the address space has room for the
// text's growth: when memory runs out there, the document has not been
// touched. Then it rebuilds each run of lines that holds places once, in text
// order, with lines of the exact size, and moves the lines between the runs
// so that the old memory goes back as the change passes (the peak is the
// changed text, not the old and the new side by side). A line the store
// cannot make stops the change, and what was changed already goes back
// through the inverse, into a margin kept reserved for it. So a perform
// either completes and returns the inverse, or returns null with the document
// as it was; std::bad_alloc never leaves it.
//
// The work is a loop over the places and over the lines: no depth grows with
// the text. A progress observer may stop it between two runs of lines: the
// change then goes back as after a failure.
#pragma once

#include "base/progress_observer.h"
#include "editor/doc/commands.h"
#include "editor/doc/dpos.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace scrivel {
namespace doc {

class DocImpl;

class ReplaceAllRecord final : public Command {
 public:
  // A record whose every place gets the same n units (copied); null when
  // memory ran out.
  static std::unique_ptr<ReplaceAllRecord> with_shared_text(const wchar_t* units, uint32_t n);
  // A record whose places each get their own text, given to add.
  static std::unique_ptr<ReplaceAllRecord> with_own_texts();
  ReplaceAllRecord(const ReplaceAllRecord&) = delete;
  ReplaceAllRecord& operator=(const ReplaceAllRecord&) = delete;

  // Adds the place from start to end (start <= end), at or after the end of
  // the place added before. With a shared text, add(start, end); with own
  // texts, add(start, end, units, n) (units copied). False, with the record
  // as it was, when the place is out of order, the form is the other one or
  // memory ran out.
  bool add(const DPos& start, const DPos& end);
  bool add(const DPos& start, const DPos& end, const wchar_t* units, uint32_t n);

  uint32_t size() const { return count_; }
  // observer (not owned; null: none) hears the places changed so far after
  // each run of lines a perform changes, and may stop it there: the runs
  // changed go back through the inverse as after a failure, the perform
  // returns null (the document as it was, no undo step) and stopped() is
  // true until the next perform.
  void set_progress(zevo::ProgressObserver* observer) { progress_ = observer; }
  bool stopped() const { return stopped_; }
  // What the record holds on the heap, for the benchmarks.
  size_t bytes_held() const;

  // Replaces every place; returns the inverse, or null with the document as
  // it was (memory ran out, or a place lies outside the text).
  std::unique_ptr<Command> perform(Document& doc) const override;

 private:
  struct Place;
  class Reader;
  class AddressReserve;
  // What a change needs beside the inverse, in bytes of address space.
  struct Needs {
    size_t growth = 0;  // the text's growth
    size_t margin = 0;  // kept back for going back when it fails half-way
  };
  explicit ReplaceAllRecord(bool shared) : shared_(shared) {}

  bool append(const DPos& start, const DPos& end, const wchar_t* units, uint32_t n);
  // Reads what each place removes: the inverse, or null when memory ran out
  // or a place lies outside the text; *needs is what the change will take.
  // Changes nothing.
  std::unique_ptr<ReplaceAllRecord> inverse_for(const DocImpl& d, Needs* needs) const;
  // Changes the places [0, limit) in text order, a run of lines at a time;
  // the number of places changed (limit when all were), the runs after a
  // failed one untouched. A listener out of memory stops it, unless it is
  // undoing a failed change.
  uint32_t apply(DocImpl& d, uint32_t limit, bool undoing) const;

  std::vector<uint8_t> steps_;  // the places, as above
  std::vector<wchar_t> texts_;  // the shared text, or every text in place order
  uint32_t count_ = 0;
  DPos last_end_;  // the end of the last place added
  bool shared_;
  zevo::ProgressObserver* progress_ = nullptr;  // not owned
  mutable bool stopped_ = false;                // by progress_, in the last perform
};

}  // namespace doc
}  // namespace scrivel
