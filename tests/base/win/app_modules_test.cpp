// The window layer's part of the process: the application object's platform
// modules, and the shell's special folders.
#include "base/app.h"
#include "base/win/shell_folder_win.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

TEST(App, InitModuleRecordsEachModuleOnce) {
  zevo::App& a = zevo::app();
  unsigned before = a.loaded_modules();
  a.init_module(zevo::App::kCom);
  a.init_module(zevo::App::kCom);
  EXPECT_EQ(a.loaded_modules(), before | zevo::App::kCom);
  a.init_module(zevo::App::kCommonControls);
  EXPECT_EQ(a.loaded_modules(), before | zevo::App::kCom | zevo::App::kCommonControls);
}

bool is_directory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ShellFolder, NamesTheFolderWithOrWithoutItsSeparator) {
  for (int csidl : {CSIDL_APPDATA, CSIDL_PERSONAL}) {
    const std::wstring with = zevo::shell_folder(csidl, true).c_str();
    const std::wstring without = zevo::shell_folder(csidl, false).c_str();
    EXPECT_TRUE(is_directory(with)) << csidl << ": " << testing::PrintToString(with);
    EXPECT_EQ(with, without + L"\\") << csidl;
  }
  // A folder the shell cannot name gives the empty text.
  EXPECT_EQ(zevo::shell_folder(0x7777, true).length(), 0);
}

}  // namespace
