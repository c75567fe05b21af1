// The keyword set of a document type, built from the units of a keyword file:
// four switches (case-sensitive keywords, single-quoted strings,
// double-quoted strings, backslash escapes), the block-comment begin and end
// and line-comment delimiters, then one keyword per line. The lexer (lexer.h)
// colours lines with it.
#pragma once

#include "base/object.h"

#include <cstddef>

namespace scrivel {
namespace doc {

class KeywordSet : public zevo::Object {
 public:
  // data: the units of a keyword file (a leading U+FEFF is skipped), or null
  // with count 0 for the empty set (no switches, delimiters or keywords).
  KeywordSet(const wchar_t* data, size_t count);
  KeywordSet(const KeywordSet&) = delete;
  KeywordSet& operator=(const KeywordSet&) = delete;
  ~KeywordSet() override;
};

}  // namespace doc
}  // namespace scrivel
