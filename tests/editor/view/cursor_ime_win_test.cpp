// The input method: a finished composition goes in as typed text, and a
// reconversion request gets the selection of one line, never more than the
// buffer it gives.
#include "cursor_fixture.h"

#include <windows.h>
#include <imm.h>

#include <vector>

namespace cursor_test {
namespace {

class CursorIme : public CursorTest {};

TEST_F(CursorIme, TheResultStringIsInsertedAsOneEdit) {
  open(L"ab");
  place(DPos(1, 0));
  ime.has_result = true;
  ime.result = L"\x65E5\x672C\xD83D\xDE00";
  cursor->on_ime_composition(0);  // the start of a composition: nothing yet
  cursor->on_ime_composition(GCS_COMPSTR);
  EXPECT_EQ(text(), L"ab");
  cursor->on_ime_composition(GCS_RESULTSTR | GCS_COMPSTR);
  EXPECT_EQ(text(),
            L"a\x65E5\x672C\xD83D\xDE00"
            L"b");
  EXPECT_EQ(show(cursor->cur()), show(DPos(5, 0)));
  doc.undo();
  EXPECT_EQ(text(), L"ab");
  ime.has_result = false;  // no result string: nothing
  cursor->on_ime_composition(GCS_RESULTSTR);
  EXPECT_EQ(text(), L"ab");
}

TEST_F(CursorIme, ReconversionGetsTheSelectionOfOneLine) {
  open(L"abc def\r\nxyz");
  place(DPos(7, 0), DPos(4, 0));
  const LRESULT need = cursor->on_ime_reconvert(nullptr);
  ASSERT_EQ(need, 32 + 2 * 3 + 2);
  EXPECT_EQ(show(cursor->cur()), show(DPos(7, 0)));  // a size query moves nothing

  std::vector<char> room(need + 8, '\x5A');
  RECONVERTSTRING* r = reinterpret_cast<RECONVERTSTRING*>(room.data());
  r->dwSize = static_cast<DWORD>(need);
  ASSERT_EQ(cursor->on_ime_reconvert(r), need);
  EXPECT_EQ(r->dwSize, static_cast<DWORD>(need));
  EXPECT_EQ(r->dwVersion, 0u);
  EXPECT_EQ(r->dwStrLen, 3u);
  EXPECT_EQ(r->dwStrOffset, 32u);
  EXPECT_EQ(r->dwCompStrLen, 3u);
  EXPECT_EQ(r->dwCompStrOffset, 0u);
  EXPECT_EQ(r->dwTargetStrLen, 3u);
  EXPECT_EQ(r->dwTargetStrOffset, 0u);
  const wchar_t* s = reinterpret_cast<const wchar_t*>(room.data() + 32);
  EXPECT_EQ(std::wstring(s, 4), std::wstring(L"def\0", 4));
  EXPECT_EQ(room[need], '\x5A');  // nothing past the size
  // The caret went to the start of the selection.
  EXPECT_EQ(show(cursor->cur()), show(DPos(4, 0)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(7, 0)));
  // With the caret already at the start it stays.
  ASSERT_EQ(cursor->on_ime_reconvert(r), need);
  EXPECT_EQ(show(cursor->cur()), show(DPos(4, 0)));
}

TEST_F(CursorIme, ReconversionRefusesAShortBufferAndOtherSelections) {
  open(L"abc def\r\nxyz");
  place(DPos(7, 0), DPos(4, 0));
  std::vector<char> room(64, '\x5A');
  RECONVERTSTRING* r = reinterpret_cast<RECONVERTSTRING*>(room.data());
  for (DWORD size : {0u, 4u, 32u, 39u}) {
    std::fill(room.begin(), room.end(), '\x5A');
    r->dwSize = size;
    EXPECT_EQ(cursor->on_ime_reconvert(r), 0) << size;
    EXPECT_EQ(r->dwSize, size);
    for (size_t i = sizeof(DWORD); i < room.size(); ++i)
      ASSERT_EQ(room[i], '\x5A') << size << " at " << i;
    EXPECT_EQ(show(cursor->cur()), show(DPos(7, 0)));
  }
  place(DPos(1, 1), DPos(4, 0));  // over a line break
  EXPECT_EQ(cursor->on_ime_reconvert(nullptr), 0);
  place(DPos(2, 0));  // nothing selected
  EXPECT_EQ(cursor->on_ime_reconvert(nullptr), 0);
}

}  // namespace
}  // namespace cursor_test
