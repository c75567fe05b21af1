// The selection to and from the clipboard: round trips, cut, the cases with
// no selection, and memory that cannot be had.
#include "cursor_fixture.h"

#include "base/win/clipboard.h"

namespace cursor_test {
namespace {

class CursorClipboard : public CursorTest {
 protected:
  // The clipboard's Unicode text; "<none>" when it holds none.
  std::wstring clipboard_text() {
    zevo::Clipboard clip(wnd, true);
    if (!clip.is_open()) return L"<closed>";
    zevo::Clipboard::Text t = clip.get_unicode_text();
    if (!t.text) return L"<none>";
    std::wstring s = t.text;
    t.release();
    return s;
  }
  void set_clipboard(const std::wstring& s) {
    place(DPos(0, 0));
    ASSERT_TRUE(OpenClipboard(wnd));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(block), s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }
};

TEST_F(CursorClipboard, CopyAndPasteRoundTripAcrossLines) {
  open(L"ab\r\ncd");
  place(DPos(1, 1), DPos(1, 0));
  ASSERT_TRUE(cursor->copy());
  EXPECT_EQ(clipboard_text(), L"b\r\nc");
  EXPECT_EQ(text(), L"ab\r\ncd");
  cursor->move_cur(DPos(2, 1), false);
  ASSERT_TRUE(cursor->paste());
  EXPECT_EQ(text(), L"ab\r\ncdb\r\nc");
  EXPECT_EQ(show(cursor->cur()), show(DPos(1, 2)));
  // Pasting over a selection replaces it.
  place(DPos(0, 0), DPos(2, 0));
  ASSERT_TRUE(cursor->paste());
  EXPECT_EQ(text(), L"b\r\nc\r\ncdb\r\nc");
  EXPECT_EQ(show(cursor->cur()), show(DPos(1, 1)));
}

// Text on the clipboard ends at its first zero.
TEST_F(CursorClipboard, PasteTakesTheTextUpToItsTerminator) {
  open(L"[]");
  set_clipboard(std::wstring(L"ab\0cd", 5));
  place(DPos(1, 0));
  ASSERT_TRUE(cursor->paste());
  EXPECT_EQ(text(), L"[ab]");
  EXPECT_EQ(show(cursor->cur()), show(DPos(3, 0)));
}

TEST_F(CursorClipboard, CutMovesTheSelectionToTheClipboard) {
  open(L"one two");
  place(DPos(7, 0), DPos(3, 0));
  ASSERT_TRUE(cursor->cut());
  EXPECT_EQ(text(), L"one");
  EXPECT_EQ(clipboard_text(), L" two");
  EXPECT_EQ(show(cursor->cur()), show(DPos(3, 0)));
  doc.undo();
  EXPECT_EQ(text(), L"one two");
}

TEST_F(CursorClipboard, WithoutASelectionCopyEmptiesAndCutLeavesTheClipboard) {
  open(L"abc");
  set_clipboard(L"kept");
  place(DPos(1, 0));
  EXPECT_FALSE(cursor->cut());
  EXPECT_EQ(clipboard_text(), L"kept");
  EXPECT_EQ(text(), L"abc");
  EXPECT_FALSE(cursor->copy());
  EXPECT_EQ(clipboard_text(), L"<none>");
  EXPECT_FALSE(cursor->paste());  // nothing to paste: nothing changes
  EXPECT_EQ(text(), L"abc");
}

HGLOBAL WINAPI no_memory(UINT, SIZE_T) {
  return nullptr;
}
LPVOID WINAPI no_lock(HGLOBAL) {
  return nullptr;
}

// When the block for the text cannot be allocated or locked, nothing is
// copied, the clipboard is left empty, and cut deletes nothing.
TEST_F(CursorClipboard, AFailedAllocationCopiesNothingAndLosesNothing) {
  open(L"ab\r\ncd");
  const scrivel::view::GlobalMemory failing[] = {{&no_memory, &GlobalLock},
                                                 {&GlobalAlloc, &no_lock}};
  for (const auto& memory : failing) {
    set_clipboard(L"old");
    cursor->set_global_memory(memory);
    place(DPos(1, 1), DPos(0, 0));
    EXPECT_FALSE(cursor->copy());
    EXPECT_EQ(clipboard_text(), L"<none>");
    set_clipboard(L"old");
    place(DPos(1, 1), DPos(0, 0));
    EXPECT_FALSE(cursor->cut());
    EXPECT_EQ(text(), L"ab\r\ncd");
    EXPECT_EQ(show(cursor->cur()), show(DPos(1, 1)));
    EXPECT_EQ(show(cursor->sel()), show(DPos(0, 0)));
  }
  cursor->set_global_memory({&GlobalAlloc, &GlobalLock});
  EXPECT_TRUE(cursor->copy());
  EXPECT_EQ(clipboard_text(), L"ab\r\nc");
}

TEST_F(CursorClipboard, TheSelectedTextHasCrLfBetweenLines) {
  open(L"ab\r\n\r\ncd");
  place(DPos(1, 0), DPos(1, 2));
  std::unique_ptr<wchar_t[]> t = cursor->get_selected_text();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::wstring(t.get()), L"b\r\n\r\nc");
  VPos start, end;
  ASSERT_TRUE(cursor->get_selection(start, end));
  EXPECT_EQ(show(start), show(DPos(1, 0)));
  EXPECT_EQ(show(end), show(DPos(1, 2)));
  EXPECT_EQ(end.view_row, 2u);
  place(DPos(1, 0));
  EXPECT_FALSE(cursor->get_selection(start, end));
}

}  // namespace
}  // namespace cursor_test
