// The decoder interface: turns the mapped bytes of a file into UTF-16 text,
// one line (or one buffer's worth of a line) per read_line call.
//
//   TextFileRPimpl ── rBasicUTF ── rUCS<unsigned char>    Latin-1
//        │               │     ├── rUCS<unsigned short>   UTF-16 LE/BE
//        │               │     ├── rUCS<unsigned long> ── rUtf32
//        │               │     ├── rUtf5
//        │               │     └── rUtf7
//        ├── rMBCS        (Windows code pages, UTF-8)
//        └── rIso2022     (ISO-2022-JP/KR/CN, EUC-JP, HZ)
//
// Beside the text, each decoder counts the line ends it takes, by kind, and
// notes the first bad sequence: bytes that are not a valid character of the
// encoding, which decoding turned into something a save would not write
// back. After the first one nothing more is looked for, so a damaged file
// costs no more to read than a sound one.
#pragma once

#include "base/object.h"
#include "base/text/line_break.h"
#include "base/text/line_end.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zevo {

// The reading state after each read_line. (The C library owns the name EOF
// as a macro, hence the k prefix.)
enum ReadState : int {
  kEOF = 0,  // the input is exhausted; no line end followed the text just returned
  kEOL = 1,  // a line end followed the text just returned and was consumed
  kEOB = 2,  // the caller's buffer filled first; the next call continues the line
};

class TextFileRPimpl : public Object {
 public:
  TextFileRPimpl(const TextFileRPimpl&) = delete;
  TextFileRPimpl& operator=(const TextFileRPimpl&) = delete;

  // Stores at most size units of the current line in buffer and returns how
  // many; the line-end characters are never stored or counted.
  virtual size_t read_line(wchar_t* buffer, size_t size) = 0;
  ReadState state() const { return state_; }

  // Reading through a moving view of a large file (TextFileR): the next byte
  // to decode, and the move of the decoder onto a new view in which that
  // byte is now at cur. end is the end of the new view; soft_end (at most
  // end) the point from which a call ends early with kEOB at the next
  // character, so that the reader can move the view before the decoder
  // needs the bytes beyond it. Decoders look at most a few bytes beyond a
  // character, and a call decodes a bounded number of them, so the view
  // holds everything a call reads as long as the reader keeps a margin.
  const uint8_t* position() const { return cur_; }
  virtual void rebase(const uint8_t* cur, const uint8_t* end, const uint8_t* soft_end) {
    cur_ = cur;
    end_ = end;
    soft_end_ = soft_end;
  }

  // The line ends taken so far, by kind.
  const LineEndCounts& line_end_counts() const { return line_ends_; }
  // Counts the line ends that decoders of parts of the same text took.
  void add_line_ends(const LineEndCounts& more) {
    line_ends_.cr += more.cr;
    line_ends_.lf += more.lf;
    line_ends_.crlf += more.crlf;
  }
  // False once a bad sequence has been found.
  bool exact() const { return !bad_found_; }
  // The first bad sequence, once, right after the read_line call that found
  // it: *at is where its bytes start in the bytes the decoder reads now (the
  // caller turns that into a file offset before the view moves), *unit how
  // many units that call had stored before the place where it shows.
  bool take_bad_sequence(const uint8_t** at, size_t* unit) {
    if (!bad_fresh_) return false;
    bad_fresh_ = false;
    *at = bad_at_;
    *unit = bad_unit_;
    return true;
  }
  // Stops looking for bad sequences: for measuring what looking costs, and
  // once a part of the same text has found the first.
  void stop_checking() { checking_ = false; }

 protected:
  TextFileRPimpl(const uint8_t* begin, const uint8_t* end)
      : cur_(begin), end_(end), soft_end_(end) {}

  // Records the bad sequence at `at`, which shows after `unit` units of the
  // current call, unless one was found before (or checking is off).
  void note_bad_sequence(const uint8_t* at, size_t unit) {
    if (!checking_) return;
    checking_ = false;
    bad_found_ = true;
    bad_fresh_ = true;
    bad_at_ = at;
    bad_unit_ = unit;
  }
  // The line break of bytes at p (p < end_, *p CR or LF): counts it and
  // returns its length.
  size_t take_line_break(const uint8_t* p) {
    const size_t length = line_break_length(p, end_);
    count_line_break(*p == kCr, length == 2);
    return length;
  }
  void count_line_break(bool cr, bool pair) {
    if (pair)
      ++line_ends_.crlf;
    else if (cr)
      ++line_ends_.cr;
    else
      ++line_ends_.lf;
  }

  const uint8_t* cur_;       // next byte to decode; not owned (the mapped file)
  const uint8_t* end_;       // one past the last byte
  const uint8_t* soft_end_;  // see rebase; end_ unless the file goes on beyond the view
  ReadState state_ = kEOL;
  // Still looking for the first bad sequence: true until one is found or
  // stop_checking is called. Decoders test it only off their fast paths.
  bool checking_ = true;

 private:
  LineEndCounts line_ends_;
  bool bad_found_ = false;
  bool bad_fresh_ = false;  // found by the latest call and not yet taken
  const uint8_t* bad_at_ = nullptr;
  size_t bad_unit_ = 0;
};

// Builds the decoder for character set identifier charset over the bytes
// [begin, end) of a file, with the settings that identifier asks for.
std::unique_ptr<TextFileRPimpl> make_decoder(int charset, const uint8_t* begin, const uint8_t* end);

// The decoder of a part of such a file (text_part.h) in charset, over bytes
// that begin at the start of a line: no mark is skipped there. Null for the
// character sets that cannot be read in parts.
std::unique_ptr<TextFileRPimpl> make_part_decoder(int charset, const uint8_t* begin,
                                                  const uint8_t* end);

}  // namespace zevo
