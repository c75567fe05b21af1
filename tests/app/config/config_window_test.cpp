// ConfigManager beside the program: the settings file and "type" folder of
// the default construction, and the window rectangle it remembers.
#include "app/config/config_manager.h"
#include "base/path.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using lumora::ConfigManager;

// The result keeps its trailing separator, so a file name can be appended directly.
std::wstring module_dir() {
  wchar_t self[MAX_PATH + 1];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe(self, n);
  return exe.substr(0, exe.find_last_of(L"\\/") + 1);
}

TEST(ConfigBesideTheProgram, TheSettingsFileIsTheProgramsStemDotIni) {
  const std::wstring expected = module_dir() + L"config_win_tests.ini";
  // The test deletes this file at the end, so it must not start with one it did not create.
  if (GetFileAttributesW(expected.c_str()) != INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "a settings file of another run is there";
  {
    ConfigManager cfg;
    EXPECT_EQ(expected, cfg.ini().file_name().c_str());
    EXPECT_EQ(module_dir(), cfg.program_dir().c_str());
    // The fourteen types of the default file and the built-in one.
    EXPECT_EQ(15, cfg.doctype_count());
    EXPECT_GT(cfg.doctype_at(0)->name.length(), 0);
  }
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(expected.c_str()));
  DeleteFileW(expected.c_str());
}

TEST(ConfigWindow, TheNormalRectangleOrMaximized) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring dir =
      std::wstring(temp) + L"lumora-config-window-" + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  const std::wstring ini = dir + L"\\lumora.ini";
  {
    ConfigManager cfg(ini.c_str(), dir.c_str());
    HWND wnd = CreateWindowExW(0, L"STATIC", L"config", WS_OVERLAPPEDWINDOW, 40, 50, 300, 200,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(wnd);
    ShowWindow(wnd, SW_SHOWNORMAL);
    RECT rect;
    GetWindowRect(wnd, &rect);
    // Set to the wrong value first, so the check below proves that remember_wnd clears the flag.
    cfg.wnd_max = true;
    cfg.remember_wnd(wnd);
    EXPECT_FALSE(cfg.wnd_max);
    EXPECT_EQ(rect.left, cfg.wnd_x);
    EXPECT_EQ(rect.top, cfg.wnd_y);
    EXPECT_EQ(rect.right - rect.left, cfg.wnd_w);
    EXPECT_EQ(rect.bottom - rect.top, cfg.wnd_h);
    // rect still holds the rectangle from before maximizing. Storing the maximized one would leave
    // the window nothing to return to when restored.
    ShowWindow(wnd, SW_SHOWMAXIMIZED);
    cfg.remember_wnd(wnd);
    EXPECT_TRUE(cfg.wnd_max);
    EXPECT_EQ(rect.left, cfg.wnd_x);  // the normal rectangle kept
    EXPECT_EQ(rect.right - rect.left, cfg.wnd_w);
    DestroyWindow(wnd);
  }
  // The manager writes its file when it is destroyed, so deleting comes after the inner block, and
  // the file goes first because only an empty directory can be removed.
  DeleteFileW(ini.c_str());
  RemoveDirectoryW(dir.c_str());
}

}  // namespace
