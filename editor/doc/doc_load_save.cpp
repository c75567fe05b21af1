// Loading a file into the document and saving it.
#include "editor/doc/doc_impl.h"

#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

namespace scrivel {
namespace doc {

void DocImpl::open_file(zevo::TextFileR*& reader_ref) {
  zevo::TextFileR* reader = reader_ref;  // owned from here on
  reader_ref = nullptr;

  // Each piece goes in through the insertion primitive at the end of the
  // current line, so every line is coloured as it is built. 1024 units keep
  // a piece on the stack and let long lines arrive in several.
  wchar_t piece[1024];
  DPos end(0, 0);
  uint32_t n = 0;
  while (reader->state() != zevo::kEOF) {
    size_t got = reader->read_line(piece, 1024);
    if (got) {
      DPos at(kEndOfText, n);
      inserting_operation(at, piece, static_cast<uint32_t>(got), end);
      n = line_count() - 1;
    }
    if (reader->state() == zevo::kEOL) {
      DPos at(kEndOfText, n);
      inserting_operation(at, L"\n", 1, end);
      ++n;
    }
  }
  delete reader;
  fire_text_update(DPos(0, 0), DPos(0, 0), end, true, false);
}

bool DocImpl::save_file(zevo::TextFileW& writer) {
  const uint32_t count = line_count();
  for (uint32_t i = 0; i < count; ++i)
    writer.write_line(lines_[i]->text(), lines_[i]->length(), i + 1 == count);
  if (!writer.close()) return false;
  chain_.mark_saved();
  return true;
}

}  // namespace doc
}  // namespace scrivel
