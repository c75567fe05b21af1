// Two measures of the configuration:
//  - choosing the document type of a path over the fourteen types of a first
//    run's settings file: each pattern is compiled at its first use and kept,
//    so a call costs the matches tried and the chosen type's layout read;
//  - start-up and close over settings files of 100, 1,000 and 10,000
//    document types (each with its pattern, keyword file and layout): the
//    construction that reads the file, the Document Type menu filled from
//    the list (which the program does only as the menu opens) and its check
//    mark moved (as each file opened moves it), the type of a path that no
//    pattern matches chosen the first time (every pattern compiled; with the
//    working set's growth, the memory they hold) and again (for the next
//    file opened), one setting read on its own (the search options are: the
//    whole file read for it), and the destruction that writes the file back.
//    Each is the median of RUNS runs, each run over a freshly written file.
//
//   config_bench [THOUSANDS [RUNS [MOST_TYPES]]]
//     THOUSANDS   thousands of calls per path (default 5)
//     RUNS        runs per type count (default 3)
//     MOST_TYPES  the largest type count measured (default 10000)
//
// And the whole program over the same settings files, 0 (an empty list:
// what the process costs to start under Wine) to 10,000 types:
//
//   config_bench --program LUMORA_EXE [RUNS]
//
// copies the program into a temporary folder with the settings file beside
// it, then for each run writes the file afresh, starts the program (with no
// file, and with a file that no type's pattern matches, so that every
// pattern is tried), takes the time until its window is shown and answers
// a message (the window made, the file loaded, the message loop reached),
// then closes the window (WM_CLOSE) and takes the time until the
// process has ended (the settings written back). Medians of RUNS (default 3).
// Needs a display.
//
// The settings file and an empty "type" folder live in a temporary folder,
// so the layout each choice loads is the first type's, read from no file.
#include "bench/bench_clock.h"
#include "bench/bench_file.h"
#include "app/config/config_manager.h"
#include "base/app.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Probe {
  const wchar_t* what;
  const wchar_t* path;
};

// From the first type of the list to none at all.
const Probe kProbes[] = {
    {L"C/C++ (1st)", L"C:\\work\\lumora\\app\\config\\config_manager.cpp"},
    {L"HTML (5th)", L"C:\\work\\site\\index.html"},
    {L"INI (13th)", L"C:\\work\\lumora\\lumora.ini"},
    {L"none (all 14)", L"C:\\work\\notes\\readme.txt"},
};

constexpr int kTypeCounts[] = {100, 1000, 10000};
constexpr UINT kFirstMenuId = 40300;

std::wstring make_folder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring dir =
      std::wstring(temp) + L"lumora-config-bench-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  CreateDirectoryW((dir + L"\\type").c_str(), nullptr);
  return dir;
}

// A settings file as a user with many types would have: the "DocType" list
// first, then one section per type, and the user's own settings section.
std::string settings_text(int types) {
  std::string text = "[DocType]\r\n";
  for (int i = 1; i <= types; ++i)
    text += std::to_string(i) + "=Type" + std::to_string(i) + "\r\n";
  text += "\r\n";
  for (int i = 1; i <= types; ++i) {
    const std::string n = std::to_string(i);
    text += "[Type" + n + "]\r\nPattern=.*\\.ext" + n + "$\r\nKeyword=type" + n +
            ".kwd\r\nLayout=program.lay\r\n\r\n";
  }
  char user[256];
  DWORD size = sizeof user;
  text += "[" + std::string(GetUserNameA(user, &size) && user[0] ? user : "Default") +
          "]\r\nMRU=4\r\nStatusBar=1\r\n";
  return text;
}

struct Times {
  double start = 0;
  double menu = 0;
  double check = 0;  // the check mark moved in the filled menu
  double close = 0;
  double one_key = 0;      // one value read outside a batch: the whole file read
  double first_type = 0;   // the type of a path, every pattern compiled
  double next_type = 0;    // the same again
  double patterns_mb = 0;  // the working set's growth while they are compiled
};

// Wine's PrivateUsage stays put while the heap grows; the working set moves.
double working_set_mb() {
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  return counters.WorkingSetSize / 1048576.0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Start-up, menu and close of one run; false when the list read is not the
// one written.
bool time_run(const std::wstring& ini, const std::wstring& dir, int types, Times& times) {
  if (!write_file(ini, settings_text(types))) return false;
  const double t0 = now_seconds();
  auto cfg = std::make_unique<lumora::ConfigManager>(ini.c_str(), dir.c_str());
  const double t1 = now_seconds();
  HMENU menu = CreatePopupMenu();
  cfg->set_up_doctype_menu(menu, kFirstMenuId);
  const double t2 = now_seconds();
  const bool whole = cfg->doctype_count() == types + 1 && GetMenuItemCount(menu) == types + 1;
  // The mark moved in the filled menu, as each file opened moves it.
  const double c0 = now_seconds();
  cfg->check_doctype_menu(menu, types / 2);
  times.check = now_seconds() - c0;
  const bool checked =
      (GetMenuState(menu, static_cast<UINT>(types / 2), MF_BYPOSITION) & MF_CHECKED) != 0;
  DestroyMenu(menu);
  const double t3 = now_seconds();
  const bool status_bar = cfg->settings().get_bool(L"StatusBar", false);
  const double t4 = now_seconds();
  const double mb = working_set_mb();
  const bool none = cfg->set_doctype_by_filename(L"C:\\notes.none") == 0;
  const double t5 = now_seconds();
  times.patterns_mb = working_set_mb() - mb;
  cfg->set_doctype_by_filename(L"C:\\notes.none");
  const double t6 = now_seconds();
  cfg.reset();
  const double t7 = now_seconds();
  times.first_type = t5 - t4;
  times.next_type = t6 - t5;
  times.start = t1 - t0;
  times.menu = t2 - t1;
  times.one_key = t4 - t3;
  times.close = t7 - t6;
  return whole && checked && status_bar && none;
}

bool bench_type_counts(const std::wstring& ini, const std::wstring& dir, int runs, int most) {
  std::printf(
      "\nstart-up (read the file), Document Type menu, close (write the file); median of "
      "%d\n",
      runs);
  std::printf("%8s %12s %12s %12s %12s %12s %12s %12s %12s\n", "types", "start-up s", "menu s",
              "check s", "close s", "one key s", "1st type s", "next type s", "patterns MB");
  bool ok = true;
  for (int types : kTypeCounts) {
    if (types > most) break;
    std::vector<double> start, menu, check, close, one_key, first_type, next_type, patterns_mb;
    for (int r = 0; r < runs; ++r) {
      Times times;
      if (!time_run(ini, dir, types, times)) ok = false;
      start.push_back(times.start);
      menu.push_back(times.menu);
      check.push_back(times.check);
      close.push_back(times.close);
      one_key.push_back(times.one_key);
      first_type.push_back(times.first_type);
      next_type.push_back(times.next_type);
      patterns_mb.push_back(times.patterns_mb);
    }
    std::printf("%8d %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.1f\n", types,
                median(start), median(menu), median(check), median(close), median(one_key),
                median(first_type), median(next_type), median(patterns_mb));
  }
  return ok;
}

// The program's top-level window: the visible one its process owns.
struct FindWindowOf {
  DWORD process;
  HWND found;
};

BOOL CALLBACK find_window_of(HWND wnd, LPARAM lp) {
  auto* find = reinterpret_cast<FindWindowOf*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(wnd, &owner);
  if (owner != find->process || !IsWindowVisible(wnd)) return TRUE;
  find->found = wnd;
  return FALSE;
}

// One start and close of the program at exe (with file, when not empty);
// false when it did not start, become idle or end.
bool time_program(const std::wstring& exe, const std::wstring& file, double* start, double* close) {
  std::wstring command = L"\"" + exe + L"\"";
  if (!file.empty()) command += L" \"" + file + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const double t0 = now_seconds();
  if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  // Its window shown, then a message answered: the message loop reached
  // with the start-up done.
  bool ok = WaitForInputIdle(process.hProcess, 60000) == 0;
  FindWindowOf find = {process.dwProcessId, nullptr};
  for (int i = 0; i < 60000 && ok && !find.found; ++i) {
    EnumWindows(&find_window_of, reinterpret_cast<LPARAM>(&find));
    if (!find.found) Sleep(1);
  }
  DWORD_PTR answer = 0;
  ok = ok && find.found &&
       SendMessageTimeoutW(find.found, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer) != 0;
  const double t1 = now_seconds();
  const double t2 = t1;
  if (find.found) PostMessageW(find.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    ok = false;
  }
  const double t3 = now_seconds();
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  *start = t1 - t0;
  *close = t3 - t2;
  return ok;
}

bool bench_program(const std::wstring& program, const std::wstring& dir, int runs) {
  const std::wstring exe = dir + L"\\Lumora.exe";
  const std::wstring ini = dir + L"\\Lumora.ini";
  const std::wstring text = dir + L"\\notes.none";
  if (!CopyFileW(program.c_str(), exe.c_str(), FALSE) || !write_file(text, "notes\r\n")) {
    std::printf("cannot copy %ls\n", program.c_str());
    return false;
  }
  std::printf("\nthe program: start to an idle window, close to the process's end; median of %d\n",
              runs);
  std::printf("%8s %14s %14s %14s %14s\n", "types", "start s", "close s", "start+file s",
              "close+file s");
  bool ok = true;
  for (int types : {0, 100, 1000, 10000}) {
    std::vector<double> times[4];
    for (int r = 0; r < runs; ++r) {
      for (int with_file = 0; with_file < 2; ++with_file) {
        double start = 0, close = 0;
        if (!write_file(ini, settings_text(types)) ||
            !time_program(exe, with_file ? text : std::wstring(), &start, &close))
          ok = false;
        times[with_file * 2].push_back(start);
        times[with_file * 2 + 1].push_back(close);
      }
    }
    std::printf("%8d %14.3f %14.3f %14.3f %14.3f\n", types, median(times[0]), median(times[1]),
                median(times[2]), median(times[3]));
  }
  DeleteFileW(exe.c_str());
  DeleteFileW(ini.c_str());
  DeleteFileW(text.c_str());
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  if (argc > 2 && std::wcscmp(argv[1], L"--program") == 0) {
    const int runs = argc > 3 ? _wtoi(argv[3]) : 3;
    if (runs <= 0) return 2;
    const std::wstring dir = make_folder();
    const bool ok = bench_program(argv[2], dir, runs);
    RemoveDirectoryW((dir + L"\\type").c_str());
    RemoveDirectoryW(dir.c_str());
    return ok ? 0 : 1;
  }
  const int calls = (argc > 1 ? _wtoi(argv[1]) : 5) * 1000;
  const int runs = argc > 2 ? _wtoi(argv[2]) : 3;
  const int most = argc > 3 ? _wtoi(argv[3]) : 10000;
  if (calls <= 0 || runs <= 0) return 2;
  const std::wstring dir = make_folder();
  const std::wstring ini = dir + L"\\lumora.ini";
  int status = 0;
  {
    lumora::ConfigManager cfg(ini.c_str(), dir.c_str());
    std::printf("config benchmark: set_doctype_by_filename over %d types, %d calls per path\n",
                cfg.doctype_count() - 1, calls);
    for (const Probe& probe : kProbes) {
      const int expected = cfg.set_doctype_by_filename(probe.path);
      const double t0 = now_seconds();
      int index = 0;
      for (int i = 0; i < calls; ++i)
        index = cfg.set_doctype_by_filename(probe.path);
      const double seconds = now_seconds() - t0;
      if (index != expected) status = 1;
      std::printf("%-14ls -> %-10ls %8.2f us per call\n", probe.what, cfg.current().name.c_str(),
                  seconds * 1e6 / calls);
    }
  }
  if (!bench_type_counts(ini, dir, runs, most)) status = 1;
  DeleteFileW(ini.c_str());
  RemoveDirectoryW((dir + L"\\type").c_str());
  RemoveDirectoryW(dir.c_str());
  return status;
}
