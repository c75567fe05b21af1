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
//
// Where the character set allows it (text_part.h), the lines of a view can
// be read in parts on several threads instead of through read_line:
// take_parts, each part read to its end, then finish_parts; the reader then
// stands where the last part ended, and its findings are what reading the
// same bytes through read_line would have found.
#pragma once

#include "base/file_r.h"
#include "base/object.h"
#include "base/progress_observer.h"
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "base/text/charset_reason.h"
#include "base/text/decoder.h"
#include "base/text/line_end.h"
#include "base/text/text_part.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zevo {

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
  // The views of a reader that reads in parts (take_parts) where nothing
  // else wants the memory (the converter): each view's parts are read by
  // threads that then wait for the next, 4 times in 100 MB instead of 26.
  static constexpr uint32_t kWideViewBytes = 32 * 1024 * 1024;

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
  // The size of the views from the next open on: kViewBytes (the default) or
  // kWideViewBytes.
  void set_view_bytes(uint32_t bytes) { view_bytes_ = bytes; }

  size_t read_line(wchar_t* buffer, size_t size);

  // Parts are at least this long: below, a thread costs more than it saves.
  static constexpr size_t kMinPartBytes = 256 * 1024;
  // Where the reader stands at the start of a line, splits what is left of
  // the view (up to its last LF a part may end at before the view must move)
  // into at most `most` parts of at least kMinPartBytes, about equal, and
  // moves on past them. The count of parts; 0 (nothing taken) when the
  // character set cannot be split, the reader is within a line, too few
  // bytes are left or no LF ends a part.
  size_t take_parts(TextPart* parts, size_t most);
  // Takes the findings of parts read to their end, in order, into the
  // reader's, and frees their decoders.
  void finish_parts(TextPart* parts, size_t count);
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
  bool exact() const { return !place_.has_bad; }
  // The first bad sequence; meaningful when exact() is false.
  const BadSequence& first_bad() const { return place_.first_bad; }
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
  // The end of the view and the point from which the decoder must stop
  // for the view to move (the end where the view reaches the file's end).
  const uint8_t* view_end() const { return file_.base() + file_.view_size(); }
  const uint8_t* soft_end() const {
    return file_.view_reaches_end() ? view_end() : view_end() - kViewMargin;
  }

  FileR file_;
  uint32_t view_bytes_ = kViewBytes;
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
  // Where the next unit read goes in the text, and the first bad sequence.
  ReadPlace place_;
  // The character set can be read in parts (take_parts); an LF after a lead
  // byte of UTF-8 that would take it in ends no part.
  bool splittable_ = false;
  bool utf8_ = false;
  // Where take_parts last found no part to end: it looks again from there on.
  uint64_t unsplit_until_ = 0;
  ProgressObserver* progress_ = nullptr;  // not owned
};

}  // namespace zevo
