// The text of a document taken for a recovery copy, piece by piece between
// the user's keystrokes, without ever stopping the document from changing.
//
// Copying a 100 MB document's 200 MB of units at once would hold the user
// interface for longer than a keystroke may take, and a worker thread may
// not read lines that the main thread is changing. So the main thread
// copies in slices (step, a budget of units each) and hears every change in
// between (on_text_update); the slow part, the checksum, the write, the
// flush and the rename, is a worker's (copy_writer.h).
//
//   pieces:  [ lines 0..812 | lines 813..1630 (stale) | ... ]   copied_ lines
//   document lines:  0 ................................ copied_ ... count
//
// A piece holds whole lines, each followed by LF, about kPieceUnits units;
// the open piece, the one being filled, may end in part of a line, so that
// a line of 30 MB takes many slices, not one of 50 ms. A change inside the
// copied lines merges the pieces it touches into one stale piece of the new
// number of lines, copied again by the next step (or, when that piece would
// be larger than four pieces, copied again through the open piece, a
// budget at a time); a change beyond them needs nothing, for those lines
// are not copied yet; a change in the open piece's lines starts it again. So typing at one
// place costs each step one piece of 64 K units again, and the snapshot
// completes however long the typing goes on, but for typing without a
// pause into a line longer than what the slices between two keys copy.
#pragma once

#include "editor/doc/document.h"
#include "editor/doc/dpos.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

class CopySnapshot {
 public:
  // About 128 KB of units: a piece is copied again whole after a change in
  // it, which takes some 0.05 ms.
  static constexpr uint32_t kPieceUnits = 64 * 1024;

  // doc is not owned; it must outlive the snapshot, and all its changes
  // while the snapshot lives must reach on_text_update. piece_units: the
  // size a piece grows to (smaller in tests, to have many).
  explicit CopySnapshot(const scrivel::doc::Document& doc, uint32_t piece_units = kPieceUnits)
      : doc_(doc), piece_units_(piece_units) {}
  CopySnapshot(const CopySnapshot&) = delete;
  CopySnapshot& operator=(const CopySnapshot&) = delete;

  // Copies stale pieces, then new ones, until about budget units were
  // copied (at least one piece). True when the snapshot is complete: every
  // line is copied as the document now holds it. Out of memory raises
  // std::bad_alloc, with the snapshot as it was before the piece.
  bool step(uint32_t budget);
  bool complete() const;

  // A change of the document (the listener's arguments).
  void on_text_update(const scrivel::DPos& s, const scrivel::DPos& e, const scrivel::DPos& e2);

  // The text once complete: the pieces joined are the lines separated by
  // LF. The snapshot is empty afterwards.
  std::vector<std::wstring> take_text();

 private:
  struct Piece {
    uint32_t lines = 0;
    bool stale = false;
    std::wstring text;
    // Its units with the LFs: text's size once copied; for a stale piece
    // what the document's lines hold now.
    uint64_t units = 0;
  };
  // Fills piece with lines first .. first + piece.lines - 1.
  void copy_lines(Piece& piece, uint32_t first) const;
  // The open piece's whole lines become the last piece.
  void close_open_piece();
  // The open piece is forgotten: the next step fills it again from copied_.
  void drop_open_piece();
  // The index of the piece that holds line (< copied_) and its first line;
  // starts from the last piece found, since changes come near each other.
  size_t find_piece(uint32_t line, uint32_t* first);

  const scrivel::doc::Document& doc_;  // not owned
  const uint32_t piece_units_;
  std::vector<Piece> pieces_;
  uint32_t copied_ = 0;  // lines the pieces cover
  // Lines copied_ .. copied_ + open_.lines - 1, then partial_ units of the
  // next line.
  Piece open_;
  uint32_t partial_ = 0;
  size_t stale_ = 0;  // pieces marked stale
  // The last piece find_piece found, and its first line.
  size_t hint_ = 0;
  uint32_t hint_first_ = 0;
};

}  // namespace lumora
