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
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using lumora_test::folder_entries;

using lumora_test::TempDir;

constexpr DWORD kLiveness = 30000;  // must happen at all
constexpr DWORD kKilled = 9;        // the exit code the test gives the helper
// A save of the two texts takes about 1.8 ms under Wine, most of it in the
// close (the flush and the replace); the moment of a replace that removes the
// old file before it renames the new one is about 0.2 ms of it. Kills spread
// evenly over one save landed there about once in 10 (3 to 6 of 50 kills left
// no file, with ReplaceFileW), so 50 kills find it with a chance of about
// 99.5%. Most of a round is the start of the helper (100 to 140 ms under
// Wine): five helpers start side by side, each on a file of its own, which
// keeps the test under 3 s.
constexpr int kKills = 50;
constexpr int kSideBySide = 5;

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

// One save_loop process on one target, started at construction; killed by
// kill(), or at destruction if it is still running.
class Looper {
 public:
  Looper(const std::wstring& target, int serial)
      : closing_name_(L"Lumora_test_save_loop_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                      std::to_wstring(serial)),
        closing_(CreateEventW(nullptr, FALSE, FALSE, closing_name_.c_str())) {
    const std::wstring exe = helper_path();
    std::wstring command = L"\"" + exe + L"\" \"" + target + L"\" \"" + closing_name_ + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
      CloseHandle(pi.hThread);
      process_ = pi.hProcess;
    }
  }
  Looper(const Looper&) = delete;
  Looper& operator=(const Looper&) = delete;
  ~Looper() {
    if (process_) {
      TerminateProcess(process_, kKilled);
      WaitForSingleObject(process_, kLiveness);
      CloseHandle(process_);
    }
    CloseHandle(closing_);
  }

  // Learns how long one save takes from the starts of two closes, and kills
  // the helper that long times at (0 to 1) after the start of the next
  // close. False when it did not run that long (it failed to start, or a
  // save of its own failed).
  bool kill(double at) {
    if (!process_) return false;
    HANDLE either[] = {closing_, process_};
    int64_t starts[3] = {};
    int seen = 0;
    while (seen < 3 && WaitForMultipleObjects(2, either, FALSE, kLiveness) == WAIT_OBJECT_0)
      starts[seen++] = now();
    if (seen == 3) {
      const int64_t kill_at = starts[2] + static_cast<int64_t>(at * (starts[1] - starts[0]));
      while (now() < kill_at) {
      }
      TerminateProcess(process_, kKilled);
    }
    // Ended for good: the system has closed every handle it held.
    if (WaitForSingleObject(process_, kLiveness) != WAIT_OBJECT_0)
      TerminateProcess(process_, kKilled);
    DWORD code = 0;
    const bool ran = GetExitCodeProcess(process_, &code) && code == kKilled;
    CloseHandle(process_);
    process_ = nullptr;
    return ran;
  }

 private:
  const std::wstring closing_name_;
  const HANDLE closing_;
  HANDLE process_ = nullptr;
};

TEST(SaveKill, TheFilesNameHoldsTheOldOrTheNewTextAfterAKillAtAnyMoment) {
  TempDir dir;
  const std::string texts[] = {lumora_test::save_loop_bytes(0), lumora_test::save_loop_bytes(1)};
  // A folder and a target for each helper of a batch.
  std::vector<std::wstring> folders, targets;
  for (int i = 0; i < kSideBySide; ++i) {
    const std::wstring folder = L"f" + std::to_wstring(i);
    ASSERT_TRUE(dir.make_dir(folder));
    ASSERT_TRUE(dir.write_file(folder + L"\\target.txt", texts[1]));
    folders.push_back(dir / folder);
    targets.push_back(dir / (folder + L"\\target.txt"));
  }

  std::mt19937 random(21);
  std::uniform_real_distribution<double> at(0, 1);
  int missing = 0, wrong = 0, leftovers = 0, kills_that_left_some = 0;
  for (int batch = 0; batch < kKills / kSideBySide; ++batch) {
    std::vector<std::unique_ptr<Looper>> loopers;
    for (int i = 0; i < kSideBySide; ++i)
      loopers.push_back(std::make_unique<Looper>(targets[i], i));
    for (int i = 0; i < kSideBySide; ++i) {
      ASSERT_TRUE(loopers[i]->kill(at(random))) << "batch " << batch << ", helper " << i;
      const std::string bytes = lumora_test::read_file_bytes(targets[i]);
      if (GetFileAttributesW(targets[i].c_str()) == INVALID_FILE_ATTRIBUTES) {
        ++missing;
        // Go on from a whole file.
        ASSERT_TRUE(dir.write_file(L"f" + std::to_wstring(i) + L"\\target.txt", texts[1]));
      } else if (bytes != texts[0] && bytes != texts[1]) {
        ++wrong;
        ASSERT_TRUE(dir.write_file(L"f" + std::to_wstring(i) + L"\\target.txt", texts[1]));
      }
      // What this kill left beside the file is gone at the next kill's first
      // save; at most one save's leftover is ever there.
      const int left = static_cast<int>(folder_entries(folders[i]).size()) - 1;
      leftovers = std::max(leftovers, left);
      if (left > 0) ++kills_that_left_some;
    }
  }
  EXPECT_EQ(missing, 0) << "kills that left no file under the target's name, of " << kKills;
  EXPECT_EQ(wrong, 0) << "kills that left neither text under the target's name, of " << kKills;
  EXPECT_LE(leftovers, 1);
  // Most kills come while a temporary file is there: the cleaning is tried.
  EXPECT_GT(kills_that_left_some, 0);

  // The next save removes what the last kill left.
  for (int i = 0; i < kSideBySide; ++i) {
    zevo::TextFileW writer(zevo::charset_ids::kCsLatin1, zevo::kLineEndCrLf);
    ASSERT_TRUE(writer.open(targets[i].c_str()));
    writer.write_line(L"done", 4, true);
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(lumora_test::read_file_bytes(targets[i]), "done");
    EXPECT_EQ(folder_entries(folders[i]), std::vector<std::wstring>{L"target.txt"});
  }
}

}  // namespace
