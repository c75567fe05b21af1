// The view when memory runs out: it can always follow a change the document
// made (the room for new lines is reserved before the change, and the change
// is not made without it), and rows that cannot be had leave a line less
// wrapped, never a view out of step with its text; the next change wraps it
// again. The address space is really used up, so each allocation meets a
// real failure.
#include "view_harness.h"

#include "editor/doc/commands.h"
#include "editor/view/vconfig.h"
#include "tests/support/address_space_hog.h"

#include <gtest/gtest.h>

#include <string>

using lumora_test::AddressSpaceHog;
using scrivel::view::kWrapAtEdge;
using view_test::DPos;
using view_test::RecordingSurface;
using view_test::ViewFixture;
using view_test::ViewImpl;
using view_test::wline;

namespace {

// The rows of every line are those of a view made now, and the counts agree.
void expect_rows_as_made_afresh(ViewFixture& f) {
  const ViewImpl& v = *f.view;
  RecordingSurface surface;
  ViewImpl fresh(f.doc.impl(), f.factory, scrivel::VConfig::built_in(96), surface, 400, 300);
  fresh.canvas().on_config_change(kWrapAtEdge, false);
  fresh.relayout();
  ASSERT_EQ(v.wraps().size(), f.doc.line_count());
  for (uint32_t i = 0; i < f.doc.line_count(); ++i)
    ASSERT_EQ(wline(v, i), wline(fresh, i)) << "line " << i;
  EXPECT_EQ(v.row_count(), fresh.row_count());
  EXPECT_FALSE(v.rows_short());
}

// The view agrees with its text, whatever its wrapping: a record per line,
// rows ending at the line's end, and the row count their sum.
void expect_in_step(ViewFixture& f) {
  const ViewImpl& v = *f.view;
  ASSERT_EQ(v.wraps().size(), f.doc.line_count());
  uint32_t rows = 0;
  for (uint32_t i = 0; i < f.doc.line_count(); ++i) {
    ASSERT_GE(v.rows(i), 1u);
    ASSERT_EQ(v.wraps()[i].row_end(v.rows(i) - 1), f.doc.line_length(i)) << "line " << i;
    rows += v.rows(i);
  }
  EXPECT_EQ(v.row_count(), rows);
}

TEST(ViewOutOfMemory, NewLinesWithoutRoomInTheViewAreNotMade) {
  ViewFixture f(L"one\r\ntwo", kWrapAtEdge);
  std::wstring pasted;
  for (int i = 0; i < 400000; ++i)
    pasted += L"line\r\n";
  const scrivel::doc::Insert paste(DPos(1, 1), pasted.data(), static_cast<uint32_t>(pasted.size()));
  {
    AddressSpaceHog hog(0);
    EXPECT_FALSE(f.doc.execute(paste));
  }
  EXPECT_EQ(f.doc.line_count(), 2u);
  expect_in_step(f);
  ASSERT_TRUE(f.doc.execute(paste));
  EXPECT_EQ(f.doc.line_count(), 400002u);
  expect_rows_as_made_afresh(f);
}

TEST(ViewOutOfMemory, RowsThatCannotBeHadLeaveALongRowUntilTheNextChange) {
  // About 200,000 rows of one line: its row ends take a megabyte, and the
  // insertion adds more rows than the array has room for. The document's
  // line has room for the insertion already (its capacity stays after the
  // deletion), so only the view needs memory.
  const std::wstring text(10u << 20, L'q');
  ViewFixture f(L"", kWrapAtEdge);
  ASSERT_TRUE(f.doc.execute(
      scrivel::doc::Insert(DPos(0, 0), text.data(), static_cast<uint32_t>(text.size()))));
  ASSERT_TRUE(f.doc.execute(scrivel::doc::Delete(DPos(6u << 20, 0), DPos(10u << 20, 0))));
  const uint32_t rows_before = f.view->rows(0);
  {
    AddressSpaceHog hog(0);
    EXPECT_TRUE(f.doc.execute(scrivel::doc::Insert(DPos(6u << 20, 0), text.data(), 4u << 20)));
  }
  EXPECT_EQ(f.doc.line_length(0), 10u << 20);
  EXPECT_TRUE(f.view->rows_short());
  expect_in_step(f);
  EXPECT_GE(f.view->rows(0), rows_before);
  // With memory back, the next change wraps every row again.
  ASSERT_TRUE(f.doc.execute(scrivel::doc::Insert(DPos(0, 0), L"x", 1)));
  expect_rows_as_made_afresh(f);
}

}  // namespace
