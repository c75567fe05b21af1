// The document's check before a save: what a save in a character set would
// lose, found over the document's own lines and agreeing with what the save
// and a load of its file give.
#include "tests/editor/doc/doc_test_util.h"

#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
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
    zevo::TextFileR* reader = new zevo::TextFileR(charset);
    ASSERT_TRUE(reader->open((dir / L"out.txt").c_str()));
    ASSERT_TRUE(back.open_file(reader));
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

}  // namespace
