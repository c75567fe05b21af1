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
#pragma once

#include "base/object.h"

#include <cstddef>
#include <cstdint>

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

 protected:
  TextFileRPimpl(const uint8_t* begin, const uint8_t* end)
      : cur_(begin), end_(end), soft_end_(end) {}

  const uint8_t* cur_;       // next byte to decode; not owned (the mapped file)
  const uint8_t* end_;       // one past the last byte
  const uint8_t* soft_end_;  // see rebase; end_ unless the file goes on beyond the view
  ReadState state_ = kEOL;
};

// Builds the decoder for character set identifier charset over the bytes
// [begin, end) of a file, with the settings that identifier asks for. The
// caller owns the result.
TextFileRPimpl* make_decoder(int charset, const uint8_t* begin, const uint8_t* end);

}  // namespace zevo
