/*
 * Exercises the buffer sharing of zevo::String and RawString along with their text operations.
 * Strings are copied, one of them is edited, and then both the texts and the sharing queries are
 * compared, so an edit that leaks into another holder of the buffer shows up as a changed text or
 * count. Table-driven cases cover trimming, decimal conversion and string-table loading.
 */
#include "base/string.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Built from length() and not from the terminator, so a wrong stored length fails the comparison
// even when the characters are right.
std::wstring text(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

TEST(String, EmptyStringsShareOneBufferThatNoWriteTouches) {
  // Counts are compared with this starting value because other empty strings may already refer to
  // the common buffer.
  int refs_before = zevo::String::empty_buffer_refs();
  {
    zevo::String a;
    zevo::String b(a);
    EXPECT_TRUE(a.uses_empty_buffer());
    EXPECT_TRUE(b.shares_buffer_with(a));
    EXPECT_EQ(zevo::String::empty_buffer_refs(), refs_before + 2);
    b.append(L"xyz", 3);
    EXPECT_EQ(text(a), L"");
    EXPECT_EQ(text(b), L"xyz");
    EXPECT_TRUE(a.uses_empty_buffer());
    EXPECT_FALSE(b.uses_empty_buffer());
    EXPECT_EQ(zevo::String(L"", 0).length(), 0);
    // An explicit length of 0 wins over the text, and the result still ends up on the common empty
    // buffer.
    EXPECT_TRUE(zevo::String(L"abc", 0).uses_empty_buffer());
  }
  EXPECT_EQ(zevo::String::empty_buffer_refs(), refs_before);
}

TEST(String, CopiesShareUntilOneWrites) {
  zevo::String a(L"hello");
  zevo::String b = a;
  EXPECT_TRUE(b.shares_buffer_with(a));
  EXPECT_EQ(a.share_count(), 2);
  b.append(L'!');
  EXPECT_FALSE(b.shares_buffer_with(a));
  EXPECT_EQ(a.share_count(), 1);
  EXPECT_EQ(b.share_count(), 1);
  EXPECT_EQ(text(a), L"hello");
  EXPECT_EQ(text(b), L"hello!");

  zevo::String c;
  c = a;
  EXPECT_EQ(a.share_count(), 2);
  // Shortening is a write too: without a buffer of its own for c, a would also become "hell".
  c.trim_right(1);
  EXPECT_EQ(text(a), L"hello");
  EXPECT_EQ(text(c), L"hell");
}

TEST(String, SelfAssignmentKeepsTheText) {
  zevo::String a(L"keep");
  // The assignment sees the same object on both sides; dropping the old buffer before taking the
  // source's could destroy the text being kept.
  zevo::String& same = a;
  a = same;
  EXPECT_EQ(text(a), L"keep");
  EXPECT_EQ(a.share_count(), 1);
}

TEST(String, ConstructionAndSetTextMeasureOrTakeTheLength) {
  EXPECT_EQ(text(zevo::String(L"abcdef")), L"abcdef");
  EXPECT_EQ(text(zevo::String(L"abcdef", 3)), L"abc");
  zevo::String s(L"first");
  s.set_text(L"second one");
  EXPECT_EQ(text(s), L"second one");
  s.set_text(L"xy", 1);
  EXPECT_EQ(text(s), L"x");
  s.set_text(L"");
  EXPECT_TRUE(s.uses_empty_buffer());
}

TEST(String, AppendAcceptsItsOwnText) {
  zevo::String s(L"ab");
  // The source lies in the very buffer that may have to grow. Each round doubles the length, 2 to
  // 4 and on to 128 after six, which is 64 times "ab".
  for (int i = 0; i < 6; ++i)
    s.append(s.c_str(), s.length());
  EXPECT_EQ(s.length(), 128);
  std::wstring want;
  for (int i = 0; i < 64; ++i)
    want += L"ab";
  EXPECT_EQ(text(s), want);
  zevo::String t(L"xyz");
  // The source starts inside the string's own buffer, so it must stay readable until it has been
  // copied.
  t.set_text(t.c_str() + 1);
  EXPECT_EQ(text(t), L"yz");
}

TEST(String, TrimRight) {
  struct Case {
    const wchar_t* before;
    int n;
    const wchar_t* after;
  };
  // Removing more units than there are, 9 from "abc" or 1 from "", gives an empty string.
  const Case cases[] = {
      {L"abc", 0, L"abc"}, {L"abc", 1, L"ab"}, {L"abc", 2, L"a"},
      {L"abc", 3, L""},    {L"abc", 9, L""},   {L"", 1, L""},
  };
  for (const Case& c : cases) {
    zevo::String s(c.before);
    zevo::String shared(s);
    s.trim_right(c.n);
    EXPECT_EQ(text(s), c.after) << testing::PrintToString(std::wstring(c.before)) << " - " << c.n;
    EXPECT_EQ(text(shared), c.before);
    if (*c.after == 0) {
      EXPECT_TRUE(s.uses_empty_buffer());
    }
  }
}

TEST(String, SetIntWritesDecimal) {
  struct Case {
    int value;
    const wchar_t* text;
  };
  // The smallest int is written as a subtraction because 2147483648 does not fit an int; its
  // digits cannot be had by negating the value either.
  const Case cases[] = {
      {0, L"0"},
      {7, L"7"},
      {-7, L"-7"},
      {1000, L"1000"},
      {2147483647, L"2147483647"},
      {-2147483647, L"-2147483647"},
      {-2147483647 - 1, L"-2147483648"},
  };
  for (const Case& c : cases) {
    zevo::String s(L"old");
    s.set_int(c.value);
    EXPECT_EQ(text(s), c.text);
    EXPECT_EQ(s.to_int(), c.value);
  }
}

TEST(String, LoadResourceLoadsEntriesOfAnyLengthWhole) {
  // The test program's string table holds entry 100 + n with n units.
  for (int n : {1, 5, 253, 254, 255, 256, 300, 509, 510, 511, 1000}) {
    zevo::String s(L"previous");
    s.load_resource(100 + n);
    ASSERT_EQ(s.length(), n) << "entry of " << n << " units";
    // Whole groups of ten come first, then the rest is x: for 253 units, 25 groups fill 0 to 249
    // and x fills 250 to 252.
    for (int i = 0; i + 10 <= n; i += 10)
      ASSERT_EQ(std::wstring(s.c_str() + i, 10), L"abcdefghi|");
    for (int i = n - n % 10; i < n; ++i)
      ASSERT_EQ(s.c_str()[i], L'x');
    EXPECT_EQ(s.c_str()[n], L'\0');
  }
  // An id without an entry must clear the earlier text, not leave it in place.
  zevo::String missing(L"previous");
  missing.load_resource(99);
  EXPECT_EQ(missing.length(), 0);
}

TEST(RawString, WritesStraightIntoAUniqueBuffer) {
  zevo::RawString raw;
  raw.set_text(L"shared");
  zevo::String other(raw);
  // Writes through the returned pointer bypass the class, so the buffer has to be unshared before
  // the pointer is handed out.
  wchar_t* area = raw.reserve_raw(32);
  EXPECT_FALSE(raw.shares_buffer_with(other));
  lstrcpyW(area, L"written directly");
  raw.fix_length();
  EXPECT_EQ(text(raw), L"written directly");
  raw.fix_length(7);
  EXPECT_EQ(text(raw), L"written");
  EXPECT_EQ(text(other), L"shared");
}

}  // namespace
