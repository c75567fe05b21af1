// The one process start of the program (grep, new windows): the command
// line reaches the started program whole, and a program that is not there
// gives false.
#include "base/app.h"
#include "base/string.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(ProcessStart, TheCommandLineRunsAndAMissingProgramSaysSo) {
  lumora_test::TempDir dir;
  const std::wstring marker = dir / L"started.txt";
  const std::wstring command = L"cmd.exe /c echo started> \"" + marker + L"\"";
  ASSERT_TRUE(zevo::start_process(zevo::String(command.c_str()), zevo::StartupInfoFrom::kDefaults));
  // The process runs on its own: 20 s at most for Wine to start it and for
  // the echo's bytes to follow the file.
  for (int i = 0; i < 200 && dir.read_file(L"started.txt") != "started\r\n"; ++i)
    Sleep(100);
  EXPECT_EQ("started\r\n", dir.read_file(L"started.txt"));

  const std::wstring missing = dir / L"no-such-program.exe";
  EXPECT_FALSE(
      zevo::start_process(zevo::String(missing.c_str()), zevo::StartupInfoFrom::kThisProcess));
}

}  // namespace
