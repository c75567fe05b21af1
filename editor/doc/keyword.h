// One entry of a keyword set: a keyword or a comment delimiter, as units
// copied from the keyword file, chained to the next entry of its hash bucket.
// Shared by the keyword set, which builds and owns the entries, and the lexer,
// which reads them.
#pragma once

#include "base/object.h"

#include <cstdint>
#include <memory>

namespace scrivel {
namespace doc {

class Keyword : public zevo::Object {
 public:
  // Copies n units (n > 0) into a block with room for n + 1.
  Keyword(const wchar_t* units, uint32_t n);
  Keyword(const Keyword&) = delete;
  Keyword& operator=(const Keyword&) = delete;

  std::unique_ptr<wchar_t[]> text;  // length units (plus one unused slot)
  uint32_t length;                  // at least 1
  Keyword* next = nullptr;          // next entry of the same bucket; not owned
};

}  // namespace doc
}  // namespace scrivel
