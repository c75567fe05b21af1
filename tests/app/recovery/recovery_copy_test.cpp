// The recovery copy's file: what is written reads back field for field, a
// write replaces the old copy whole or not at all, and every damaged or
// short file gives its own result without a crash.
#include "app/recovery/recovery_copy.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lumora::CopyHeader;
using lumora::CopyRead;

// Each field gets a different value, so two fields swapped in the file show up as a mismatch. The
// name is 16 UTF-16 units, which makes the header 96 + 2 * 16 = 128 bytes. text_units is not set
// here, yet a read gives the true count.
CopyHeader sample_header() {
  CopyHeader h;
  h.process_id = 0x1234;
  h.process_created = 0x01DB57A9C3E1F200ull;
  h.copy_time = 0x01DB57AA00000001ull;
  h.file_name = L"C:\\notes\\\u65e5\u672c\u8a9e.txt";
  h.charset = 932;
  h.line_end = 1;
  h.stamp.exists = true;
  h.stamp.size = 5000000000ull;  // beyond 32 bits
  h.stamp.write_time = 0x01DB000011112222ull;
  h.stamp.volume = 0xCAFEBABE;
  h.stamp.file_index = 0x0001000200030004ull;
  return h;
}

// Japanese, a surrogate pair, an empty line and a lone CR-free LF text.
const std::vector<std::wstring> kPieces = {L"first line\n\u3042\u3044\n", L"\n",
                                           L"\xD83D\xDE00 last"};
// Must stay equal to kPieces joined with nothing between them: 11 + 3 + 1 + 7 = 22 units, 44 bytes
// in the file.
const std::wstring kText = L"first line\n\u3042\u3044\n\n\xD83D\xDE00 last";

std::string bytes_of(const std::wstring& name) {
  return lumora_test::read_file_bytes(name);
}

// CREATE_ALWAYS empties an existing file, so a shorter damaged copy keeps no tail of the case
// before it. A partial write counts as failure, and the handle is closed either way.
bool write_bytes(const std::wstring& name, const std::string& bytes) {
  HANDLE f = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(f);
  return ok;
}

// Byte at of b becomes v (b is a whole copy: at is inside it).
void set_byte(std::string& b, size_t at, char v) {
  // ASSERT_LT returns from this function only, and needs it to return void: a bad offset fails the
  // test and writes nothing, but the caller goes on.
  ASSERT_LT(at, b.size());
  b[at] = v;
}

// Lowest byte first, the byte order of the copy's fields: 4000 (0x0FA0) is stored as A0 0F 00 00.
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    set_byte(b, at + i, static_cast<char>(v >> (8 * i)));
}

// The header checksum made right again after a field was changed, so that
// the field's own check is what the read meets.
void reseal(std::string& b) {
  // The casts keep a byte of 0x80 or more from being sign-extended. Just the low two bytes of the
  // name's length are read, enough for the sample's 16 units.
  const uint32_t name_units = static_cast<uint8_t>(b[88]) | (static_cast<uint8_t>(b[89]) << 8);
  // The checksum follows the name and covers all bytes before it: for 16 units it lies at 92 + 32
  // = 124, and the text starts at 128.
  const size_t end = 92 + 2 * name_units;
  put32(b, end, lumora::fnv1a_bytes(b.data(), end));
}

TEST(RecoveryCopy, ReadsBackEveryFieldAndTheText) {
  lumora_test::TempDir dir;
  const std::wstring name = dir / L"a.lmrc";
  ASSERT_TRUE(lumora::write_copy(name, sample_header(), kPieces));

  CopyHeader h;
  std::wstring text;
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(name, &h, &text));
  const CopyHeader want = sample_header();
  EXPECT_EQ(want.process_id, h.process_id);
  EXPECT_EQ(want.process_created, h.process_created);
  EXPECT_EQ(want.copy_time, h.copy_time);
  EXPECT_EQ(want.file_name, h.file_name);
  EXPECT_EQ(932, h.charset);
  EXPECT_EQ(1, h.line_end);
  EXPECT_TRUE(h.stamp.exists);
  EXPECT_FALSE(h.stamp.read_only);
  EXPECT_EQ(want.stamp.size, h.stamp.size);
  EXPECT_EQ(want.stamp.write_time, h.stamp.write_time);
  EXPECT_EQ(want.stamp.volume, h.stamp.volume);
  EXPECT_EQ(want.stamp.file_index, h.stamp.file_index);
  EXPECT_EQ(kText.size(), h.text_units);
  EXPECT_EQ(kText, text);
  // The whole file: header (96 bytes and the name) and the text as UTF-16.
  EXPECT_EQ(96 + 2 * want.file_name.size() + 2 * kText.size(), bytes_of(name).size());
  // A finished write leaves no temporary file beside the copy.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((name + L".tmp").c_str()));

  // Checked without its text, the same header.
  CopyHeader checked;
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(name, &checked, nullptr));
  EXPECT_EQ(want.file_name, checked.file_name);
}

TEST(RecoveryCopy, UntitledAndEmpty) {
  lumora_test::TempDir dir;
  const std::wstring name = dir / L"u.lmrc";
  CopyHeader h;
  ASSERT_TRUE(lumora::write_copy(name, h, {L""}));
  CopyHeader back;
  // Starts non-empty, so the test shows that reading an empty text clears what the string held.
  std::wstring text = L"x";
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(name, &back, &text));
  EXPECT_TRUE(back.file_name.empty());
  EXPECT_TRUE(text.empty());
}

TEST(RecoveryCopy, AWriteReplacesTheOldCopyOrLeavesItWhole) {
  lumora_test::TempDir dir;
  const std::wstring name = dir / L"r.lmrc";
  ASSERT_TRUE(lumora::write_copy(name, sample_header(), {L"old"}));
  ASSERT_TRUE(lumora::write_copy(name, sample_header(), {L"new text"}));
  std::wstring text;
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(name, nullptr, &text));
  EXPECT_EQ(L"new text", text);

  // Stopped on the way: the old copy stays, and no temporary file.
  EXPECT_FALSE(lumora::write_copy(name, sample_header(), {L"never"}, [] { return true; }));
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(name, nullptr, &text));
  EXPECT_EQ(L"new text", text);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((name + L".tmp").c_str()));

  // A folder that does not exist takes no copy.
  EXPECT_FALSE(lumora::write_copy(dir / L"none\\x.lmrc", sample_header(), {L"t"}));
}

TEST(RecoveryCopy, DamagedAndShortFilesAreToldApart) {
  lumora_test::TempDir dir;
  const std::wstring good = dir / L"good.lmrc";
  ASSERT_TRUE(lumora::write_copy(good, sample_header(), kPieces));
  const std::string whole = bytes_of(good);
  // 128 bytes for the sample. The assertion below ties the layout to the real file, since the
  // cases change bytes at fixed offsets.
  const size_t header_bytes = 96 + 2 * sample_header().file_name.size();
  ASSERT_EQ(header_bytes + 2 * kText.size(), whole.size());

  const struct {
    const char* what;
    // Takes the bytes by value, so each case damages a fresh copy of the whole file. A
    // std::function rather than a plain pointer, because one case captures header_bytes.
    std::function<std::string(std::string)> damage;
    CopyRead expected;
  } cases[] = {
      {"empty file", [](std::string) { return std::string(); }, CopyRead::kCutShort},
      {"half the magic", [](std::string b) { return b.substr(0, 4); }, CopyRead::kCutShort},
      {"magic only", [](std::string b) { return b.substr(0, 8); }, CopyRead::kCutShort},
      {"cut in the fixed fields", [](std::string b) { return b.substr(0, 50); },
       CopyRead::kCutShort},
      {"cut in the name", [](std::string b) { return b.substr(0, 95); }, CopyRead::kCutShort},
      {"cut before the text", [=](std::string b) { return b.substr(0, header_bytes); },
       CopyRead::kCutShort},
      {"last byte of the text missing", [](std::string b) { return b.substr(0, b.size() - 1); },
       CopyRead::kCutShort},
      {"last unit missing", [](std::string b) { return b.substr(0, b.size() - 2); },
       CopyRead::kCutShort},
      {"a byte beyond the text", [](std::string b) { return b + "x"; }, CopyRead::kDamaged},
      {"another file", [](std::string) { return std::string("hello, world, not a copy"); },
       CopyRead::kNotACopy},
      {"a newer version",
       [](std::string b) {
         // Not resealed: the version must be judged before the header checksum, or this would read
         // as damaged.
         set_byte(b, 8, 2);
         return b;
       },
       CopyRead::kNewer},
      {"a letter of the name changed",
       [](std::string b) {
         set_byte(b, 93, b[93] ^ 1);
         return b;
       },
       CopyRead::kDamaged},
      {"a unit of the text changed",
       [](std::string b) {
         // The upper byte of the last unit but one. The file keeps its length, so only the text's
         // checksum can tell.
         set_byte(b, b.size() - 3, b[b.size() - 3] ^ 0x40);
         return b;
       },
       CopyRead::kDamaged},
      {"line end 3, header sealed",
       [](std::string b) {
         put32(b, 40, 3);
         reseal(b);
         return b;
       },
       CopyRead::kDamaged},
      {"stamp flag 2, header sealed",
       [](std::string b) {
         set_byte(b, 44, 2);
         reseal(b);
         return b;
       },
       CopyRead::kDamaged},
      {"header size wrong",
       [](std::string b) {
         put32(b, 12, 4000);
         return b;
       },
       CopyRead::kDamaged},
      {"a name longer than any path",
       [](std::string b) {
         // Not resealed, as reseal would take the low half, 0xFFF0, for the length and reach far
         // beyond the buffer. The read must refuse the length itself.
         put32(b, 88, 0xFFFFFFF0u);
         return b;
       },
       CopyRead::kDamaged},
      {"text count huge, header sealed",
       [](std::string b) {
         // The two halves make a count of 0x7FFFFFFFFFFFFFFF. Doubled and added to the 128 header
         // bytes it wraps round 64 bits to 126, less than the file's 172, so a plain sum would
         // miss that the text is short.
         put32(b, 76, 0xFFFFFFFFu);
         put32(b, 80, 0x7FFFFFFFu);
         reseal(b);
         return b;
       },
       CopyRead::kCutShort},
      {"text count one more, header sealed",
       [](std::string b) {
         // 23 units need 46 bytes where 44 follow the header. The upper half of the count is
         // already zero.
         put32(b, 76, static_cast<uint32_t>(kText.size() + 1));
         reseal(b);
         return b;
       },
       CopyRead::kCutShort},
      {"text checksum wrong, header sealed",
       [](std::string b) {
         // The text's checksum is itself a header field, so without the reseal the header's
         // checksum would fail first.
         set_byte(b, 84, b[84] ^ 1);
         reseal(b);
         return b;
       },
       CopyRead::kDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring name = dir / L"damaged.lmrc";
    ASSERT_TRUE(write_bytes(name, c.damage(whole)));
    CopyHeader h;
    std::wstring text;
    EXPECT_EQ(c.expected, lumora::read_copy(name, &h, &text));
    // The result must not depend on what the caller asks for: even with no text wanted, the text's
    // length and checksum are checked.
    EXPECT_EQ(c.expected, lumora::read_copy(name, nullptr, nullptr));
  }
  // A file that cannot be opened differs from an empty one, which is cut short.
  EXPECT_EQ(CopyRead::kUnreadable, lumora::read_copy(dir / L"missing.lmrc", nullptr, nullptr));
}

}  // namespace
