// Every change a user makes goes through a command. Performing a command
// changes the document and returns a new command that reverses exactly that
// change; the undo chain keeps those inverses.
//
//   Insert(pos, text)        --perform-->  Delete(pos, end of the inserted text)
//   Delete(start, end)       --perform-->  Insert(start, the deleted text)
//   Replace(start, end, t)   --perform-->  Replace(start, end of t, the replaced text)
//   MacroCommand(c0..cn)     --perform-->  MacroCommand(inverse cn .. inverse c0)
#pragma once

#include "base/object.h"
#include "base/storage.h"
#include "editor/doc/dpos.h"

#include <cstdint>

namespace scrivel {
namespace doc {

class Document;

class Command : public zevo::Object {
 public:
  // Changes the document; returns a newly allocated command that reverses the
  // change (owned by the caller).
  virtual Command* perform(Document& doc) const = 0;
};

class Insert : public Command {
 public:
  // owns: the command deletes text (array delete) when it is destroyed.
  Insert(const DPos& pos, const wchar_t* text, uint32_t length, bool owns = false)
      : pos_(pos), text_(text), length_(length), owns_(owns) {}
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;
  ~Insert() override;
  Command* perform(Document& doc) const override;

 private:
  DPos pos_;
  const wchar_t* text_;  // owned only when owns_
  uint32_t length_;
  bool owns_;
};

class Delete : public Command {
 public:
  Delete(const DPos& start, const DPos& end) : start_(start), end_(end) {}
  Command* perform(Document& doc) const override;

 private:
  DPos start_;
  DPos end_;
};

class Replace : public Command {
 public:
  Replace(const DPos& start, const DPos& end, const wchar_t* text, uint32_t length,
          bool owns = false)
      : start_(start), end_(end), text_(text), length_(length), owns_(owns) {}
  Replace(const Replace&) = delete;
  Replace& operator=(const Replace&) = delete;
  ~Replace() override;
  Command* perform(Document& doc) const override;

 private:
  DPos start_;
  DPos end_;
  const wchar_t* text_;  // owned only when owns_
  uint32_t length_;
  bool owns_;
};

// A sequence of owned commands performed in order as one undo step.
class MacroCommand : public Command {
 public:
  explicit MacroCommand(unsigned room = 20) : commands_(room) {}
  MacroCommand(const MacroCommand&) = delete;
  MacroCommand& operator=(const MacroCommand&) = delete;
  ~MacroCommand() override;

  // Appends c; the macro takes ownership.
  void add(Command* c) { commands_.add(c); }
  unsigned size() const { return commands_.size(); }
  Command* perform(Document& doc) const override;

 private:
  zevo::storage<Command*> commands_;  // owned elements (null ones are skipped)
};

}  // namespace doc
}  // namespace scrivel
