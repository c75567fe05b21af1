// The input method's result string: error codes from either call of
// ImmGetCompositionStringW give no result, never a negative count. And the
// owner of a window's input-method context: one release for each context
// got, to the window it came from.
#include "base/win/ime_manager.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    std::unique_ptr<wchar_t[]> result = zevo::read_composition_result(nullptr, &fake_get, &count);
    if (!c.expected) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(count, 0);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(std::wstring(result.get(), count), c.expected);
      EXPECT_EQ(result[count], L'\0');
    }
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

// The contexts the fake ImmGetContext hands out, one per window, and the
// releases the fake ImmReleaseContext saw.
HWND g_window_with_context;
const HIMC kContext = reinterpret_cast<HIMC>(0x5a5a0);
struct Release {
  HWND wnd;
  HIMC context;
};
std::vector<Release> g_releases;

HIMC WINAPI fake_get_context(HWND wnd) {
  return wnd && wnd == g_window_with_context ? kContext : nullptr;
}
BOOL WINAPI fake_release_context(HWND wnd, HIMC context) {
  g_releases.push_back({wnd, context});
  return TRUE;
}

TEST(IMEManager, AContextIsReleasedOnceToItsWindow) {
  HWND wnd = reinterpret_cast<HWND>(0x1230);
  g_window_with_context = wnd;
  g_releases.clear();
  for (int i = 0; i < 3; ++i) {
    zevo::AutoReleaseImmContext context(wnd, &fake_get_context, &fake_release_context);
    EXPECT_EQ(context.get(), kContext);
    EXPECT_EQ(g_releases.size(), static_cast<size_t>(i));  // not before the end
  }
  ASSERT_EQ(g_releases.size(), 3u);
  for (const Release& r : g_releases) {
    EXPECT_EQ(r.wnd, wnd);
    EXPECT_EQ(r.context, kContext);
  }

  // A window without a context, and no window: nothing to release.
  g_releases.clear();
  {
    zevo::AutoReleaseImmContext other(reinterpret_cast<HWND>(0x4560), &fake_get_context,
                                      &fake_release_context);
    zevo::AutoReleaseImmContext none(nullptr, &fake_get_context, &fake_release_context);
    EXPECT_EQ(other.get(), nullptr);
    EXPECT_EQ(none.get(), nullptr);
  }
  EXPECT_TRUE(g_releases.empty());
}

// The system's: the window's own context, the one ImmGetContext gives.
TEST(IMEManager, TheSystemContextIsTheWindows) {
  HWND wnd = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  HIMC expected = ImmGetContext(wnd);
  ImmReleaseContext(wnd, expected);
  {
    zevo::AutoReleaseImmContext context(wnd);
    EXPECT_EQ(context.get(), expected);
  }
  zevo::AutoReleaseImmContext none(nullptr);
  EXPECT_EQ(none.get(), nullptr);
  DestroyWindow(wnd);
}

}  // namespace
