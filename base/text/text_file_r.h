// Reads a text file as UTF-16 lines: maps the file, detects its character
// set and line-end style from the first 16384 bytes, and decodes with the
// matching decoder straight from the mapping.
//
// Loaders call read_line while state() is not kEOF, appending the units to
// the current line and starting a new line after each kEOL; kEOB continues the
// current line.
//
// A file larger than one view (kViewBytes) is read through a view that moves
// along the file: before each call the view is moved on when the decoder has
// come within kViewMargin bytes of its end, and a call on such a view takes
// at most kPieceLimit units, so that it never needs a byte beyond the view.
//
//   file:   [.................................................]
//   view:          [=========================|margin]
//                   ^view offset   decoder ^  ^soft end
//
// Beside the text the reader finds out, for a save that changes nothing the
// user did not touch without saying so:
//
//   exact()            every byte was a valid character of the character
//                      set; otherwise first_bad() says where the first bad
//                      sequence is (its byte offset in the file, and the
//                      line and column where it shows in the text)
//   line_end_counts()  how many CR, LF and CR LF line ends the whole file has
//                      (line_end() stays the style detection chose)
//   reason()           why the character set is the one in use
//
// The first two are complete once reading has reached the end (state() is
// kEOF and not failed()); they cover what has been read before that. The
// document, which takes the reader and deletes it once the text is in,
// returns findings() from its load.
#pragma once

#include "base/file_r.h"
#include "base/object.h"
#include "base/progress_observer.h"
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "base/text/charset_reason.h"
#include "base/text/decoder.h"
#include "base/text/line_end.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zevo {

// Where the first bad sequence of a file is. Lines and columns count from 0
// (messages show them from 1, as the status bar does); a column is a count of
// UTF-16 units, like the document's. The place where it shows is the column
// its first unit (or, for bytes that gave none, the next unit) has.
struct BadSequence {
  uint64_t byte = 0;    // offset of its first byte in the file
  uint32_t line = 0;    // line of the text where it shows
  uint32_t column = 0;  // and the column there
};

// Everything a reader finds beside the text (see TextFileR), in one copy
// that outlives the reader.
struct ReadFindings {
  bool read_to_end = false;  // the counts and exactness cover the whole file
  bool exact = true;
  BadSequence first_bad;  // valid when exact is false
  LineEndCounts line_ends;
  CharsetReason reason = kReasonAnsi;
  uint32_t reason_line = 0;  // see TextFileR::reason_line
};

class TextFileR : public Object {
 public:
  // 4 MB views keep the mapped pages a small part of what a large file
  // costs (its lines take 3 bytes per character) and are moved seldom
  // enough that the moves do not show beside decoding.
  static constexpr uint32_t kViewBytes = 4 * 1024 * 1024;
  static constexpr uint32_t kViewMargin = 64 * 1024;
  static constexpr size_t kPieceLimit = 16384;

  // Whether the decoders look for bad sequences. kSkipForMeasuring exists
  // only so that the benchmark can show what looking costs: exact() is then
  // true whatever the bytes.
  enum ByteChecks { kCheckBytes, kSkipForMeasuring };

  // charset kCsAuto asks for automatic detection, which consults what
  // detection allows (whether uchardet gives its second opinion, the ANSI
  // code page); any other charset is only refined by its byte-order marks.
  explicit TextFileR(int charset = kCsAuto, const DetectionOptions& detection = DetectionOptions(),
                     ByteChecks checks = kCheckBytes)
      : asked_(charset), charset_(charset), detection_(detection), checks_(checks) {}
  TextFileR(const TextFileR&) = delete;
  TextFileR& operator=(const TextFileR&) = delete;
  ~TextFileR() override;

  // Maps the file, detects and builds the decoder. False only when the file
  // cannot be opened and mapped; detection never fails.
  bool open(const wchar_t* name);

  size_t read_line(wchar_t* buffer, size_t size);
  // observer (not owned; null: none) hears the bytes read so far, out of
  // size(), each time the view moves on (every 4 MB of a large file; a file
  // that fits in one view is never reported).
  void set_progress(ProgressObserver* observer) { progress_ = observer; }
  // kEOF also when a view of a large file could not be mapped (failed()).
  ReadState state() const { return failed_ ? kEOF : decoder_ ? decoder_->state() : kEOF; }
  // True when reading stopped early because a view could not be mapped: what
  // was read is not the whole file.
  bool failed() const { return failed_; }

  int codepage() const { return charset_; }
  // The style of the first kDetectionBytes (for UTF-5, of its letters for CR
  // and LF). Where those hold no line end (no_line_end_found), a longer first
  // line or none at all, the file's style is line_end_style of
  // line_end_counts() once read.
  LineEnd line_end() const { return line_end_; }
  bool no_line_end_found() const { return no_line_end_; }
  uint32_t size() const { return file_.size(); }

  // False when a bad sequence was found in what has been read: bytes that
  // are not a valid character of codepage() (invalid, overlong or surrogate
  // UTF-8, a lone surrogate in UTF-16 or UTF-32, bytes the code page cannot
  // map, an escape sequence ISO-2022 does not know, a character cut by the
  // end of the file, ...). Decoding turned them into something else, so a
  // save in the same character set would not write them back.
  bool exact() const { return !has_bad_; }
  // The first bad sequence; meaningful when exact() is false.
  const BadSequence& first_bad() const { return first_bad_; }
  // The line ends read so far, by kind; a CR LF pair is one CR LF, wherever
  // the view moved.
  const LineEndCounts& line_end_counts() const;
  // Why codepage() is the character set in use (valid after open).
  CharsetReason reason() const { return reason_; }
  // With kReasonDeclaration, the line of the "coding" declaration, from 0
  // (0 or 1: only the first line is searched, and the second after "#!");
  // 0 otherwise.
  uint32_t reason_line() const { return reason_line_; }
  // All of the above together.
  ReadFindings findings() const;

 private:
  // Moves the view so that the decoder's next byte is in its first
  // kViewAlignment bytes; false when it cannot be mapped.
  bool move_view();
  // After a read_line call that stored n units: takes a bad sequence the
  // decoder found in it and moves the line and column on.
  void follow_read(size_t n);

  FileR file_;
  // Reads file_'s mapping, so it goes first; null until open.
  std::unique_ptr<TextFileRPimpl> decoder_;
  int asked_;    // as given at construction
  int charset_;  // in use after open
  DetectionOptions detection_;
  ByteChecks checks_;
  LineEnd line_end_ = kLineEndCrLf;
  bool no_line_end_ = true;
  bool failed_ = false;
  CharsetReason reason_ = kReasonAnsi;
  uint32_t reason_line_ = 0;
  // Where the next unit read goes in the text.
  uint32_t line_ = 0;
  uint32_t column_ = 0;
  bool has_bad_ = false;
  BadSequence first_bad_;
  ProgressObserver* progress_ = nullptr;  // not owned
};

}  // namespace zevo
