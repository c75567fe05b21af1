// A recovery copy on disk: the text of a modified document with what a
// restore needs to make it the same document again, written so that a kill
// or a power cut at any moment leaves either the old copy or the new one.
//
//   offset  size   field
//        0     8   magic "LMRCOPY\x1A"
//        8     4   version (1)
//       12     4   header bytes (96 + 2 × name units)
//       16     4   process id of the writer
//       20     8   its creation time (FILETIME): a process id alone is reused
//       28     8   time of the copy (FILETIME, UTC)
//       36     4   character set identifier
//       40     4   line end: 0 CR, 1 LF, 2 CRLF
//       44     4   stamp: exists, read-only (one byte each), two zero bytes
//       48    24   stamp: size, write time (8 each), volume (4), file index (8)
//       76     8   text units
//       84     4   checksum of the text (FNV-1a over its units)
//       88     4   name units (at most 32767; 0: untitled)
//       92   2×n   the full file name, UTF-16 LE
//     92+2n    4   checksum of every header byte before it (FNV-1a)
//     96+2n  2×t   the text, UTF-16 LE, lines separated by LF
//
// All numbers little-endian. The file's size must be exactly the header's
// plus the text's: anything shorter is a copy cut short, anything else that
// does not add up is damaged.
#pragma once

#include "base/file_stamp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumora {

// Who wrote the copy, and what the document was when it did.
struct CopyHeader {
  uint32_t process_id = 0;
  uint64_t process_created = 0;  // FILETIME
  uint64_t copy_time = 0;        // FILETIME, UTC
  std::wstring file_name;        // full path; empty: untitled
  int32_t charset = 0;           // identifier
  int32_t line_end = 2;          // 0 CR, 1 LF, 2 CRLF
  zevo::FileStamp stamp;         // of file_name at its load or last save
  uint64_t text_units = 0;       // set by write_copy from the pieces
};

enum class CopyRead {
  kRead,        // every field and both checksums hold
  kUnreadable,  // the file could not be opened or read
  kNotACopy,    // no magic: some other file
  kNewer,       // a version this program does not know
  kCutShort,    // the file ends before the header or the text does
  kDamaged,     // a field out of range, a checksum wrong, or bytes beyond the text
};

// FNV-1a, 32 bits, continued from h: over bytes, and over UTF-16 units
// (one step per unit, so that a 100 MB copy's 100 million units cost about
// a tenth of a second).
uint32_t fnv1a_bytes(const void* data, size_t n, uint32_t h = 2166136261u);
uint32_t fnv1a_units(const wchar_t* units, size_t n, uint32_t h = 2166136261u);

// The header's bytes for a text of header.text_units units whose checksum
// is text_checksum.
std::vector<uint8_t> encode_header(const CopyHeader& header, uint32_t text_checksum);

// Writes the copy named name: the pieces, joined as they are, are the text.
// A temporary file beside it (name + ".tmp") is written, flushed to the disk
// and then renamed over name, so that name holds the old copy or the new
// one, never part of either. False (name untouched, the temporary file
// gone) when any step failed, or when stop (when given) said so between two
// pieces of at most 1 MB.
bool write_copy(const std::wstring& name, CopyHeader header,
                const std::vector<std::wstring>& pieces,
                const std::function<bool()>& stop = nullptr);

// Reads the copy at name: its header, and its text into *text when text is
// given (otherwise the text is only checked, 1 MB at a time). Nothing is
// trusted before it is checked: a damaged or short file gives its result,
// never a read beyond what it holds.
CopyRead read_copy(const std::wstring& name, CopyHeader* header, std::wstring* text);

}  // namespace lumora
