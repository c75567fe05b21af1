// The virtual form of the line-splitting loop, for any per-unit decoder.
#include "base/text/r_basic_utf.h"

namespace zevo {

namespace {
// The per-unit calls through the virtual operations; get_char stays one call
// so that a subclass overriding it is honoured. Nothing is checked here.
struct VirtualUnits {
  rBasicUTF& d;
  wchar_t get() { return d.get_char(); }
  wchar_t peek() { return d.peek_char(); }
  void skip() { d.skip_char(); }
  bool eof() { return d.at_eof(); }
  void check(wchar_t, size_t) {}
};
}  // namespace

size_t rBasicUTF::read_line(wchar_t* buffer, size_t size) {
  return split_line(VirtualUnits{*this}, buffer, size);
}

}  // namespace zevo
