// The reader and the writer tell an observer how far they have got: the
// reader the bytes read at each move of its view, the writer the lines
// written every TextFileW::kProgressLines.
#include "base/progress_observer.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Heard : zevo::ProgressObserver {
  std::vector<uint64_t> done;
  uint64_t stop_at = UINT64_MAX;  // asks to stop once this much is done
  void advanced(uint64_t d) override { done.push_back(d); }
  bool stop_requested() const override { return !done.empty() && done.back() >= stop_at; }
};

void read_all(zevo::TextFileR& reader) {
  wchar_t piece[1024];
  while (reader.state() != zevo::kEOF)
    reader.read_line(piece, 1024);
}

TEST(Progress, ReaderTellsTheBytesReadAtEachViewMove) {
  lumora_test::TempDir dir;
  // 10 MB of 100-byte lines: two and a half views.
  const std::string line = std::string(98, 'x') + "\r\n";
  std::string bytes;
  while (bytes.size() < 10u * 1024 * 1024)
    bytes += line;
  ASSERT_TRUE(dir.write_file(L"big.txt", bytes));
  zevo::TextFileR reader(1252);
  ASSERT_TRUE(reader.open((dir / L"big.txt").c_str()));
  Heard heard;
  reader.set_progress(&heard);
  read_all(reader);
  ASSERT_FALSE(reader.failed());
  // One report per move, each a little short of the view it moves from
  // (the margin), rising, and never past the file.
  ASSERT_EQ(2u, heard.done.size());
  const uint64_t view = zevo::TextFileR::kViewBytes, margin = zevo::TextFileR::kViewMargin;
  EXPECT_GE(heard.done[0], view - margin);
  EXPECT_LT(heard.done[0], view);
  EXPECT_GT(heard.done[1], heard.done[0]);
  EXPECT_LE(heard.done[1], bytes.size());
}

TEST(Progress, ReaderOfOneViewTellsNothing) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"small.txt", "one\r\ntwo\r\n"));
  zevo::TextFileR reader(1252);
  ASSERT_TRUE(reader.open((dir / L"small.txt").c_str()));
  Heard heard;
  reader.set_progress(&heard);
  read_all(reader);
  EXPECT_TRUE(heard.done.empty());
}

TEST(Progress, WriterTellsTheLinesWrittenSinceOpen) {
  lumora_test::TempDir dir;
  zevo::TextFileW writer(1252, zevo::kLineEndCrLf);
  Heard heard;
  writer.set_progress(&heard);
  const uint64_t step = zevo::TextFileW::kProgressLines;
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(writer.open((dir / L"out.txt").c_str()));
    for (uint64_t i = 0; i < 2 * step + 5; ++i)
      writer.write_line(L"ab", 2, i + 1 == 2 * step + 5);
    ASSERT_TRUE(writer.close());
  }
  // The second save counts from its own open.
  EXPECT_EQ((std::vector<uint64_t>{step, 2 * step, step, 2 * step}), heard.done);
  EXPECT_EQ((2 * step + 4) * 4 + 2, lumora_test::read_file_bytes(dir / L"out.txt").size());
}

TEST(Progress, WriterStoppedByItsObserverLeavesTheOldFile) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"out.txt", "old text\r\n"));
  zevo::TextFileW writer(1252, zevo::kLineEndCrLf);
  Heard heard;
  heard.stop_at = zevo::TextFileW::kProgressLines;
  writer.set_progress(&heard);
  ASSERT_TRUE(writer.open((dir / L"out.txt").c_str()));
  ASSERT_FALSE(writer.in_place());
  const uint64_t lines = 3 * zevo::TextFileW::kProgressLines;
  for (uint64_t i = 0; i < lines; ++i)
    writer.write_line(L"new", 3, i + 1 == lines);
  // Asked once, at the first report; the lines after it are not written.
  EXPECT_EQ(std::vector<uint64_t>{zevo::TextFileW::kProgressLines}, heard.done);
  EXPECT_TRUE(writer.stopped());
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANCELLED), writer.error());
  EXPECT_FALSE(writer.close());
  EXPECT_EQ("old text\r\n", lumora_test::read_file_bytes(dir / L"out.txt"));
  EXPECT_EQ(std::vector<std::wstring>{L"out.txt"}, lumora_test::folder_entries(dir.path()));
  // The next save starts afresh and is not stopped.
  heard.stop_at = UINT64_MAX;
  ASSERT_TRUE(writer.open((dir / L"out.txt").c_str()));
  writer.write_line(L"new", 3, true);
  EXPECT_TRUE(writer.close());
  EXPECT_FALSE(writer.stopped());
  EXPECT_EQ("new", lumora_test::read_file_bytes(dir / L"out.txt"));
}

}  // namespace
