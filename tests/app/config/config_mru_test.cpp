// ConfigManager's recent files: moves to the top, removal, the bounds of
// get_mru, the refresh news sent only after the mutex is free, and two
// processes adding at the same moment.
#include "app/config/config_manager.h"
#include "tests/app/config/config_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using lumora::ConfigManager;
using lumora_test::ConfigFolder;

std::vector<std::wstring> entries(const ConfigManager& cfg) {
  std::vector<std::wstring> list;
  for (int i = 0; i < ConfigManager::kMruSlots && cfg.mru[i].length() > 0; ++i)
    list.push_back(cfg.mru[i].c_str());
  return list;
}

TEST(ConfigMru, AddingMovesToTheTopAndKeepsTwentyInTheFile) {
  ConfigFolder folder;
  auto cfg = folder.open();
  for (int i = 1; i <= 22; ++i)
    cfg->add_mru((L"C:\\f" + std::to_wstring(i)).c_str());
  EXPECT_EQ(L"C:\\f22", folder.user_value(L"MRU1"));
  EXPECT_EQ(L"C:\\f3", folder.user_value(L"MRU20"));  // f1 and f2 dropped out
  cfg->add_mru(L"C:\\f20");                           // third: to the top
  std::vector<std::wstring> list = entries(*cfg);
  ASSERT_EQ(20u, list.size());
  EXPECT_EQ((std::vector<std::wstring>{L"C:\\f20", L"C:\\f22", L"C:\\f21", L"C:\\f19"}),
            std::vector<std::wstring>(list.begin(), list.begin() + 4));
  EXPECT_EQ(L"C:\\f3", list.back());
  EXPECT_EQ(L"C:\\f21", folder.user_value(L"MRU3"));
}

TEST(ConfigMru, RemovingClosesTheGap) {
  ConfigFolder folder;
  auto cfg = folder.open();
  for (const wchar_t* p : {L"C:\\a", L"C:\\b", L"C:\\c"})
    cfg->add_mru(p);
  cfg->remove_mru(L"C:\\b");
  EXPECT_EQ((std::vector<std::wstring>{L"C:\\c", L"C:\\a"}), entries(*cfg));
  EXPECT_EQ(L"C:\\a", folder.user_value(L"MRU2"));
  EXPECT_EQ(L"", folder.user_value(L"MRU3"));
  cfg->remove_mru(L"C:\\B");  // exact names only: nothing changes
  EXPECT_EQ(2u, entries(*cfg).size());
}

TEST(ConfigMru, GetMruStaysWithinTheShownCount) {
  ConfigFolder folder;
  auto cfg = folder.open();
  for (const wchar_t* p : {L"C:\\a", L"C:\\b", L"C:\\c", L"C:\\d", L"C:\\e"})
    cfg->add_mru(p);
  EXPECT_STREQ(L"C:\\e", cfg->get_mru(0).c_str());
  EXPECT_STREQ(L"C:\\b", cfg->get_mru(3).c_str());
  for (int i : {-1, 4, 20, 1000})
    EXPECT_EQ(0, cfg->get_mru(i).length()) << i;
}

TEST(ConfigMru, ARefreshSeesAnotherWritersEntries) {
  ConfigFolder folder;
  auto one = folder.open();
  auto two = folder.open();
  one->add_mru(L"C:\\from-one");
  two->add_mru(L"C:\\from-two");  // reads the file first: one's entry stays
  one->refresh_mru();
  EXPECT_EQ((std::vector<std::wstring>{L"C:\\from-two", L"C:\\from-one"}), entries(*one));
}

struct Notice {
  int calls = 0;
  bool mutex_was_free = false;
};

// Whether another thread can take the recent-files mutex while this one
// waits. Other test programs running at the same time take the same named
// mutex for a few milliseconds, so the other thread waits up to 5 s for it:
// a mutex this thread still held would make it wait all of that and fail.
bool mutex_free_for_others() {
  bool free = false;
  std::thread other([&] {
    HANDLE h = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, ConfigManager::kMruMutexName);
    if (!h) {
      free = true;
      return;
    }
    DWORD r = WaitForSingleObject(h, 5000);
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
      free = true;
      ReleaseMutex(h);
    }
    CloseHandle(h);
  });
  other.join();
  return free;
}

void on_mru_changed(void* context) {
  Notice* notice = static_cast<Notice*>(context);
  ++notice->calls;
  notice->mutex_was_free = mutex_free_for_others();
}

TEST(ConfigMru, OthersAreToldOnlyAfterTheMutexIsReleased) {
  ConfigFolder folder;
  auto cfg = folder.open();
  Notice notice;
  cfg->set_mru_changed(on_mru_changed, &notice);
  cfg->add_mru(L"C:\\a");
  EXPECT_EQ(1, notice.calls);
  EXPECT_TRUE(notice.mutex_was_free);
  notice.mutex_was_free = false;
  cfg->remove_mru(L"C:\\a");
  EXPECT_EQ(2, notice.calls);
  EXPECT_TRUE(notice.mutex_was_free);
  cfg->remove_mru(L"C:\\absent");  // nothing changed, nobody told
  EXPECT_EQ(2, notice.calls);
}

std::wstring writer_exe() {
  wchar_t self[MAX_PATH + 1];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe(self, n);
  return exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"mru_writer.exe";
}

TEST(ConfigMru, TwoProcessesAddingAtTheSameMomentLoseNothing) {
  ConfigFolder folder;
  folder.open();  // the default file, written before the writers start
  const std::wstring event_name =
      L"Lumora_test_mru_start_" + std::to_wstring(GetCurrentProcessId());
  HANDLE start = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
  ASSERT_TRUE(start);
  const int kEach = 8;
  std::vector<HANDLE> processes;
  for (const wchar_t* prefix : {L"C:\\one\\f", L"C:\\two\\f"}) {
    const std::wstring exe = writer_exe();
    std::wstring command = L"\"" + exe + L"\" \"" + folder.settings_path() + L"\" \"" +
                           folder.dir.path() + L"\" \"" + prefix + L"\" " + std::to_wstring(kEach) +
                           L" " + event_name;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    processes.push_back(pi.hProcess);
  }
  SetEvent(start);
  for (HANDLE p : processes) {
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(p, 60000));
    DWORD code = 99;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(p);
  }
  CloseHandle(start);

  auto cfg = folder.open();
  cfg->refresh_mru();
  const std::vector<std::wstring> list = entries(*cfg);
  EXPECT_EQ(2u * kEach, list.size());
  for (const wchar_t* prefix : {L"C:\\one\\f", L"C:\\two\\f"}) {
    // Every entry of each writer is there, its later ones nearer the top.
    auto previous = list.begin();
    for (int i = kEach; i >= 1; --i) {
      auto at = std::find(list.begin(), list.end(), prefix + std::to_wstring(i));
      ASSERT_NE(list.end(), at) << prefix << i;
      EXPECT_TRUE(i == kEach || at > previous) << prefix << i;
      previous = at;
    }
  }
}

}  // namespace
