// Mutex: held across processes (with the helper program mutex_holder), in
// sequence and nested within one process, abandoned by a holder that ended,
// and names that cannot be created.
#include "base/mutex.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using lumora_test::TempDir;

constexpr DWORD kLiveness = 30000;  // must happen at all
constexpr DWORD kBlockedFor = 500;  // long enough for an unblocked helper to get through

std::wstring unique_name(const wchar_t* what) {
  static int serial = 0;
  return std::wstring(L"Lumora_test_") + what + L"_" + std::to_wstring(GetCurrentProcessId()) +
         L"_" + std::to_wstring(++serial);
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// True when another thread can take the mutex at once (it lets go again), or
// when no mutex of that name exists any more.
bool free_for_others(const std::wstring& name) {
  bool free = false;
  std::thread other([&] {
    HANDLE h = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
    if (!h) {
      free = true;
      return;
    }
    DWORD r = WaitForSingleObject(h, 0);
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
      free = true;
      ReleaseMutex(h);
    }
    CloseHandle(h);
  });
  other.join();
  return free;
}

// The helper process, started from this program's folder.
class Holder {
 public:
  Holder(const std::wstring& mutex_name, const std::wstring& marker, bool abandon)
      : waiting_(CreateEventW(nullptr, TRUE, FALSE, (mutex_name + L"_waiting").c_str())) {
    wchar_t self[MAX_PATH + 1];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe(self, n);
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"mutex_holder.exe";
    std::wstring command = L"\"" + exe + L"\" \"" + mutex_name + L"\" \"" + marker + L"\" \"" +
                           mutex_name + L"_waiting\"" + (abandon ? L" abandon" : L"");
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
      CloseHandle(pi.hThread);
      process_ = pi.hProcess;
    }
  }
  ~Holder() {
    if (process_) {
      if (WaitForSingleObject(process_, kLiveness) != WAIT_OBJECT_0) TerminateProcess(process_, 9);
      CloseHandle(process_);
    }
    CloseHandle(waiting_);
  }
  bool started() const { return process_ != nullptr; }
  // The helper is about to take the mutex.
  bool reached_the_mutex() const {
    return WaitForSingleObject(waiting_, kLiveness) == WAIT_OBJECT_0;
  }
  bool ends_within(DWORD ms) const { return WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }
  DWORD exit_code() const {
    DWORD code = 99;
    GetExitCodeProcess(process_, &code);
    return code;
  }

 private:
  HANDLE waiting_;
  HANDLE process_ = nullptr;
};

TEST(Mutex, SecondProcessWaitsUntilTheFirstLetsGo) {
  TempDir dir;
  const std::wstring name = unique_name(L"cross");
  const std::wstring marker = dir / L"held.mark";
  std::unique_ptr<zevo::Mutex> mine(new zevo::Mutex(name.c_str()));
  ASSERT_NE(mine->handle(), nullptr);

  Holder holder(name, marker, false);
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(holder.reached_the_mutex());
  EXPECT_FALSE(holder.ends_within(kBlockedFor));
  EXPECT_FALSE(exists(marker));  // not while this process holds it

  mine.reset();
  ASSERT_TRUE(holder.ends_within(kLiveness));
  EXPECT_EQ(holder.exit_code(), 0u);
  EXPECT_TRUE(exists(marker));
  EXPECT_TRUE(free_for_others(name));  // the helper let go as it ended
}

TEST(Mutex, HeldWhenTheLastHolderEndedWithoutLettingGo) {
  TempDir dir;
  const std::wstring name = unique_name(L"abandoned");
  const std::wstring marker = dir / L"held.mark";
  // An open handle keeps the mutex in existence after the helper's end.
  HANDLE keep = CreateMutexW(nullptr, FALSE, name.c_str());
  ASSERT_NE(keep, nullptr);
  {
    Holder holder(name, marker, true);
    ASSERT_TRUE(holder.started());
    ASSERT_TRUE(holder.ends_within(kLiveness));
    ASSERT_EQ(holder.exit_code(), 0u);
    ASSERT_TRUE(exists(marker));
  }
  {
    zevo::Mutex mutex(name.c_str());
    EXPECT_NE(mutex.handle(), nullptr);
    EXPECT_FALSE(free_for_others(name));
  }
  EXPECT_TRUE(free_for_others(name));
  CloseHandle(keep);
}

TEST(Mutex, InSequenceAndNestedInOneProcess) {
  const std::wstring name = unique_name(L"local");
  {
    zevo::Mutex first(name.c_str());
    ASSERT_NE(first.handle(), nullptr);
    EXPECT_FALSE(free_for_others(name));
  }
  EXPECT_TRUE(free_for_others(name));
  {
    zevo::Mutex second(name.c_str());
    ASSERT_NE(second.handle(), nullptr);
    EXPECT_FALSE(free_for_others(name));
    {
      zevo::Mutex nested(name.c_str());  // this thread holds it already: no wait
      EXPECT_NE(nested.handle(), nullptr);
    }
    EXPECT_FALSE(free_for_others(name));  // still held by the outer one
  }
  EXPECT_TRUE(free_for_others(name));
}

TEST(Mutex, NameThatCannotBeCreatedGivesNoHandle) {
  const std::wstring event_name = unique_name(L"event");
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
  ASSERT_NE(event, nullptr);
  const std::wstring names[] = {
      L"Lumora_no_such_folder\\mutex",  // the namespace has no such folder
      event_name,                       // taken by an object of another kind
  };
  for (const std::wstring& name : names) {
    zevo::Mutex mutex(name.c_str());  // and its destructor has nothing to release
    EXPECT_EQ(mutex.handle(), nullptr) << testing::PrintToString(name);
  }
  // The event that owns the name is untouched.
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

}  // namespace
