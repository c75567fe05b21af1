#include "app/recovery/copy_snapshot.h"

#include <utility>

namespace lumora {

void CopySnapshot::copy_lines(Piece& piece, uint32_t first) const {
  size_t units = 0;
  for (uint32_t i = 0; i < piece.lines; ++i)
    units += doc_.line_length(first + i) + 1;
  std::wstring text;
  text.reserve(units);
  for (uint32_t i = 0; i < piece.lines; ++i) {
    text.append(doc_.line_text(first + i), doc_.line_length(first + i));
    text.push_back(L'\n');
  }
  piece.text = std::move(text);
}

bool CopySnapshot::step(uint32_t budget) {
  uint64_t spent = 0;
  if (stale_ > 0) {
    uint32_t first = 0;
    for (Piece& piece : pieces_) {
      if (piece.stale) {
        copy_lines(piece, first);
        piece.stale = false;
        --stale_;
        spent += piece.text.size();
        if (stale_ == 0 || spent >= budget) break;
      }
      first += piece.lines;
    }
  }
  const uint32_t count = doc_.line_count();
  while (copied_ < count && spent < budget) {
    Piece piece;
    size_t units = 0;
    while (copied_ + piece.lines < count && units < piece_units_) {
      units += doc_.line_length(copied_ + piece.lines) + 1;
      ++piece.lines;
    }
    copy_lines(piece, copied_);
    pieces_.push_back(std::move(piece));
    copied_ += pieces_.back().lines;
    spent += units;
  }
  return complete();
}

bool CopySnapshot::complete() const {
  return stale_ == 0 && copied_ == doc_.line_count();
}

size_t CopySnapshot::find_piece(uint32_t line, uint32_t* first) {
  size_t i = hint_ < pieces_.size() ? hint_ : 0;
  uint32_t start = hint_ < pieces_.size() ? hint_first_ : 0;
  while (line < start)
    start -= pieces_[--i].lines;
  while (line >= start + pieces_[i].lines)
    start += pieces_[i++].lines;
  hint_ = i;
  hint_first_ = start;
  *first = start;
  return i;
}

void CopySnapshot::on_text_update(const scrivel::DPos& s, const scrivel::DPos& e,
                                  const scrivel::DPos& e2) {
  if (s.line >= copied_) return;  // not copied yet: the step reads it as it will be
  uint32_t first;
  const size_t i = find_piece(s.line, &first);
  if (e.line >= copied_) {
    // The change reaches past the copied lines: they are copied again from
    // this piece on.
    for (size_t k = i; k < pieces_.size(); ++k)
      stale_ -= pieces_[k].stale ? 1 : 0;
    pieces_.resize(i);
    copied_ = first;
    hint_ = 0;
    hint_first_ = 0;
    return;
  }
  uint32_t last_first;
  const size_t j = find_piece(e.line, &last_first);
  // Lines first .. e.line's piece end become e2.line - e.line more (or fewer).
  const uint32_t end_before = last_first + pieces_[j].lines;
  const uint32_t lines = end_before - first + e2.line - e.line;
  for (size_t k = i; k <= j; ++k)
    stale_ -= pieces_[k].stale ? 1 : 0;
  Piece& merged = pieces_[i];
  merged.lines = lines;
  merged.stale = true;
  merged.text = std::wstring();
  ++stale_;
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                pieces_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
  copied_ = copied_ - (end_before - first) + lines;
  hint_ = i;
  hint_first_ = first;
}

std::vector<std::wstring> CopySnapshot::take_text() {
  std::vector<std::wstring> text;
  text.reserve(pieces_.size());
  for (Piece& piece : pieces_)
    text.push_back(std::move(piece.text));
  // Every line ends with LF in its piece; the last one has none in the text.
  if (!text.empty() && !text.back().empty()) text.back().pop_back();
  pieces_.clear();
  copied_ = 0;
  stale_ = 0;
  hint_ = 0;
  hint_first_ = 0;
  return text;
}

}  // namespace lumora
