/*
 * Checks the text file reader and writer against real files in a temporary folder that each test
 * makes for itself. On the reading side, read_calls turns a whole read into a list of text and
 * state pairs, so a test compares pieces, line ends and the end of the file in one step. On the
 * writing side, save runs open, write_line and close in that order and gives back the raw bytes,
 * or a marker text naming the step that failed. The replacement tests then look at attributes and
 * at the folder's contents, since a save must either take effect whole or leave the old file
 * alone.
 */
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

struct Line {
  std::wstring text;
  zevo::ReadState state;
  bool operator==(const Line& o) const { return text == o.text && state == o.state; }
};

// Lets a failed comparison print a readable pair. PrintToString is needed because a narrow stream
// cannot take a std::wstring.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << testing::PrintToString(l.text) << "/" << l.state;
}

// Reads with the loaders' pattern, one entry per read_line call.
std::vector<Line> read_calls(zevo::TextFileR& r, size_t size) {
  std::vector<Line> calls;
  std::vector<wchar_t> buffer(size);
  // The test comes after the call so that an empty file still gives its one entry, empty text with
  // kEOF. The bound on calls ends the loop if kEOF never comes.
  do {
    size_t n = r.read_line(buffer.data(), size);
    // The state is taken right after the call, as it tells how this piece ended and the next
    // read_line changes it.
    calls.push_back({std::wstring(buffer.data(), n), r.state()});
  } while (r.state() != zevo::kEOF && calls.size() < 100000);
  return calls;
}

TEST(TextFileR, MissingAndEmptyFiles) {
  lumora_test::TempDir dir;
  zevo::TextFileR missing;
  EXPECT_FALSE(missing.open((dir / L"missing.txt").c_str()));
  // After a failed open the state is already kEOF, so a loop that runs until kEOF has nothing to
  // do.
  EXPECT_EQ(missing.state(), zevo::kEOF);

  ASSERT_TRUE(dir.write_file(L"empty.txt", ""));
  zevo::TextFileR empty(kCsAuto), asked(kCsShiftJis);
  ASSERT_TRUE(empty.open((dir / L"empty.txt").c_str()));
  ASSERT_TRUE(asked.open((dir / L"empty.txt").c_str()));
  // With no bytes to judge by, kCsAuto comes out as the system's ANSI code page, while a charset
  // that was asked for stays.
  EXPECT_EQ(empty.codepage(), static_cast<int>(GetACP()));
  EXPECT_EQ(asked.codepage(), kCsShiftJis);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.line_end(), zevo::kLineEndCrLf);
  EXPECT_TRUE(empty.no_line_end_found());
  EXPECT_EQ(read_calls(empty, 1024), (std::vector<Line>{{L"", zevo::kEOF}}));
}

TEST(TextFileR, LinesAndLineEndsAsTheLoadersSeeThem) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\r\ntwo\n\nthree"));
  zevo::TextFileR r;
  ASSERT_TRUE(r.open((dir / L"a.txt").c_str()));
  EXPECT_FALSE(r.no_line_end_found());
  // The size counts bytes with their line ends: 5 for "one" and CR LF, 4 for "two" and LF, 1 for
  // the empty line, 5 for "three".
  EXPECT_EQ(r.size(), 15u);
  EXPECT_EQ(
      read_calls(r, 1024),
      (std::vector<Line>{
          {L"one", zevo::kEOL}, {L"two", zevo::kEOL}, {L"", zevo::kEOL}, {L"three", zevo::kEOF}}));

  // A line end at the very end still opens one more line, so an empty piece with kEOF follows the
  // text.
  ASSERT_TRUE(dir.write_file(L"b.txt", "last line ends\r\n"));
  ASSERT_TRUE(r.open((dir / L"b.txt").c_str()));  // reopening replaces the decoder
  EXPECT_EQ(read_calls(r, 1024),
            (std::vector<Line>{{L"last line ends", zevo::kEOL}, {L"", zevo::kEOF}}));
}

TEST(TextFileR, LongLinesComeInBufferSizedPieces) {
  lumora_test::TempDir dir;
  // Running letters instead of one repeated letter make a piece that starts at the wrong place
  // show up in the joined text.
  std::string line(2500, 'x');
  for (size_t i = 0; i < line.size(); ++i)
    line[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(dir.write_file(L"long.txt", line + "\nz"));
  zevo::TextFileR r(kCsLatin1);
  ASSERT_TRUE(r.open((dir / L"long.txt").c_str()));
  std::vector<Line> calls = read_calls(r, 1024);
  // 2500 units need three pieces of at most 1024, and "z" is the fourth call. Only the joined text
  // is compared, which leaves the exact length of each piece open.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].state, zevo::kEOB);
  EXPECT_EQ(calls[1].state, zevo::kEOB);
  EXPECT_EQ(calls[2].state, zevo::kEOL);
  EXPECT_EQ(calls[0].text + calls[1].text + calls[2].text, std::wstring(line.begin(), line.end()));
  EXPECT_EQ(calls[3], (Line{L"z", zevo::kEOF}));
}

TEST(TextFileR, Utf8SignatureIsFoundAndSkippedWhenUtf8NIsAsked) {
  lumora_test::TempDir dir;
  // The literal is split after the signature because a hex escape takes in every hex digit that
  // follows, and the "c" and "a" of the word are such digits.
  ASSERT_TRUE(dir.write_file(L"sig.txt",
                             "\xEF\xBB\xBF"
                             "caf\xC3\xA9\n"));
  zevo::TextFileR r(kCsUtf8);
  ASSERT_TRUE(r.open((dir / L"sig.txt").c_str()));
  EXPECT_EQ(r.codepage(), kCsUtf8Sig);
  EXPECT_EQ(read_calls(r, 1024),
            (std::vector<Line>{{L"caf\u00E9", zevo::kEOL}, {L"", zevo::kEOF}}));
}

// Writes lines with TextFileW and returns the bytes of the file.
std::string save(const lumora_test::TempDir& dir, int charset, zevo::LineEnd line_end,
                 const std::vector<std::wstring>& lines) {
  zevo::TextFileW w(charset, line_end);
  if (!w.open((dir / L"saved.txt").c_str())) return "<open failed>";
  // The last argument marks the final line, the one that gets no line end. To end a file with a
  // line end, a caller passes an empty last line.
  for (size_t i = 0; i < lines.size(); ++i)
    w.write_line(lines[i].data(), lines[i].size(), i + 1 == lines.size());
  // The bytes are read only after close succeeds, since close is what reports whether the target
  // could be replaced.
  if (!w.close()) return "<close failed>";
  return dir.read_file(L"saved.txt");
}

TEST(TextFileW, LineEndsGoBetweenLinesNeverAfterTheLast) {
  lumora_test::TempDir dir;
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCrLf, {L"a", L"b"}), "a\r\nb");
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndLf, {L"a", L"b", L""}), "a\nb\n");
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCr, {L"a", L""}), "a\r");
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCrLf, {L""}), "");
  EXPECT_EQ(save(dir, kCsUtf8Sig, zevo::kLineEndLf, {L"\u00E9"}), "\xEF\xBB\xBF\xC3\xA9");
  // The length is given because the text holds zero bytes, which would otherwise end it early: 2
  // bytes of signature and 4 units of 2 bytes make 10.
  EXPECT_EQ(save(dir, kCsUtf16BeBom, zevo::kLineEndCrLf, {L"A", L"B"}),
            std::string("\xFE\xFF\0A\0\r\0\n\0B", 10));
}

// The folder holds nothing but the named files: no temporary file is left.
void expect_only(const lumora_test::TempDir& dir, const std::vector<std::wstring>& names) {
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW record;
  HANDLE search = FindFirstFileW((dir / L"*").c_str(), &record);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // FindFirstFileW has already filled the first record, so it is used before the next one is
  // fetched.
  do {
    std::wstring name = record.cFileName;
    if (name != L"." && name != L"..") found.push_back(name);
  } while (FindNextFileW(search, &record));
  FindClose(search);
  // The order of a folder search is not guaranteed, so both lists are sorted before they are
  // compared.
  std::sort(found.begin(), found.end());
  std::vector<std::wstring> want = names;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(found, want);
}

TEST(TextFileW, ReplacingKeepsTheTargetsAttributesAndLeavesNoTemporaryFile) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"saved.txt", "old text"));
  const std::wstring target = dir / L"saved.txt";
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCrLf, {L"new", L"text"}), "new\r\ntext");
  EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  expect_only(dir, {L"saved.txt"});
  // A file that does not exist yet is created.
  ASSERT_TRUE(DeleteFileW(target.c_str()) || SetFileAttributesW(target.c_str(), 0));
  DeleteFileW(target.c_str());
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCrLf, {L"fresh"}), "fresh");
  expect_only(dir, {L"saved.txt"});
}

TEST(TextFileW, AFailedSaveLeavesTheTargetAsItWas) {
  lumora_test::TempDir dir;
  const std::string original = "original\r\ncontent\r\n";
  const std::wstring target = dir / L"saved.txt";

  // A read-only target cannot be replaced.
  ASSERT_TRUE(dir.write_file(L"saved.txt", original));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  // The read-only target does not stop open; the failure comes from close.
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCrLf, {L"new"}), "<close failed>");
  EXPECT_EQ(dir.read_file(L"saved.txt"), original);
  expect_only(dir, {L"saved.txt"});
  // Clears the read-only attribute so that the next case can fail only because of the lock.
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL));

  // A target another program holds open without sharing cannot be replaced.
  HANDLE lock = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(save(dir, kCsLatin1, zevo::kLineEndCrLf, {L"new"}), "<close failed>");
  // The handle shares nothing, so it must be closed before the file can be read back.
  CloseHandle(lock);
  EXPECT_EQ(dir.read_file(L"saved.txt"), original);
  expect_only(dir, {L"saved.txt"});

  // A folder that does not exist: nothing can be created.
  zevo::TextFileW w(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_FALSE(w.open((dir / L"no such folder\\x.txt").c_str()));
  // Closing after a failed open reports failure too.
  EXPECT_FALSE(w.close());
  // A folder is not a file to save over.
  ASSERT_TRUE(dir.make_dir(L"folder"));
  EXPECT_FALSE(w.open((dir / L"folder").c_str()));
}

// A folder whose generated 8.3 alias is the target's name. Under Wine, while
// the target exists the name finds the target; once it is gone it finds the
// folder. A replace that moved the old file aside could then put neither file
// back; the one rename onto the target's name never lets it go.
TEST(TextFileW, AFolderWhoseAliasIsTheTargetsNameDoesNotStopTheReplace) {
  lumora_test::TempDir dir;
  const std::wstring holder = L"a long folder name.txt";
  // The alias the folder will get, learnt from a twin in another folder.
  ASSERT_TRUE(dir.make_dir(L"twin"));
  ASSERT_TRUE(dir.make_dir(L"twin\\" + holder));
  wchar_t alias[MAX_PATH];
  DWORD n = GetShortPathNameW((dir / (L"twin\\" + holder)).c_str(), alias, MAX_PATH);
  ASSERT_TRUE(n > 0 && n < MAX_PATH);
  // Keeps only what follows the last backslash, the alias itself without its folder.
  const std::wstring name = wcsrchr(alias, L'\\') + 1;
  ASSERT_NE(name, holder) << "the file system gives no 8.3 aliases";

  const std::string original = "original\r\ncontent\r\n";
  // The file comes before the folder so that the name is already the file's when the folder is
  // made. The other way round, the name could find the folder.
  ASSERT_TRUE(dir.write_file(name, original));
  ASSERT_TRUE(dir.make_dir(holder));
  const std::wstring target = dir / name;
  ASSERT_FALSE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY);

  zevo::TextFileW w(1252, 2);
  ASSERT_TRUE(w.open(target.c_str()));
  w.write_line(L"new", 3, true);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(w.error(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(dir.read_file(name), "new");
  EXPECT_FALSE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // The search gives long names, so the folder is listed as holder and not under its alias.
  expect_only(dir, {L"twin", holder, name});

  // And again with the folder gone.
  ASSERT_TRUE(RemoveDirectoryW((dir / holder).c_str()));
  // The same writer is opened again, so a finished close must leave it ready for another save.
  ASSERT_TRUE(w.open(target.c_str()));
  w.write_line(L"newer", 5, true);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(dir.read_file(name), "newer");
  expect_only(dir, {L"twin", name});
}

}  // namespace
