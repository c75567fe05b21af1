// Loading a file into the document and saving it.
#include "editor/doc/doc_impl.h"

#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include <cstring>

namespace scrivel {
namespace doc {

void DocImpl::open_file(zevo::TextFileR*& reader_ref) {
  zevo::TextFileR* reader = reader_ref;  // owned from here on
  reader_ref = nullptr;
  DPos end = line_count() == 1 ? append_lines(*reader) : insert_pieces(*reader);
  delete reader;
  fire_text_update(DPos(0, 0), DPos(0, 0), end, true, false);
}

// The general loader: every piece goes in through the insertion primitive at
// the end of the current line, a line end as an inserted LF. 1024 units keep
// a piece on the stack and let long lines arrive in several.
DPos DocImpl::insert_pieces(zevo::TextFileR& reader) {
  wchar_t piece[1024];
  DPos end(0, 0);
  uint32_t n = 0;
  while (reader.state() != zevo::kEOF) {
    size_t got = reader.read_line(piece, 1024);
    if (got) {
      DPos at(kEndOfText, n);
      inserting_operation(at, piece, static_cast<uint32_t>(got), end);
      n = line_count() - 1;
    }
    if (reader.state() == zevo::kEOL) {
      DPos at(kEndOfText, n);
      inserting_operation(at, L"\n", 1, end);
      ++n;
    }
  }
  return end;
}

// The loader for a document of one line (the case after clear_all), with the
// same result as insert_pieces: the pieces of a line are gathered first, so
// that each line is made once at its final size and coloured once, where the
// piecewise path grows most lines and colours each twice. This makes loading
// about twice as fast.
DPos DocImpl::append_lines(zevo::TextFileR& reader) {
  wchar_t piece[1024];
  zevo::storage<wchar_t> gathered(1024);  // the pieces of a line longer than one
  DPos end(0, 0);
  bool line_ended = false;  // a line end was read: the next text starts a new line
  while (reader.state() != zevo::kEOF) {
    size_t got = reader.read_line(piece, 1024);
    const zevo::ReadState state = reader.state();
    if (state == zevo::kEOB || gathered.size()) {
      unsigned at = gathered.size();
      gathered.force_size(at + static_cast<unsigned>(got));
      if (got) std::memcpy(&gathered[at], piece, 2 * got);
      if (state == zevo::kEOB) continue;
    }
    const wchar_t* units = gathered.size() ? &gathered[0] : piece;
    const uint32_t length = gathered.size() ? gathered.size() : static_cast<uint32_t>(got);
    if (line_ended) {
      append_line(units, length);
    } else if (length) {
      // The first line of the file extends the document's one line.
      zevo::EzLockable::Scope lock(*this);
      lines_[0]->append(units, length);
      reparse(0, 0);
    }
    if (line_ended || length) end = DPos(line_length(line_count() - 1), line_count() - 1);
    gathered.force_size(0);
    line_ended = state == zevo::kEOL;
  }
  if (line_ended) {
    append_line(L"", 0);
    end = DPos(0, line_count() - 1);
  }
  return end;
}

void DocImpl::append_line(const wchar_t* units, uint32_t n) {
  zevo::EzLockable::Scope lock(*this);
  const Line& previous = *lines_[line_count() - 1];
  Line* line = Line::create(units, n);
  // The block-comment state the previous line hands on, as the lexer derives it.
  line->start_state = (previous.end_states >> previous.start_state) & 1;
  lines_.insert_at(line_count(), line);
  reparse(line_count() - 1, line_count() - 1);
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
