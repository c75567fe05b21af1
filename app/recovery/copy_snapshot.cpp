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
  piece.units = piece.text.size();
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
  // The open piece takes lines, and of a line longer than what the budget
  // leaves only a part, until the budget is spent.
  const uint32_t count = doc_.line_count();
  while (spent < budget && copied_ + open_.lines < count) {
    const uint32_t line = copied_ + open_.lines;
    const uint32_t length = doc_.line_length(line);
    const uint64_t left = budget - spent;
    if (length - partial_ > left) {
      if (partial_ == 0) open_.text.reserve(open_.text.size() + length + 1);
      open_.text.append(doc_.line_text(line) + partial_, static_cast<size_t>(left));
      partial_ += static_cast<uint32_t>(left);
      spent = budget;
      break;
    }
    open_.text.append(doc_.line_text(line) + partial_, length - partial_);
    open_.text.push_back(L'\n');
    spent += length - partial_ + 1;
    partial_ = 0;
    ++open_.lines;
    if (open_.text.size() >= piece_units_ || copied_ + open_.lines == count) close_open_piece();
  }
  return complete();
}

void CopySnapshot::close_open_piece() {
  copied_ += open_.lines;
  open_.units = open_.text.size();
  pieces_.push_back(std::move(open_));
  open_ = Piece();
}

void CopySnapshot::drop_open_piece() {
  open_ = Piece();
  partial_ = 0;
}

bool CopySnapshot::complete() const {
  return stale_ == 0 && open_.lines == 0 && partial_ == 0 && copied_ == doc_.line_count();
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
  if (s.line >= copied_) {
    // A change in the open piece's lines (or the line it has a part of)
    // starts it again; one beyond them needs nothing, for those lines are
    // not copied yet.
    if (s.line < copied_ + open_.lines + (partial_ > 0 ? 1 : 0)) drop_open_piece();
    return;
  }
  uint32_t first;
  const size_t i = find_piece(s.line, &first);
  uint32_t last_first = 0;
  const size_t j = e.line < copied_ ? find_piece(e.line, &last_first) : pieces_.size();
  // Lines first .. e.line's piece end become e2.line - e.line more (or fewer).
  const uint32_t end_before = j < pieces_.size() ? last_first + pieces_[j].lines : 0;
  const uint32_t lines = end_before - first + e2.line - e.line;
  // A merged piece is copied again in one slice: one that would hold more
  // than four pieces' units (a long line, a large paste) is copied again
  // through the open piece instead, a budget at a time. A change within one
  // line tells its size at once (typing, and each step of a replace-all,
  // which may come a million times); one across lines has its lines counted.
  uint64_t units = 0;
  if (j < pieces_.size() && i == j && s.line == e.line && e.line == e2.line) {
    units = pieces_[i].units + static_cast<int64_t>(e2.column) - static_cast<int64_t>(e.column);
  } else {
    for (uint32_t k = 0; j < pieces_.size() && k < lines && units <= 4ull * piece_units_; ++k)
      units += doc_.line_length(first + k) + 1;
  }
  if (j == pieces_.size() || units > 4ull * piece_units_) {
    // The change reaches past the copied lines, or is too large for one
    // slice: they are copied again from this piece on.
    for (size_t k = i; k < pieces_.size(); ++k)
      stale_ -= pieces_[k].stale ? 1 : 0;
    pieces_.resize(i);
    drop_open_piece();
    copied_ = first;
    hint_ = 0;
    hint_first_ = 0;
    return;
  }
  for (size_t k = i; k <= j; ++k)
    stale_ -= pieces_[k].stale ? 1 : 0;
  Piece& merged = pieces_[i];
  merged.lines = lines;
  merged.units = units;
  merged.stale = true;
  merged.text = std::wstring();
  ++stale_;
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                pieces_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
  // The open piece's lines, after the copied ones, move with them.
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
  drop_open_piece();
  copied_ = 0;
  stale_ = 0;
  hint_ = 0;
  hint_first_ = 0;
  return text;
}

}  // namespace lumora
