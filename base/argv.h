// The command line split into arguments, cut in place in an owned copy.
// Only the space separates arguments (a tab is an ordinary character); a
// double quote is special only as the first character of an argument, where
// it makes the next double quote the terminator. There is no escape.
#pragma once

#include "base/object.h"
#include "base/storage.h"

#include <memory>

namespace zevo {

class Argv : public Object {
 public:
  explicit Argv(const wchar_t* command_line);
  Argv(const Argv&) = delete;
  Argv& operator=(const Argv&) = delete;

  unsigned size() const { return args_.size(); }
  const wchar_t* operator[](unsigned i) const { return args_[i]; }

 private:
  std::unique_ptr<wchar_t[]> buffer_;  // the copy of the command line
  storage<wchar_t*> args_;             // pointers into buffer_, not owning
};

}  // namespace zevo
