/*
 * Puts a document's text into one checksummed file and gets it back. The length and checksum stand
 * in the header ahead of the text, so write_copy goes over the pieces once to count and sum them
 * and a second time to write them to a temporary file, which it then renames. read_copy follows
 * the same layout from front to back and checks each size before anything is allocated or read by
 * it. The order of the puts in encode_header and the fixed offsets in read_copy describe one
 * layout and must change together.
 */
#include "app/recovery/recovery_copy.h"

#include "base/scoped_handles.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace lumora {

namespace {

// Single characters rather than a string literal, so that sizeof counts no terminating zero and
// gives the 8 bytes written and compared.
constexpr char kMagic[8] = {'L', 'M', 'R', 'C', 'O', 'P', 'Y', 0x1A};
constexpr uint32_t kVersion = 1;
// 92 bytes before the name and 4 for the header's checksum after it: a name of 10 units makes a
// header of 96 + 20 = 116 bytes.
constexpr uint32_t kFixedBytes = 96;  // the header without the name
// Bounds the header at 96 + 65534 bytes, so 2 * name_units cannot wrap in 32 bits once this is
// checked.
constexpr uint32_t kMaxNameUnits = 32767;
// Text is written and checked in pieces of this many units (1 MB), so that
// a stop request is seen soon and a check needs no buffer as big as the copy.
constexpr size_t kPieceUnits = 512 * 1024;

// Lowest byte first, whatever the machine's own order: 96 becomes 60 00 00 00 in hexadecimal.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The top byte is made unsigned before its shift; as a promoted int, a value from 0x80 up would
// run into the sign bit.
uint32_t get32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t get64(const uint8_t* p) {
  return get32(p) | (static_cast<uint64_t>(get32(p + 4)) << 32);
}

// Steps of 1 MB keep each count within a DWORD. A write that takes fewer bytes than asked, as on a
// full disk, is a failure and is not continued.
bool write_all(HANDLE file, const void* data, size_t bytes) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (bytes > 0) {
    const DWORD step = static_cast<DWORD>(std::min<size_t>(bytes, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, p, step, &written, nullptr) || written != step) return false;
    p += step;
    bytes -= step;
  }
  return true;
}

// Reads exactly bytes bytes; false at the end of the file or on an error.
bool read_all(HANDLE file, void* data, size_t bytes) {
  uint8_t* p = static_cast<uint8_t*>(data);
  while (bytes > 0) {
    const DWORD step = static_cast<DWORD>(std::min<size_t>(bytes, 1u << 20));
    DWORD got = 0;
    // A short read is continued from where it ended; success with 0 bytes is how ReadFile reports
    // the end of the file.
    if (!ReadFile(file, p, step, &got, nullptr) || got == 0) return false;
    p += got;
    bytes -= got;
  }
  return true;
}

}  // namespace

uint32_t fnv1a_bytes(const void* data, size_t n, uint32_t h) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i)
    h = (h ^ p[i]) * 16777619u;
  return h;
}

// Mixes in a whole 16-bit unit per multiplication, so the result differs from fnv1a_bytes over the
// same memory; writer and reader must both use this one for the text. Passing the last result as h
// makes the sum independent of how the text is cut into pieces.
uint32_t fnv1a_units(const wchar_t* units, size_t n, uint32_t h) {
  for (size_t i = 0; i < n; ++i)
    h = (h ^ static_cast<uint16_t>(units[i])) * 16777619u;
  return h;
}

// Does not check the name's length; write_copy has done so before it calls.
std::vector<uint8_t> encode_header(const CopyHeader& header, uint32_t text_checksum) {
  const uint32_t name_units = static_cast<uint32_t>(header.file_name.size());
  std::vector<uint8_t> out;
  out.reserve(kFixedBytes + 2 * name_units);
  for (char c : kMagic)
    out.push_back(static_cast<uint8_t>(c));
  put32(out, kVersion);
  put32(out, kFixedBytes + 2 * name_units);
  put32(out, header.process_id);
  put64(out, header.process_created);
  put64(out, header.copy_time);
  put32(out, static_cast<uint32_t>(header.charset));
  put32(out, static_cast<uint32_t>(header.line_end));
  out.push_back(header.stamp.exists ? 1 : 0);
  out.push_back(header.stamp.read_only ? 1 : 0);
  // These two bytes must stay zero: read_copy reports anything else here as damaged.
  out.push_back(0);
  out.push_back(0);
  put64(out, header.stamp.size);
  put64(out, header.stamp.write_time);
  put32(out, header.stamp.volume);
  put64(out, header.stamp.file_index);
  put64(out, header.text_units);
  put32(out, text_checksum);
  put32(out, name_units);
  for (wchar_t c : header.file_name) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(c) >> 8));
  }
  // The sum is taken before put32 appends to out, so it covers every byte so far and not itself.
  put32(out, fnv1a_bytes(out.data(), out.size()));
  return out;
}

bool write_copy(const std::wstring& name, CopyHeader header,
                const std::vector<std::wstring>& pieces, const std::function<bool()>& stop) {
  if (header.file_name.size() > kMaxNameUnits) return false;
  header.text_units = 0;
  uint32_t checksum = 2166136261u;
  for (const std::wstring& piece : pieces) {
    header.text_units += piece.size();
    checksum = fnv1a_units(piece.data(), piece.size(), checksum);
    // No file has been made yet, so giving up here leaves nothing to delete.
    if (stop && stop()) return false;
  }
  const std::vector<uint8_t> head = encode_header(header, checksum);
  const std::wstring temp = name + L".tmp";
  bool ok;
  {
    // Share mode 0 keeps others from opening the half-written file, and CREATE_ALWAYS empties one
    // left by an earlier write.
    zevo::AutoCloseFile file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    ok = write_all(file.get(), head.data(), head.size());
    for (size_t i = 0; ok && i < pieces.size(); ++i) {
      const std::wstring& piece = pieces[i];
      // A piece of 1,200,000 units goes out as 524,288, 524,288 and 151,424, with stop asked
      // before each.
      for (size_t at = 0; ok && at < piece.size(); at += kPieceUnits) {
        if (stop && stop()) {
          ok = false;
          break;
        }
        const size_t n = std::min(kPieceUnits, piece.size() - at);
        ok = write_all(file.get(), piece.data() + at, 2 * n);
      }
    }
    // The bytes reach the disk before the name points at them: a power cut
    // after the rename must not find a copy of zeros.
    ok = ok && FlushFileBuffers(file.get()) != FALSE;
    // close() stands first so that it runs even after a failure. The handle shares nothing, so the
    // rename and the delete below need it closed.
    ok = file.close() && ok;
  }
  // The last moment at which stop counts; once the rename is done the copy is in place.
  ok = ok && !(stop && stop()) &&
       MoveFileExW(temp.c_str(), name.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

CopyRead read_copy(const std::wstring& name, CopyHeader* header, std::wstring* text) {
  zevo::AutoCloseFile file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return CopyRead::kUnreadable;
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file.get(), &size)) return CopyRead::kUnreadable;
  const uint64_t file_bytes = static_cast<uint64_t>(size.QuadPart);

  uint8_t fixed[92];
  const size_t head_bytes = static_cast<size_t>(std::min<uint64_t>(file_bytes, sizeof fixed));
  if (!read_all(file.get(), fixed, head_bytes)) return CopyRead::kUnreadable;
  // A file shorter than the magic is compared as far as it goes: "LMR" is a copy cut short, "abc"
  // is not a copy, and an empty file passes here and is cut short below.
  const size_t magic_bytes = std::min(head_bytes, sizeof kMagic);
  if (std::memcmp(fixed, kMagic, magic_bytes) != 0) return CopyRead::kNotACopy;
  if (head_bytes < 12) return CopyRead::kCutShort;
  // Comes before the other fields are looked at, since another version may lay them out
  // differently.
  if (get32(fixed + 8) != kVersion) return CopyRead::kNewer;
  if (head_bytes < sizeof fixed) return CopyRead::kCutShort;

  const uint32_t header_bytes = get32(fixed + 12);
  const uint32_t name_units = get32(fixed + 88);
  // The name's bound is tested first, which keeps the sum from wrapping and the buffer below under
  // 66 KB.
  if (name_units > kMaxNameUnits || header_bytes != kFixedBytes + 2 * name_units)
    return CopyRead::kDamaged;
  if (file_bytes < header_bytes) return CopyRead::kCutShort;
  std::vector<uint8_t> whole(fixed, fixed + sizeof fixed);
  whole.resize(header_bytes);
  if (!read_all(file.get(), whole.data() + sizeof fixed, header_bytes - sizeof fixed))
    return CopyRead::kUnreadable;
  if (get32(whole.data() + header_bytes - 4) != fnv1a_bytes(whole.data(), header_bytes - 4))
    return CopyRead::kDamaged;

  CopyHeader h;
  h.process_id = get32(fixed + 16);
  h.process_created = get64(fixed + 20);
  h.copy_time = get64(fixed + 28);
  h.charset = static_cast<int32_t>(get32(fixed + 36));
  h.line_end = static_cast<int32_t>(get32(fixed + 40));
  // A matching checksum shows only that the bytes are as written, so the ranges are checked as
  // well.
  if (h.line_end < 0 || h.line_end > 2 || fixed[44] > 1 || fixed[45] > 1 || fixed[46] != 0 ||
      fixed[47] != 0)
    return CopyRead::kDamaged;
  h.stamp.exists = fixed[44] != 0;
  h.stamp.read_only = fixed[45] != 0;
  h.stamp.size = get64(fixed + 48);
  h.stamp.write_time = get64(fixed + 56);
  h.stamp.volume = get32(fixed + 64);
  h.stamp.file_index = get64(fixed + 68);
  h.text_units = get64(fixed + 76);
  const uint32_t text_checksum = get32(fixed + 84);
  h.file_name.resize(name_units);
  for (uint32_t i = 0; i < name_units; ++i)
    h.file_name[i] = static_cast<wchar_t>(whole[92 + 2 * i] | (whole[93 + 2 * i] << 8));

  // The text's length is checked against the file before anything is made
  // of that size: a damaged count never becomes a huge allocation.
  if (h.text_units > (file_bytes - header_bytes) / 2) return CopyRead::kCutShort;
  // With a header of 116 bytes and a file of 216, a count of 50 fits, 51 was cut short above, and
  // 49 leaves two bytes over and is damaged.
  if (file_bytes != header_bytes + 2 * h.text_units) return CopyRead::kDamaged;
  // Keeps the byte count 2 * units within size_t where that has 32 bits.
  if (h.text_units > SIZE_MAX / 4) return CopyRead::kDamaged;
  const size_t units = static_cast<size_t>(h.text_units);
  uint32_t checksum = 2166136261u;
  if (text) {
    try {
      text->resize(units);
    } catch (const std::bad_alloc&) {
      return CopyRead::kUnreadable;  // no room for it now; the copy stays for a later try
    }
    if (!read_all(file.get(), &(*text)[0], 2 * units)) return CopyRead::kUnreadable;
    checksum = fnv1a_units(text->data(), units);
  } else {
    // Without a text to fill, one buffer of at most 1 MB is used again for each part, and the
    // checksum is carried from part to part.
    std::vector<wchar_t> piece(std::min(units, kPieceUnits));
    for (size_t at = 0; at < units; at += kPieceUnits) {
      const size_t n = std::min(kPieceUnits, units - at);
      if (!read_all(file.get(), piece.data(), 2 * n)) return CopyRead::kUnreadable;
      checksum = fnv1a_units(piece.data(), n, checksum);
    }
  }
  if (checksum != text_checksum) {
    if (text) text->clear();
    return CopyRead::kDamaged;
  }
  // Set only on full success; after any other result the caller's header is as it was.
  if (header) *header = std::move(h);
  return CopyRead::kRead;
}

}  // namespace lumora
