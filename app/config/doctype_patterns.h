// The document types' patterns, each compiled once: choosing the type of a
// file tries the patterns in turn, and compiling every one of them afresh
// for each file took about 0.2 s with 10,000 types.
#pragma once

#include "base/string.h"

#include <cstddef>
#include <vector>

namespace lumora {

class DocTypePatterns {
 public:
  DocTypePatterns();
  DocTypePatterns(const DocTypePatterns&) = delete;
  DocTypePatterns& operator=(const DocTypePatterns&) = delete;
  ~DocTypePatterns();

  // True when the leftmost match of pattern in path (zero-terminated),
  // ignoring case, spans the whole path, as matches_whole says; a pattern
  // that does not compile never matches. The pattern of slot (a type's
  // index) is compiled at its first use and again only when another text
  // is given for that slot (a type edited in place).
  bool matches_whole(size_t slot, const zevo::String& pattern, const wchar_t* path);
  // Frees every compiled pattern (the types were read again or replaced).
  void clear();
  // The compilations so far: one per slot while its text stays the same.
  int compilations() const { return compilations_; }

 private:
  struct Compiled;  // the text and the engine compiled from it
  std::vector<Compiled> slots_;
  int compilations_ = 0;
};

}  // namespace lumora
