// Clipboard: opening for writing or reading, Unicode text, no text, and the
// ANSI path of the 9x platform (reachable here through get_ansi_text and
// text_from_ansi, since the tests run on NT).
#include "base/win/clipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

using zevo::Clipboard;

std::wstring take(Clipboard::Text& t) {
  std::wstring s = t.text() ? std::wstring(t.text()) : std::wstring(L"<null>");
  t.release();
  return s;
}

class ClipboardTest : public testing::Test {
 protected:
  ClipboardTest() : owner(make_window()), other(make_window()) {}
  ~ClipboardTest() override {
    DestroyWindow(other);
    DestroyWindow(owner);
  }
  static HWND make_window() {
    return CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  }

  // Replaces the clipboard's contents with one block of the given bytes.
  void put_block(UINT format, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(format, block), nullptr);  // the clipboard owns it now
    CloseClipboard();
  }
  void put_unicode(const std::wstring& s) {
    put_block(CF_UNICODETEXT, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
  }
  void put_ansi(const std::string& s) { put_block(CF_TEXT, s.c_str(), s.size() + 1); }
  void clear() {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    CloseClipboard();
  }

  HWND owner;
  HWND other;
};

TEST_F(ClipboardTest, OpeningForWritingEmptiesAtOnce) {
  ASSERT_NE(owner, nullptr);
  put_unicode(L"to be replaced");
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  {
    Clipboard clip(owner, false);
    ASSERT_TRUE(clip.is_open());
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(GetClipboardOwner(), owner);
    Clipboard::Text t = clip.get_text();
    EXPECT_EQ(t.text(), nullptr);
  }
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);  // closed again
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST_F(ClipboardTest, OpeningForReadingKeepsTheContents) {
  put_unicode(L"keep me");
  for (int round = 0; round < 2; ++round) {
    Clipboard clip(owner, true);
    ASSERT_TRUE(clip.is_open());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    Clipboard::Text t = clip.get_text();
    EXPECT_TRUE(t.locked());  // read in place
    EXPECT_EQ(take(t), L"keep me") << round;
  }
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST_F(ClipboardTest, UnicodeTextReadsWhole) {
  const std::wstring texts[] = {
      L"hello",
      L"h\xe9\x3042 \xd83d\xde00",  // outside every ANSI code page, a surrogate pair
      L"line 1\r\nline 2\r\n",
      std::wstring(100000, L'x') + L"!",
      L"",
  };
  for (const std::wstring& s : texts) {
    put_unicode(s);
    Clipboard clip(owner, true);
    ASSERT_TRUE(clip.is_open());
    Clipboard::Text t = clip.get_text();
    ASSERT_NE(t.text(), nullptr);
    EXPECT_TRUE(t.locked());
    EXPECT_EQ(take(t), s);
    EXPECT_EQ(t.text(), nullptr);  // released
    t.release();                   // a second release does nothing
  }
}

// How often the clipboard's Unicode block is locked now.
UINT lock_count(HANDLE block) {
  return GlobalFlags(block) & GMEM_LOCKCOUNT;
}

TEST_F(ClipboardTest, TheTextsEndUnlocksTheBlockAndAMoveHandsItOn) {
  put_unicode(L"in place");
  Clipboard clip(owner, true);
  ASSERT_TRUE(clip.is_open());
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(block, nullptr);
  {
    Clipboard::Text t = clip.get_text();
    ASSERT_TRUE(t.locked());
    EXPECT_EQ(lock_count(block), 1u);
    Clipboard::Text moved = std::move(t);
    EXPECT_EQ(t.text(), nullptr);  // the moved-from text is empty
    EXPECT_EQ(std::wstring(moved.text()), L"in place");
    EXPECT_EQ(lock_count(block), 1u);  // still one lock, now moved's
    Clipboard::Text assigned = clip.get_text();
    EXPECT_EQ(lock_count(block), 2u);
    assigned = std::move(moved);  // assigned's own lock goes first
    EXPECT_EQ(lock_count(block), 1u);
  }
  EXPECT_EQ(lock_count(block), 0u);
}

TEST_F(ClipboardTest, NoTextGivesNull) {
  const UINT private_format = RegisterClipboardFormatW(L"Lumora test format");
  ASSERT_NE(private_format, 0u);
  for (bool other_format : {false, true}) {
    clear();
    if (other_format) put_block(private_format, "data", 4);
    Clipboard clip(owner, true);
    ASSERT_TRUE(clip.is_open());
    Clipboard::Text unicode = clip.get_unicode_text();
    Clipboard::Text ansi = clip.get_ansi_text();
    EXPECT_EQ(unicode.text(), nullptr) << other_format;
    EXPECT_EQ(ansi.text(), nullptr) << other_format;
  }
}

TEST_F(ClipboardTest, StaysClosedWhileAnotherWindowHasItOpen) {
  put_unicode(L"theirs");
  ASSERT_TRUE(OpenClipboard(other));
  for (bool for_reading : {true, false}) {
    {
      Clipboard clip(owner, for_reading);
      EXPECT_FALSE(clip.is_open());
      Clipboard::Text t = clip.get_text();
      EXPECT_EQ(t.text(), nullptr);
    }
    EXPECT_EQ(GetOpenClipboardWindow(), other);  // not closed for them, not emptied
  }
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  CloseClipboard();
}

TEST_F(ClipboardTest, AnsiTextIsConvertedIntoAnArrayOfTheReaders) {
  struct Case {
    std::string ansi;
    std::wstring text;
  };
  Case cases[] = {{"plain text", L"plain text"}, {"", L""}, {"a\r\nb", L"a\r\nb"}};
  for (const Case& c : cases) {
    put_ansi(c.ansi);
    Clipboard clip(owner, true);
    Clipboard::Text t = clip.get_ansi_text();
    ASSERT_NE(t.text(), nullptr) << c.ansi;
    EXPECT_FALSE(t.locked());
    EXPECT_EQ(take(t), c.text) << c.ansi;
  }
  // Unicode text set by someone else reaches the ANSI reader through the
  // system's conversion.
  put_unicode(L"from unicode");
  Clipboard clip(owner, true);
  Clipboard::Text t = clip.get_ansi_text();
  EXPECT_EQ(take(t), L"from unicode");
}

TEST(ClipboardAnsi, TextFromAnsi) {
  struct Case {
    const char* bytes;
    size_t size;
    std::wstring text;
  };
  const Case cases[] = {
      {"", 1, L""},          // empty text: an empty zero-terminated text
      {"", 0, L""},          // not even a terminator in the block
      {"abc", 4, L"abc"},    //
      {"abc", 3, L"abc"},    // no terminator within the block: ends there
      {"abcdef", 2, L"ab"},  //
      {"ab\0cd", 5, L"ab"},  // ends at the first zero
      {"x", 1, L"x"},        //
  };
  for (const Case& c : cases) {
    Clipboard::Text t = Clipboard::text_from_ansi(c.bytes, c.size);
    ASSERT_NE(t.text(), nullptr);
    EXPECT_FALSE(t.locked());
    EXPECT_EQ(take(t), c.text) << testing::PrintToString(std::string(c.bytes, c.size));
  }
}

TEST(ClipboardAnsi, TextFromAnsiUsesTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the bytes are those of an English system";
  const struct {
    const char* bytes;
    std::wstring text;
  } cases[] = {
      {"caf\xe9", L"caf\xe9"},
      {"\x80 5", L"\x20ac 5"},  // the euro sign of code page 1252
      {"\xff", L"\xff"},
  };
  for (const auto& c : cases) {
    Clipboard::Text t = Clipboard::text_from_ansi(c.bytes, std::strlen(c.bytes) + 1);
    EXPECT_EQ(take(t), c.text) << c.bytes;
  }
}

}  // namespace
