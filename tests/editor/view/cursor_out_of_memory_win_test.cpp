// Keys, typing and cut when memory runs out: each edit that cannot be made
// is told to the cursor's handler once, and the text, the caret and the
// selection stay as the key found them.
#include "cursor_fixture.h"

#include "tests/support/address_space_hog.h"

#include <vector>

namespace cursor_test {
namespace {

using scrivel::view::EditFailure;

class FailureRecorder final : public scrivel::view::CurEvHandler {
 public:
  std::vector<EditFailure> failures;
  void on_edit_failed(EditFailure why) override { failures.push_back(why); }
};

// A line of 8 M units whose block is full, so that any edit that makes it
// longer must move it to a new block of 24 MB or more, and a short line.
constexpr uint32_t kLong = 8u << 20;

TEST_F(CursorTest, AnEditThatDoesNotFitLeavesTheTextAndTheCaret) {
  struct Case {
    const char* name;
    DPos at;
    bool overwrite;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"typing at the end of the long line", DPos(kLong, 0), false, {{L'x', kChar}}},
      {"backspace joining the short line to it", DPos(0, 1), false, {{VK_BACK}}},
      {"delete joining the short line to it", DPos(kLong, 0), false, {{VK_DELETE}}},
      {"a surrogate pair overwriting one unit",
       DPos(5, 0),
       true,
       {{0xD83D, kChar}, {0xDE00, kChar}}},
      {"a tab at the end of the long line", DPos(kLong, 0), false, {{VK_TAB}}},
      {"Ctrl+Backspace joining the short line to it", DPos(0, 1), false, {{VK_BACK, kCtrl}}},
      {"Ctrl+Delete joining the short line to it", DPos(kLong, 0), false, {{VK_DELETE, kCtrl}}},
  };
  open(std::wstring(kLong, L'q') + L"\r\nab");
  FailureRecorder recorder;
  cursor->set_handler(&recorder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.failures.clear();
    if (cursor->insert_mode() == c.overwrite) cursor->toggle_insert_mode();
    place(c.at);
    {
      lumora_test::AddressSpaceHog hog(0);
      press(c.keys);
    }
    EXPECT_EQ(recorder.failures, std::vector<EditFailure>{EditFailure::kNoMemory});
    EXPECT_EQ(doc.line_count(), 2u);
    EXPECT_EQ(doc.line_length(0), kLong);
    EXPECT_EQ(std::wstring(doc.line_text(1), doc.line_length(1)), L"ab");
    EXPECT_EQ(show(cursor->cur()), show(c.at));
    EXPECT_EQ(show(cursor->sel()), show(c.at));
  }
  // With memory back the same keys edit.
  cursor->remove_handler(&recorder);
  if (!cursor->insert_mode()) cursor->toggle_insert_mode();
  place(DPos(0, 1));
  press({{VK_BACK}});
  EXPECT_EQ(doc.line_count(), 1u);
  EXPECT_EQ(doc.line_length(0), kLong + 2);
}

// Tab over a short line and the long one: the short line's indent is taken
// back when the long line's fails, and the selection is as it was.
TEST_F(CursorTest, AnIndentOfLinesThatDoesNotFitChangesNoLine) {
  open(L"ab\r\n" + std::wstring(kLong, L'q'));
  FailureRecorder recorder;
  cursor->set_handler(&recorder);
  place(DPos(5, 1), DPos(1, 0));
  {
    lumora_test::AddressSpaceHog hog(0);
    press({{VK_TAB}});
  }
  EXPECT_EQ(recorder.failures, std::vector<EditFailure>{EditFailure::kNoMemory});
  EXPECT_EQ(std::wstring(doc.line_text(0), doc.line_length(0)), L"ab");
  EXPECT_EQ(doc.line_length(1), kLong);
  EXPECT_EQ(show(cursor->cur()), show(DPos(5, 1)));
  EXPECT_EQ(show(cursor->sel()), show(DPos(1, 0)));
  cursor->remove_handler(&recorder);
}

HGLOBAL WINAPI no_memory(UINT, SIZE_T) {
  return nullptr;
}

// A cut whose text finds no memory on the clipboard deletes nothing and says
// so; a copy is no edit and says nothing (its result tells).
TEST_F(CursorTest, ACutThatCannotCopySaysSoAndDeletesNothing) {
  open(L"ab\r\ncd");
  FailureRecorder recorder;
  cursor->set_handler(&recorder);
  cursor->set_global_memory({&no_memory, &GlobalLock});
  place(DPos(1, 1), DPos(0, 0));
  EXPECT_FALSE(cursor->copy());
  EXPECT_TRUE(recorder.failures.empty());
  EXPECT_FALSE(cursor->cut());
  EXPECT_EQ(recorder.failures, std::vector<EditFailure>{EditFailure::kNoMemory});
  EXPECT_EQ(text(), L"ab\r\ncd");
  EXPECT_EQ(show(cursor->cur()), show(DPos(1, 1)));
  cursor->remove_handler(&recorder);
}

}  // namespace
}  // namespace cursor_test
