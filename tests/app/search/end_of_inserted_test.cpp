// Where an inserted replacement ends, for texts with each kind of line
// break, checked against the document's own insertion.
#include "app/search/end_of_inserted.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scrivel::DPos;

struct Case {
  const wchar_t* text;    // inserted at column 2 of line 1 of "0123\r\n4567\r\n89"
  uint32_t line, column;  // where it ends
};

const Case kCases[] = {
    {L"", 1, 2},              // nothing: where it began
    {L"ab", 1, 4},            // no break: further along the line
    {L"a\r\nbc", 2, 2},       // CR LF is one break
    {L"a\rb", 2, 1},          // so is CR alone
    {L"a\nb", 2, 1},          // and LF alone
    {L"\r\n", 2, 0},          // a break at the end: column 0 below
    {L"\n\r", 3, 0},          // LF CR is two breaks
    {L"x\r\n\r\n", 3, 0},     // two CR LF
    {L"\r\r\nyz", 3, 2},      // CR, then CR LF
    {L"a\nb\rc\r\nd", 4, 1},  // all three kinds
};

TEST(EndOfInserted, FollowsEveryKindOfLineBreak) {
  for (const Case& c : kCases) {
    const std::wstring text = c.text;
    const DPos at(2, 1);
    const DPos end = lumora::end_of_inserted(at, text.c_str(), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(c.line, end.line) << testing::PrintToString(text);
    EXPECT_EQ(c.column, end.column) << testing::PrintToString(text);

    // The document puts the same text's end there: the units before it are
    // the inserted text after "45", and the rest of the old line follows.
    scrivel::doc::Document doc;
    const std::wstring before = L"0123\r\n4567\r\n89";
    doc.execute(
        scrivel::doc::Insert(DPos(0, 0), before.data(), static_cast<uint32_t>(before.size())));
    doc.execute(scrivel::doc::Insert(at, text.data(), static_cast<uint32_t>(text.size())));
    ASSERT_LT(end.line, doc.line_count());
    const std::wstring end_line(doc.line_text(end.line), doc.line_length(end.line));
    EXPECT_EQ(L"67", end_line.substr(end.column)) << testing::PrintToString(text);
    EXPECT_EQ(end.line + 2, doc.line_count()) << testing::PrintToString(text);
  }
}

}  // namespace
