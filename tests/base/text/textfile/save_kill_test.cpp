// A save killed at any moment: the helper program save_loop saves one file
// over and over, two texts in turn, and is ended by TerminateProcess at
// random moments spread evenly over one save. After each kill the file's name
// must hold one of the two texts whole (never nothing, never a part), and the
// next save of the file must clean up whatever the killed one left in the
// folder.
#include "base/text/charset_id.h"
#include "base/text/text_file_w.h"

#include "tests/base/text/textfile/save_loop_texts.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using lumora_test::TempDir;

constexpr DWORD kLiveness = 30000;  // must happen at all
constexpr DWORD kKilled = 9;        // the exit code the test gives the helper
// A save of the two texts takes about 1.8 ms under Wine, most of it in the
// close (the flush and the replace); the moment of a replace that removes the
// old file before it renames the new one is about 0.2 ms of it. Kills spread
// evenly over one save land there about once in 9; 50 rounds (100 to 140 ms
// each, most of it the start of the helper) find it with a chance of more
// than 99.6% and keep the test within a few seconds.
constexpr int kKills = 50;

std::wstring helper_path() {
  wchar_t self[MAX_PATH + 1];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe(self, n);
  return exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"save_loop.exe";
}

int64_t now() {
  LARGE_INTEGER ticks;
  QueryPerformanceCounter(&ticks);
  return ticks.QuadPart;
}

// Starts save_loop on target, learns how long one of its saves takes from the
// starts of two closes, and kills it that long times at (0 to 1) after the
// start of the next close. False when it did not run that long (it failed to
// start, or a save of its own failed).
bool kill_while_saving(const std::wstring& target, double at) {
  const std::wstring closing_name =
      L"Lumora_test_save_loop_" + std::to_wstring(GetCurrentProcessId());
  HANDLE closing = CreateEventW(nullptr, FALSE, FALSE, closing_name.c_str());
  const std::wstring exe = helper_path();
  std::wstring command = L"\"" + exe + L"\" \"" + target + L"\" \"" + closing_name + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  bool ran = false;
  if (CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                     &pi)) {
    CloseHandle(pi.hThread);
    HANDLE either[] = {closing, pi.hProcess};
    int64_t starts[3] = {};
    int seen = 0;
    while (seen < 3 && WaitForMultipleObjects(2, either, FALSE, kLiveness) == WAIT_OBJECT_0)
      starts[seen++] = now();
    if (seen == 3) {
      const int64_t kill_at = starts[2] + static_cast<int64_t>(at * (starts[1] - starts[0]));
      while (now() < kill_at) {
      }
      TerminateProcess(pi.hProcess, kKilled);
    }
    // Ended for good: the system has closed every handle it held.
    if (WaitForSingleObject(pi.hProcess, kLiveness) != WAIT_OBJECT_0)
      TerminateProcess(pi.hProcess, kKilled);
    DWORD code = 0;
    ran = GetExitCodeProcess(pi.hProcess, &code) && code == kKilled;
    CloseHandle(pi.hProcess);
  }
  CloseHandle(closing);
  return ran;
}

std::vector<std::wstring> folder_entries(const TempDir& dir) {
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW record;
  HANDLE search = FindFirstFileW((dir / L"*").c_str(), &record);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    std::wstring name = record.cFileName;
    if (name != L"." && name != L"..") found.push_back(name);
  } while (FindNextFileW(search, &record));
  FindClose(search);
  std::sort(found.begin(), found.end());
  return found;
}

TEST(SaveKill, TheFilesNameHoldsTheOldOrTheNewTextAfterAKillAtAnyMoment) {
  TempDir dir;
  const std::wstring target = dir / L"target.txt";
  const std::string texts[] = {lumora_test::save_loop_bytes(0), lumora_test::save_loop_bytes(1)};
  ASSERT_TRUE(dir.write_file(L"target.txt", texts[1]));

  std::mt19937 random(21);
  std::uniform_real_distribution<double> at(0, 1);
  int missing = 0, wrong = 0, leftovers = 0, kills_that_left_some = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    ASSERT_TRUE(kill_while_saving(target, at(random))) << "kill " << kill;
    const std::string bytes = dir.read_file(L"target.txt");
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
      ++missing;
      ASSERT_TRUE(dir.write_file(L"target.txt", texts[1]));  // go on from a whole file
    } else if (bytes != texts[0] && bytes != texts[1]) {
      ++wrong;
      ASSERT_TRUE(dir.write_file(L"target.txt", texts[1]));
    }
    // What this kill left beside the file is gone at the next kill's first
    // save; at most one save's leftover is ever there.
    const int left = static_cast<int>(folder_entries(dir).size()) - 1;
    leftovers = std::max(leftovers, left);
    if (left > 0) ++kills_that_left_some;
  }
  EXPECT_EQ(missing, 0) << "kills that left no file under the target's name, of " << kKills;
  EXPECT_EQ(wrong, 0) << "kills that left neither text under the target's name, of " << kKills;
  EXPECT_LE(leftovers, 1);
  // Most kills come while a temporary file is there: the cleaning is tried.
  EXPECT_GT(kills_that_left_some, 0);

  // The next save removes what the last kill left.
  zevo::TextFileW writer(zevo::charset_ids::kCsLatin1, zevo::kLineEndCrLf);
  ASSERT_TRUE(writer.open(target.c_str()));
  writer.write_line(L"done", 4, true);
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(dir.read_file(L"target.txt"), "done");
  EXPECT_EQ(folder_entries(dir), std::vector<std::wstring>{L"target.txt"});
}

}  // namespace
