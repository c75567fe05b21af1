// The document's check before a save: what a save in a character set would
// lose, found over the document's own lines and agreeing with what the save
// and a load of its file give.
#include "tests/editor/doc/doc_test_util.h"

#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zevo::charset_ids;
using namespace doc_test;

struct Place {
  uint32_t line, column, code_point;
  bool operator==(const Place& o) const {
    return line == o.line && column == o.column && code_point == o.code_point;
  }
};

std::vector<Place> places(const zevo::UnwritableReport& r) {
  std::vector<Place> out;
  for (uint32_t i = 0; i < r.listed; ++i)
    out.push_back({r.first[i].line, r.first[i].column, r.first[i].code_point});
  return out;
}

const wchar_t kText[] = L"int x;\r\ncaf\u00E9\r\n\U0001F600 and \u00E9\r\n\u65E5\u672C";

TEST(DocumentUnwritable, FindsTheLostCharactersAndChangesNothing) {
  Document d;
  insert(d, DPos(0, 0), kText);
  Recorder events(&d);
  d.add_handler(&events);
  const bool modified = d.is_modified();

  const zevo::UnwritableReport sjis = d.find_unwritable(kCsShiftJis);
  EXPECT_EQ(sjis.count, 3u);
  EXPECT_EQ(places(sjis), (std::vector<Place>{{1, 3, 0xE9}, {2, 0, 0x1F600}, {2, 7, 0xE9}}));
  const zevo::UnwritableReport latin1 = d.find_unwritable(kCsLatin1);
  EXPECT_EQ(latin1.count, 3u);
  EXPECT_EQ(places(latin1), (std::vector<Place>{{2, 0, 0x1F600}, {3, 0, 0x65E5}, {3, 1, 0x672C}}));
  EXPECT_EQ(d.find_unwritable(kCsUtf8).count, 0u);
  EXPECT_EQ(d.find_unwritable(kCsUtf16LeBom).count, 0u);

  EXPECT_TRUE(events.text.empty());
  EXPECT_TRUE(events.dirty.empty());
  EXPECT_EQ(d.is_modified(), modified);
  EXPECT_EQ(all_text(d), kText);
  d.del_handler(&events);
}

TEST(DocumentUnwritable, TheLinesReportedAreThoseTheSavedFileChanges) {
  lumora_test::TempDir dir;
  Document d;
  // Many plain lines, the lost characters far down and on the last line.
  std::wstring text;
  for (int i = 0; i < 3000; ++i)
    text += L"\tplain line " + std::to_wstring(i) + L" {};\r\n";
  text += L"\uAC00\u00E9\r\n\u4E9C\r\n\uAC02";
  insert(d, DPos(0, 0), text);
  for (int charset : {kCsEucKr, kCsIso2022Kr, kCsEucJp, kCsUtf8}) {
    SCOPED_TRACE(charset);
    const zevo::UnwritableReport report = d.find_unwritable(charset);
    zevo::TextFileW writer(charset, zevo::kLineEndCrLf);
    ASSERT_TRUE(writer.open((dir / L"out.txt").c_str()));
    ASSERT_TRUE(d.save_file(writer));
    Document back;
    auto reader = std::make_unique<zevo::TextFileR>(charset);
    ASSERT_TRUE(reader->open((dir / L"out.txt").c_str()));
    ASSERT_TRUE(back.open_file(std::move(reader)).text_in);
    ASSERT_EQ(back.line_count(), d.line_count());
    std::vector<uint32_t> changed, reported;
    for (uint32_t i = 0; i < d.line_count(); ++i) {
      if (line(back, i) != line(d, i)) changed.push_back(i);
    }
    for (const Place& p : places(report)) {
      if (reported.empty() || reported.back() != p.line) reported.push_back(p.line);
    }
    EXPECT_EQ(reported, changed);
    EXPECT_EQ(report.count > 0, !changed.empty());
  }
}

// The names in a folder, sorted.
std::vector<std::wstring> names_in(const lumora_test::TempDir& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((dir / L"*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

// A save that finds a lost character writes nothing, whether the first one is
// on the first line, far down or on the last, and still counts all of them.
TEST(DocumentSaveChecked, ALosingSaveLeavesTheFileAsItWasAndReportsTheWholeText) {
  lumora_test::TempDir dir;
  std::wstring plain, long_plain;
  for (int i = 0; i < 3000; ++i)
    plain += L"plain line " + std::to_wstring(i) + L"\r\n";
  // Long enough to be checked beside the write rather than line by line.
  for (int i = 0; i < 40000; ++i)
    long_plain += L"x" + std::to_wstring(i) + L"\r\n";
  const struct {
    std::wstring text;
    int charset;
  } cases[] = {
      {L"caf\u00E9\r\n" + plain + L"\u00E9", kCsShiftJis},
      {plain + L"\U0001F600 and \u00E9\r\nend", kCsEucJp},
      {plain + L"\u65E5", kCsLatin1},
      {plain + L"\u00E9\r\n\u00E8", kCsIso2022Jp},
      {L"\u00E9" + long_plain + L"\u00E8", kCsShiftJis},
      {long_plain + L"\u4E00\u00E9", kCsLatin1},
  };
  const std::string original = "the old text\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    ASSERT_TRUE(dir.write_file(L"saved.txt", original));
    Document d;
    insert(d, DPos(0, 0), c.text);
    const zevo::UnwritableReport expected = d.find_unwritable(c.charset);
    ASSERT_GT(expected.count, 0u);

    zevo::TextFileW writer(c.charset, zevo::kLineEndCrLf);
    zevo::UnwritableReport lost;
    EXPECT_EQ(d.save_checked(writer, (dir / L"saved.txt").c_str(), &lost),
              scrivel::doc::SaveResult::kLost);
    EXPECT_EQ(lost.count, expected.count);
    EXPECT_EQ(places(lost), places(expected));
    EXPECT_EQ(dir.read_file(L"saved.txt"), original);
    EXPECT_EQ(names_in(dir), std::vector<std::wstring>{L"saved.txt"});
    EXPECT_TRUE(d.is_modified());

    // Told to, the same document writes what the encoder makes of it.
    zevo::TextFileW anyway(c.charset, zevo::kLineEndCrLf);
    EXPECT_EQ(d.save_unchecked(anyway, (dir / L"saved.txt").c_str()),
              scrivel::doc::SaveResult::kSaved);
    EXPECT_NE(dir.read_file(L"saved.txt"), original);
    EXPECT_FALSE(d.is_modified());
  }
}

TEST(DocumentSaveChecked, ASaveThatLosesNothingWritesAtOnceAndFailuresAreTold) {
  lumora_test::TempDir dir;
  Document d;
  insert(d, DPos(0, 0), L"caf\u00E9\r\n\u65E5\u672C");
  zevo::UnwritableReport lost;
  lost.count = 7;  // whatever the caller had is replaced
  zevo::TextFileW writer(kCsUtf8, zevo::kLineEndLf);
  EXPECT_EQ(d.save_checked(writer, (dir / L"out.txt").c_str(), &lost),
            scrivel::doc::SaveResult::kSaved);
  EXPECT_EQ(lost.count, 0u);
  EXPECT_EQ(dir.read_file(L"out.txt"), "caf\xC3\xA9\n\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_FALSE(d.is_modified());
  EXPECT_EQ(names_in(dir), std::vector<std::wstring>{L"out.txt"});

  // A long text, checked beside the write, is written whole.
  Document long_doc;
  std::wstring text;
  std::string bytes;
  for (int i = 0; i < 40000; ++i) {
    text += L"line \u00E9 " + std::to_wstring(i) + L"\r\n";
    bytes += "line \xC3\xA9 " + std::to_string(i) + "\n";
  }
  insert(long_doc, DPos(0, 0), text);
  zevo::TextFileW long_writer(kCsUtf8, zevo::kLineEndLf);
  EXPECT_EQ(long_doc.save_checked(long_writer, (dir / L"long.txt").c_str(), &lost),
            scrivel::doc::SaveResult::kSaved);
  EXPECT_EQ(lost.count, 0u);
  EXPECT_EQ(dir.read_file(L"long.txt"), bytes);

  insert(d, DPos(0, 0), L"x");
  zevo::TextFileW nowhere(kCsUtf8, zevo::kLineEndLf);
  EXPECT_EQ(d.save_checked(nowhere, (dir / L"no such folder\\out.txt").c_str(), &lost),
            scrivel::doc::SaveResult::kNotCreated);
  EXPECT_TRUE(d.is_modified());
}

// A file name that leaves no room for the suffix of a temporary file's name
// (".~lm1.tmp" after 250 characters passes the 255 of a file name): the
// target is written in place, so the check comes first.
TEST(DocumentSaveChecked, InPlaceTheWholeTextIsCheckedBeforeTheTargetIsOpened) {
  lumora_test::TempDir dir;
  const std::wstring target = dir / std::wstring(250, L'f');
  ASSERT_TRUE(dir.write_file(std::wstring(250, L'f'), "old"));

  zevo::TextFileW probe(kCsShiftJis, zevo::kLineEndCrLf);
  ASSERT_FALSE(probe.open(target.c_str(), zevo::TextFileW::kNeverInPlace));
  EXPECT_EQ(dir.read_file(target), "old");

  Document d;
  insert(d, DPos(0, 0), L"one\r\ncaf\u00E9");
  zevo::TextFileW writer(kCsShiftJis, zevo::kLineEndCrLf);
  zevo::UnwritableReport lost;
  EXPECT_EQ(d.save_checked(writer, target.c_str(), &lost), scrivel::doc::SaveResult::kLost);
  EXPECT_EQ(places(lost), (std::vector<Place>{{1, 3, 0xE9}}));
  EXPECT_EQ(dir.read_file(target), "old");

  Document fine;
  insert(fine, DPos(0, 0), L"one\r\ntwo");
  zevo::TextFileW in_place(kCsShiftJis, zevo::kLineEndCrLf);
  EXPECT_EQ(fine.save_checked(in_place, target.c_str(), &lost), scrivel::doc::SaveResult::kSaved);
  EXPECT_EQ(dir.read_file(target), "one\r\ntwo");
}

// The user stops a save part way (the writer's observer asks to stop): the
// old file stays, no temporary file is left, the document stays modified;
// for a checked save of a long text, whose check runs beside the write, and
// for an unchecked one.
TEST(DocumentSaveChecked, AStoppedSaveLeavesTheOldFileAndTheDocumentModified) {
  struct StopAtFirst : zevo::ProgressObserver {
    int heard = 0;
    void advanced(uint64_t) override { ++heard; }
    bool stop_requested() const override { return heard > 0; }
  };
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"out.txt", "old"));
  Document d;
  std::wstring text;
  for (int i = 0; i < 100000; ++i)
    text += L"line " + std::to_wstring(i) + L"\r\n";
  insert(d, DPos(0, 0), text);
  for (const bool checked : {true, false}) {
    zevo::TextFileW writer(kCsUtf8, zevo::kLineEndLf);
    StopAtFirst stop;
    writer.set_progress(&stop);
    zevo::UnwritableReport lost;
    const scrivel::doc::SaveResult result =
        checked ? d.save_checked(writer, (dir / L"out.txt").c_str(), &lost)
                : d.save_unchecked(writer, (dir / L"out.txt").c_str());
    EXPECT_EQ(result, scrivel::doc::SaveResult::kStopped) << checked;
    EXPECT_EQ(stop.heard, 1) << checked;
    EXPECT_EQ(dir.read_file(L"out.txt"), "old") << checked;
    EXPECT_EQ(names_in(dir), std::vector<std::wstring>{L"out.txt"}) << checked;
    EXPECT_TRUE(d.is_modified()) << checked;
  }
}

}  // namespace
