// The input method's result string: error codes from either call of
// ImmGetCompositionStringW give no result, never a negative count.
#include "base/win/ime_manager.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

// What the fake ImmGetCompositionStringW reports: the size asked for first,
// then what the copy reports (and copies, up to the room given).
LONG g_size;
LONG g_copied;
constexpr wchar_t kText[] = L"\u65e5\u672c\u8a9eabc";

LONG WINAPI fake_get(HIMC, DWORD index, void* buffer, DWORD bytes) {
  if (index != GCS_RESULTSTR) return IMM_ERROR_GENERAL;
  if (!buffer) return g_size;
  if (g_copied > 0) {
    DWORD n = static_cast<DWORD>(g_copied) < bytes ? static_cast<DWORD>(g_copied) : bytes;
    std::memcpy(buffer, kText, n);
  }
  return g_copied;
}

TEST(IMEManager, ResultStringOrNothingForEveryReportedSize) {
  struct Case {
    LONG size, copied;
    const wchar_t* expected;  // null: no result
  } cases[] = {
      {IMM_ERROR_NODATA, 0, nullptr},
      {IMM_ERROR_GENERAL, 0, nullptr},
      {0, 0, nullptr},
      {1, 1, nullptr},  // less than one unit
      {12, 12, L"\u65e5\u672c\u8a9eabc"},
      {12, IMM_ERROR_GENERAL, nullptr},  // the copy fails
      {12, 6, L"\u65e5\u672c\u8a9e"},    // the copy reports less
      {6, 12, L"\u65e5\u672c\u8a9e"},    // ... or more than there was room for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " then " << c.copied);
    g_size = c.size;
    g_copied = c.copied;
    int count = -7;
    wchar_t* result = zevo::read_composition_result(nullptr, &fake_get, &count);
    if (!c.expected) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(count, 0);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(std::wstring(result, count), c.expected);
      EXPECT_EQ(result[count], L'\0');
    }
    delete[] result;
  }
}

TEST(IMEManager, AWindowWithoutACompositionHasNoResult) {
  HWND wnd = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  zevo::IMEManager ime;
  int count = -7;
  EXPECT_EQ(ime.get_result(wnd, &count), nullptr);
  EXPECT_EQ(count, 0);
  DestroyWindow(wnd);
}

}  // namespace
