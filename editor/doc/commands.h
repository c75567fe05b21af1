// Every change a user makes goes through a command. Performing a command
// changes the document and returns a new command that reverses exactly that
// change; the undo chain keeps those inverses.
//
//   Insert(pos, text)        --perform-->  Delete(pos, end of the inserted text)
//   Delete(start, end)       --perform-->  Insert(start, the deleted text)
//   Replace(start, end, t)   --perform-->  Replace(start, end of t, the replaced text)
//   MacroCommand(c0..cn)     --perform-->  MacroCommand(inverse cn .. inverse c0)
//
// A command either completes or changes nothing: when memory runs out (for
// the inverse, the text it keeps, a longer line or new lines, or room in a
// listener) perform returns null, and the text, its colouring and what the
// listeners know are as they were. A macro whose step fails takes back the
// steps already done, newest first. std::bad_alloc never leaves perform.
#pragma once

#include "base/object.h"
#include "editor/doc/dpos.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace scrivel {
namespace doc {

class Document;

class Command : public zevo::Object {
 public:
  // Changes the document; returns the command that reverses the change, or
  // null when it could not be made (the document is then unchanged).
  virtual std::unique_ptr<Command> perform(Document& doc) const = 0;
  // The same change without the inverse, for taking back the steps of a
  // macro that failed: the edits keep no copy of the text they remove, so
  // that going back needs as little memory as it can. False when it failed
  // (the document is then unchanged).
  virtual bool perform_only(Document& doc) const { return perform(doc) != nullptr; }
  // Before perform: a bound on the address space that taking the change
  // back with perform_only would take, which a macro holds while its later
  // steps run (a change takes back without new memory, but for the lines it
  // removes, which are made again).
  virtual uint64_t room_to_take_back(Document& doc) const {
    (void)doc;
    return 0;
  }
};

// The units an Insert or a Replace puts in, owned or borrowed. A command
// performed at once (typing, a paste, one replacement) borrows its caller's
// units, and so do replace-all's steps for a plain search, which all insert
// the one replacement text: a million steps then hold no copy of it each (a
// copy of 3 units takes 16 bytes with its heap header: 16 MB a million). An
// inverse, and each expansion of a regular expression, own theirs.
class CommandText {
 public:
  // Borrows: the units must outlive the command.
  CommandText(const wchar_t* units, uint32_t length) : units_(units), length_(length) {}
  CommandText(std::unique_ptr<wchar_t[]> units, uint32_t length)
      : own_(std::move(units)), units_(own_.get()), length_(length) {}
  CommandText(const CommandText&) = delete;
  CommandText& operator=(const CommandText&) = delete;

  const wchar_t* units() const { return units_; }
  uint32_t length() const { return length_; }

 private:
  std::unique_ptr<wchar_t[]> own_;  // null when the units are borrowed
  const wchar_t* units_;            // own_'s, or the borrowed ones (not owned)
  uint32_t length_;
};

class Insert : public Command {
 public:
  // Borrows text: it must outlive the command.
  Insert(const DPos& pos, const wchar_t* text, uint32_t length) : pos_(pos), text_(text, length) {}
  Insert(const DPos& pos, std::unique_ptr<wchar_t[]> text, uint32_t length)
      : pos_(pos), text_(std::move(text), length) {}
  std::unique_ptr<Command> perform(Document& doc) const override;
  bool perform_only(Document& doc) const override;

 private:
  DPos pos_;
  CommandText text_;
};

class Delete : public Command {
 public:
  Delete(const DPos& start, const DPos& end) : start_(start), end_(end) {}
  std::unique_ptr<Command> perform(Document& doc) const override;
  bool perform_only(Document& doc) const override;
  uint64_t room_to_take_back(Document& doc) const override;

 private:
  DPos start_;
  DPos end_;
};

class Replace : public Command {
 public:
  // Borrows text: it must outlive the command.
  Replace(const DPos& start, const DPos& end, const wchar_t* text, uint32_t length)
      : start_(start), end_(end), text_(text, length) {}
  Replace(const DPos& start, const DPos& end, std::unique_ptr<wchar_t[]> text, uint32_t length)
      : start_(start), end_(end), text_(std::move(text), length) {}
  std::unique_ptr<Command> perform(Document& doc) const override;
  bool perform_only(Document& doc) const override;
  uint64_t room_to_take_back(Document& doc) const override;

 private:
  DPos start_;
  DPos end_;
  CommandText text_;
};

// A sequence of commands performed in order as one undo step.
class MacroCommand : public Command {
 public:
  explicit MacroCommand(unsigned room = 20) { commands_.reserve(room); }
  MacroCommand(const MacroCommand&) = delete;
  MacroCommand& operator=(const MacroCommand&) = delete;

  void add(std::unique_ptr<Command> c) { commands_.push_back(std::move(c)); }
  unsigned size() const { return static_cast<unsigned>(commands_.size()); }
  std::unique_ptr<Command> perform(Document& doc) const override;
  // The sum of its steps' bounds, each taken on the text as it is now: a
  // bound for steps that remove no line that an earlier step made.
  uint64_t room_to_take_back(Document& doc) const override;

 private:
  // Takes back the steps whose inverses fill the last `done` places of
  // inverse, newest first. False when one of them failed too.
  static bool take_back(Document& doc, const MacroCommand& inverse, unsigned done);

  std::vector<std::unique_ptr<Command>> commands_;  // null ones are skipped
};

}  // namespace doc
}  // namespace scrivel
