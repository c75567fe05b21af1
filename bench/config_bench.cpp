// Choosing the document type of a path over the fourteen types of a first
// run's settings file: every pattern is compiled afresh on each call, so the
// time per call grows with how far down the list the match is.
//
//   config_bench [THOUSANDS]   (default 5 thousand calls per path)
//
// The settings file and an empty "type" folder live in a temporary folder,
// so the layout each choice loads is the first type's, read from no file.
#include "bench/bench_clock.h"
#include "app/config/config_manager.h"
#include "base/app.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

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

std::wstring make_folder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring dir =
      std::wstring(temp) + L"lumora-config-bench-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  CreateDirectoryW((dir + L"\\type").c_str(), nullptr);
  return dir;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const int calls = (argc > 1 ? _wtoi(argv[1]) : 5) * 1000;
  if (calls <= 0) return 2;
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
  DeleteFileW(ini.c_str());
  RemoveDirectoryW((dir + L"\\type").c_str());
  RemoveDirectoryW(dir.c_str());
  return status;
}
