// Where the settings file goes: the choice over a table of answers, the
// system's answers on places that can and cannot be written, and a program
// run from a folder that cannot be written (made so by the file system's
// immutable flag: the tests run as root, which the permission bits do not
// stop, and Wine does not refuse a folder for its read-only attribute).
#include "app/config/settings_place.h"

#include "app/config/config_manager.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using lumora::PlaceProbe;
using lumora::SettingsPlace;
using lumora_test::TempDir;

std::wstring text(const zevo::String& s) {
  return std::wstring(s.c_str(), static_cast<size_t>(s.length()));
}

// Answers for the file beside the program and its folder; everything else
// does not exist and cannot be written.
class TableProbe : public PlaceProbe {
 public:
  TableProbe(std::wstring beside, std::wstring folder, bool exists, bool file_ok, bool folder_ok)
      : beside_(std::move(beside)),
        folder_(std::move(folder)),
        exists_(exists),
        file_ok_(file_ok),
        folder_ok_(folder_ok) {}
  bool exists(const wchar_t* path) const override { return exists_ && beside_ == path; }
  bool file_writable(const wchar_t* path) const override {
    return exists_ && file_ok_ && beside_ == path;
  }
  bool folder_writable(const wchar_t* folder) const override {
    return folder_ok_ && folder_ == folder;
  }

 private:
  std::wstring beside_, folder_;
  bool exists_, file_ok_, folder_ok_;
};

TEST(SettingsPlace, EachCaseOfTheChoice) {
  const wchar_t kDir[] = L"C:\\Program Files\\Lumora";
  const wchar_t kBeside[] = L"C:\\Program Files\\Lumora\\Lumora.ini";
  const wchar_t kUser[] = L"C:\\Users\\u\\AppData\\Roaming";
  const wchar_t kPerUser[] = L"C:\\Users\\u\\AppData\\Roaming\\Lumora\\Lumora.ini";
  struct Case {
    const char* what;
    bool exists, file_writable, folder_writable;
    const wchar_t* user_dir;
    const wchar_t* file;
    const wchar_t* seed;
  };
  const Case cases[] = {
      {"portable: a writable file beside", true, true, true, kUser, kBeside, L""},
      {"a writable file beside, the folder not", true, true, false, kUser, kBeside, L""},
      {"read-only defaults, the folder writable", true, false, true, kUser, kPerUser, kBeside},
      {"Program Files with read-only defaults", true, false, false, kUser, kPerUser, kBeside},
      {"Program Files, no file", false, false, false, kUser, kPerUser, L""},
      {"a first run where it may write", false, false, true, kUser, kBeside, L""},
      {"Program Files, no user folder", false, false, false, L"", kBeside, L""},
      {"read-only defaults, no user folder", true, false, false, nullptr, kBeside, L""},
  };
  for (const Case& c : cases) {
    const TableProbe probe(kBeside, kDir, c.exists, c.file_writable, c.folder_writable);
    const SettingsPlace place = lumora::settings_place(kDir, L"Lumora", c.user_dir, probe);
    EXPECT_EQ(text(place.file), c.file) << c.what;
    EXPECT_EQ(text(place.seed), c.seed) << c.what;
    EXPECT_EQ(place.per_user, std::wstring(c.file) == kPerUser) << c.what;
  }
}

TEST(SettingsPlace, NamesFollowTheProgramsStemWithOrWithoutSeparators) {
  const TableProbe probe(L"", L"", false, false, false);
  SettingsPlace place = lumora::settings_place(L"D:\\tools\\", L"lm", L"E:\\roam\\", probe);
  EXPECT_EQ(text(place.file), L"E:\\roam\\Lumora\\lm.ini");
  place = lumora::settings_place(L"D:\\tools", L"lm", L"", probe);
  EXPECT_EQ(text(place.file), L"D:\\tools\\lm.ini");
}

size_t entries(const TempDir& dir) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((dir / L"*").c_str(), &found);
  size_t n = 0;
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (found.cFileName[0] != L'.') ++n;
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return n;
}

TEST(SettingsPlace, TheSystemsAnswers) {
  const PlaceProbe& probe = lumora::real_place_probe();
  TempDir dir;
  ASSERT_TRUE(dir.write_file(L"plain.ini", "[A]\r\n"));
  ASSERT_TRUE(dir.write_file(L"frozen.ini", "[A]\r\n"));
  ASSERT_TRUE(SetFileAttributesW((dir / L"frozen.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(probe.folder_writable(dir.path().c_str()));
  EXPECT_TRUE(probe.exists((dir / L"plain.ini").c_str()));
  EXPECT_TRUE(probe.file_writable((dir / L"plain.ini").c_str()));
  EXPECT_TRUE(probe.exists((dir / L"frozen.ini").c_str()));
  EXPECT_FALSE(probe.file_writable((dir / L"frozen.ini").c_str()));
  EXPECT_FALSE(probe.exists((dir / L"missing.ini").c_str()));
  EXPECT_FALSE(probe.file_writable((dir / L"missing.ini").c_str()));
  EXPECT_FALSE(probe.file_writable(dir.path().c_str()));  // a folder is no settings file
  // A folder whose name is a file's: nothing can be made in it.
  EXPECT_FALSE(probe.folder_writable((dir / L"plain.ini").c_str()));
  EXPECT_FALSE(probe.folder_writable((dir / L"missing").c_str()));
  EXPECT_EQ(entries(dir), 2u);  // the probe left nothing behind
  SetFileAttributesW((dir / L"frozen.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A folder of a test made immutable (nothing can be made, renamed or removed
// in it, even by root) while this lives, through chattr, which Wine runs as
// the Unix program it is. Wine gives no handle to wait on for such a
// process, so the flag is awaited by probing the folder (for at most 10 s).
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const std::wstring& folder)
      : folder_(folder), unix_path_(unix_path(folder)) {
    if (!unix_path_.empty()) made_ = set(L"+i", false);
  }
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  ~ImmutableFolder() {
    if (made_) set(L"-i", true);
  }
  // The folder cannot be written now.
  bool made() const { return made_; }

 private:
  static std::wstring unix_path(const std::wstring& folder) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto to_unix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!to_unix) return std::wstring();
    char* name = to_unix(folder.c_str());
    if (!name) return std::wstring();
    std::wstring path(name, name + lstrlenA(name));  // the test folders' names are ASCII
    HeapFree(GetProcessHeap(), 0, name);
    return path;
  }
  // Runs chattr with flag and waits until the folder's writability is as
  // wanted; false when it never is.
  bool set(const wchar_t* flag, bool writable) const {
    std::wstring command =
        L"Z:\\usr\\bin\\chattr " + std::wstring(flag) + L" \"" + unix_path_ + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const lumora::PlaceProbe& probe = lumora::real_place_probe();
    for (int i = 0; i < 200; ++i) {
      if (probe.folder_writable(folder_.c_str()) == writable) return true;
      Sleep(50);
    }
    return false;
  }

  std::wstring folder_;
  std::wstring unix_path_;
  bool made_ = false;
};

std::wstring own_folder() {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring exe(self, n);
  return exe.substr(0, exe.find_last_of(L"\\/") + 1);
}

std::wstring user_section() {
  wchar_t name[256];
  DWORD size = 256;
  return GetUserNameW(name, &size) && name[0] ? name : L"Default";
}

std::wstring value(const std::wstring& file, const std::wstring& section, const wchar_t* key) {
  wchar_t buffer[1024];
  GetPrivateProfileStringW(section.c_str(), key, L"", buffer, 1024, file.c_str());
  return buffer;
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// APPDATA pointed elsewhere while this lives; a started program inherits it.
class UserFolder {
 public:
  explicit UserFolder(const std::wstring& folder) {
    wchar_t old[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", old, MAX_PATH);
    had_ = n > 0 && n < MAX_PATH;
    if (had_) old_.assign(old, n);
    SetEnvironmentVariableW(L"APPDATA", folder.c_str());
  }
  UserFolder(const UserFolder&) = delete;
  UserFolder& operator=(const UserFolder&) = delete;
  ~UserFolder() { SetEnvironmentVariableW(L"APPDATA", had_ ? old_.c_str() : nullptr); }

 private:
  std::wstring old_;
  bool had_ = false;
};

// Runs place_writer from its folder with path; its exit code, or -1.
int run_writer(const std::wstring& exe, const std::wstring& path) {
  std::wstring command = L"\"" + exe + L"\" \"" + path + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// An administrator's defaults: one document type of their own.
const char kDefaults[] = "[DocType]\r\n1=Admin\r\n\r\n[Admin]\r\nPattern=.*\\.adm$\r\n";

TEST(SettingsPlace, AProgramInAFolderThatCannotBeWritten) {
  struct Case {
    const char* what;
    bool immutable;
    bool beside;            // a settings file beside the program before the run
    bool beside_read_only;  // ... with the read-only attribute
    bool per_user;          // where the settings must land
  };
  const Case cases[] = {
      {"a portable first run", false, false, false, false},
      {"Program Files, a first run", true, false, false, true},
      {"Program Files with read-only defaults", true, true, true, true},
      {"a writable settings file in Program Files", true, true, false, false},
      {"read-only defaults in a writable folder", false, true, true, true},
  };
  const std::wstring source = own_folder() + L"place_writer.exe";
  ASSERT_TRUE(exists(source));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_TRUE(dir.make_dir(L"program"));
    ASSERT_TRUE(dir.make_dir(L"roaming"));
    const std::wstring exe = dir / L"program\\place_writer.exe";
    const std::wstring beside = dir / L"program\\place_writer.ini";
    const std::wstring per_user = dir / L"roaming\\Lumora\\place_writer.ini";
    ASSERT_TRUE(CopyFileW(source.c_str(), exe.c_str(), FALSE));
    if (c.beside) {
      ASSERT_TRUE(dir.write_file(L"program\\place_writer.ini", kDefaults));
    }
    if (c.beside_read_only) {
      ASSERT_TRUE(SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    const UserFolder user(dir / L"roaming");
    const std::wstring opened = L"C:\\docs\\" + std::to_wstring(&c - cases) + L".txt";
    {
      std::unique_ptr<ImmutableFolder> frozen;
      if (c.immutable) {
        frozen = std::make_unique<ImmutableFolder>(dir / L"program");
        if (!frozen->made())
          GTEST_SKIP() << "no immutable folder here (chattr +i needs root on a file system "
                          "that keeps the flag)";
      }
      EXPECT_EQ(run_writer(exe, opened), 0);
    }
    const std::wstring& settings = c.per_user ? per_user : beside;
    EXPECT_EQ(value(settings, user_section(), L"MRU1"), opened);
    if (c.per_user) {
      // Nothing made beside the program, and read-only defaults untouched.
      EXPECT_EQ(exists(beside), c.beside);
      if (c.beside) {
        EXPECT_EQ(dir.read_file(L"program\\place_writer.ini"), kDefaults);
      }
    } else {
      EXPECT_FALSE(exists(per_user));
    }
    // The defaults are the per-user file's starting point.
    if (c.beside) {
      EXPECT_EQ(value(settings, L"DocType", L"1"), L"Admin");
    }
    SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(SettingsPlace, NeitherPlaceWritableIsToldAndTheProgramGoesOn) {
  const std::wstring source = own_folder() + L"place_writer.exe";
  TempDir dir;
  ASSERT_TRUE(dir.make_dir(L"program"));
  // The user's folder is a file: no "Lumora" folder can be made in it.
  ASSERT_TRUE(dir.write_file(L"roaming", "not a folder"));
  const std::wstring exe = dir / L"program\\place_writer.exe";
  ASSERT_TRUE(CopyFileW(source.c_str(), exe.c_str(), FALSE));
  const UserFolder user(dir / L"roaming");
  ImmutableFolder frozen(dir / L"program");
  if (!frozen.made()) GTEST_SKIP() << "no immutable folder here";
  EXPECT_EQ(run_writer(exe, L"C:\\docs\\a.txt"), 1);  // told, and ended normally
  EXPECT_FALSE(exists(dir / L"program\\place_writer.ini"));
}

TEST(SettingsPlace, AFailedWriteIsToldOnceWithTheFilesName) {
  TempDir dir;
  ASSERT_TRUE(dir.make_dir(L"type"));
  const std::wstring settings = dir / L"frozen.ini";
  ASSERT_TRUE(dir.write_file(L"frozen.ini", "[DocType]\r\n1=Mine\r\n"));
  ASSERT_TRUE(SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_READONLY));
  static std::wstring told;
  static int times = 0;
  told.clear();
  times = 0;
  {
    lumora::ConfigManager cfg(settings.c_str(), dir.path().c_str());
    cfg.set_write_failed([](const wchar_t* name) {
      told = name;
      ++times;
    });
    EXPECT_EQ(cfg.doctype_count(), 2);  // read as ever
    cfg.add_mru(L"C:\\docs\\a.txt");
    EXPECT_FALSE(cfg.save_ini());
    EXPECT_FALSE(cfg.save_ini());
    EXPECT_EQ(text(cfg.get_mru(0)), L"C:\\docs\\a.txt");  // kept in memory
  }
  EXPECT_EQ(times, 1);
  EXPECT_EQ(told, settings);
  SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(dir.read_file(L"frozen.ini"), "[DocType]\r\n1=Mine\r\n");
}

}  // namespace
