// The program's own main window on a large file, command by command as the
// menu runs them, each timing ending with every window painted:
//   open     a file dropped on an empty window (the File menu's Open after
//            its dialog: the same load into this window), until the whole
//            text is in
//   save     the File menu's Save of the named file
//   replace  Replace All of "a" by "bb" through the find dialog (one undo
//            step), then Edit > Undo and Edit > Redo of it
//   find     Find Next from the top of a word that only the last line holds,
//            and of a regular expression matching only it
// and the peak working set of the process.
//
//   program_bench [MEGABYTES [FILE]]   (default 100: about 2 million lines;
//                                       FILE: where the text is written and
//                                       left for a peer to run on)
//
// The last output line, "times OPEN SAVE REPLACE UNDO REDO WORD REGEX PEAK",
// gives the figures in seconds (the peak working set in MB) for a script to
// set beside a peer's.
// The text is made and written first; the program then runs in a process of
// its own (program_bench --measure FILE), whose peak is the program's alone.
// Needs a display (scripts/bench starts a private Xvfb).
#include "app/main/lumora_wnd.h"
#include "app/res/resource_ids.h"
#include "base/app.h"
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "editor/doc/document.h"

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

namespace {

// The benchmarks' usual lines and a last line holding the one "Needle42" of
// the text (the random letters could spell the word only with capitals).
std::string make_text(size_t bytes, unsigned seed) {
  return make_c_like_lines(bytes, seed) + "the last line holds Needle42 once\n";
}

// A 64-bit FNV-1a hash of bytes, going on from h.
uint64_t hash_bytes(const char* bytes, size_t n, uint64_t h = 14695981039346656037ull) {
  for (size_t i = 0; i < n; ++i)
    h = (h ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
  return h;
}

// The size, the hash and the letters a of a file, read 1 MB at a time;
// false when it cannot be read.
struct FileSummary {
  size_t size = 0;
  uint64_t hash = 0;
  size_t a_count = 0;
  bool operator==(const FileSummary& o) const {
    return size == o.size && hash == o.hash && a_count == o.a_count;
  }
};

bool summarize_file(const std::wstring& name, FileSummary* out) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string chunk(1 << 20, '\0');
  FileSummary s;
  s.hash = hash_bytes(nullptr, 0);
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(file, &chunk[0], static_cast<DWORD>(chunk.size()), &read, nullptr)) &&
         read > 0) {
    s.hash = hash_bytes(chunk.data(), read, s.hash);
    s.size += read;
    for (DWORD i = 0; i < read; ++i)
      s.a_count += chunk[i] == 'a';
  }
  CloseHandle(file);
  *out = s;
  return ok;
}

// Runs this program again with `arguments` and waits for it: its output is
// this one's. The exit code of the run, or 1 when it could not start.
int run_self(const std::wstring& arguments) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  PROCESS_INFORMATION process = {};
  std::fflush(stdout);
  if (!CreateProcessW(self, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// A drop of one name as the shell makes it.
HGLOBAL make_drop(const std::wstring& name) {
  const size_t units = name.size() + 2;  // the name's zero and the list's
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + units * 2);
  DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(drop + 1, name.c_str(), name.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return block;
}

// Paints what any window of the program has left invalid.
void paint_all(HWND main) {
  RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A file over LumoraWnd::kLoadAtOnceBytes loads behind the window, its first
// screen at once: the open is done when the whole text is in, as vim's is,
// and the commands after it need the whole text.
void wait_until_loaded(lumora::LumoraWnd& w) {
  while (w.loading()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    pump();
  }
}

// What the process has committed for itself (the heap, the text, the rows).
double private_megabytes() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage / 1048576.0;
}

double peak_megabytes() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize / 1048576.0;
}

// Keeps the answers instead of showing boxes.
class Silent final : public lumora::UserPrompt, public lumora::SearchMessages {
 public:
  void tell(HWND, const wchar_t* text) override {
    std::fwprintf(stdout, L"the program said: %ls\n", text);
    told = true;
  }
  int ask_yes_no_cancel(HWND, const wchar_t*, const wchar_t*) override { return IDNO; }
  // A question before a save: the first answer, to save.
  int choose(HWND, const wchar_t*, const wchar_t*, const wchar_t* const*, int) override {
    return 0;
  }
  void not_found() override { count = -1; }
  void replaced(int n, HWND) override { count = n; }
  void out_of_memory(HWND) override { count = -2; }
  bool told = false;
  int count = -1;
};

// Command `id` of the menu, then the painting it leaves.
double timed_command(lumora::LumoraWnd& w, UINT id) {
  const double t0 = now_seconds();
  SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  paint_all(w.hwnd());
  return now_seconds() - t0;
}

// A button of the find dialog, then the painting it leaves.
double timed_click(lumora::LumoraWnd& w, UINT id) {
  HWND dialog = w.search().hwnd();
  const double t0 = now_seconds();
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  paint_all(w.hwnd());
  return now_seconds() - t0;
}

// Opens the find dialog from the menu (Replace All closes it) and fills it.
bool set_find(lumora::LumoraWnd& w, const wchar_t* find, const wchar_t* replace, bool regexp) {
  if (!w.search().hwnd()) {
    SendMessageW(w.hwnd(), WM_COMMAND, MAKEWPARAM(IDM_FIND, 0), 0);
    pump();
  }
  HWND dialog = w.search().hwnd();
  if (!dialog) return false;
  SetDlgItemTextW(dialog, IDC_FIND_TEXT, find);
  SetDlgItemTextW(dialog, IDC_REPLACE_TEXT, replace);
  CheckDlgButton(dialog, IDC_REGEXP, regexp ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_IGNORE_CASE, BST_UNCHECKED);
  pump();
  return true;
}

// Find Next from the top of the document; true when it stopped on the last
// line.
bool find_from_top(lumora::LumoraWnd& w, const wchar_t* find, bool regexp, double* seconds) {
  scrivel::view::Cursor& cursor = *w.edit().view()->cursor();
  cursor.move_cur(scrivel::DPos(0, 0), false);
  if (!set_find(w, find, L"", regexp)) return false;
  *seconds = timed_click(w, IDC_FIND_NEXT);
  return cursor.cur().line + 2 == w.edit().document()->line_count();
}

int fail(const char* what) {
  std::printf("program_bench: %s\n", what);
  return 1;
}

// The commands on the written file, in the process run_self started.
int measure(const std::wstring& name) {
  zevo::create_process_services();
  FileSummary before;
  if (!summarize_file(name, &before)) return fail("cannot read the text");
  const size_t a_count = before.a_count;

  Silent silent;
  lumora::LumoraWnd w;
  w.set_prompt(&silent);
  if (!w.start_up(zevo::Path(), 0, -1)) return fail("no window (it needs a display)");
  w.show_up();
  w.search().set_messages(&silent);
  pump();
  RECT client;
  GetClientRect(w.hwnd(), &client);
  std::printf("program benchmark: %.1f MB, %zu letters a; main window client %ld x %ld\n",
              before.size / 1048576.0, a_count, client.right, client.bottom);

  const double m_start = private_megabytes();
  double t0 = now_seconds();
  SendMessageW(w.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop(name)), 0);
  wait_until_loaded(w);
  paint_all(w.hwnd());
  const double open_s = now_seconds() - t0;
  pump();
  const uint32_t lines = w.edit().document()->line_count();
  const double m_open = private_megabytes();
  if (lines < 2) return fail("the file did not load");

  const double save_s = timed_command(w, IDM_SAVE);
  FileSummary after;
  if (silent.told || !summarize_file(name, &after) || !(after == before))
    return fail("the save did not write the text back");

  if (!set_find(w, L"a", L"bb", false)) return fail("no find dialog");
  const double replace_s = timed_click(w, IDC_REPLACE_ALL);
  if (silent.count != static_cast<int>(a_count)) return fail("Replace All missed places");
  const double m_replace = private_megabytes();
  const double undo_s = timed_command(w, IDM_UNDO);
  const double m_undo = private_megabytes();
  const double redo_s = timed_command(w, IDM_REDO);
  const double m_redo = private_megabytes();
  const double peak = peak_megabytes();
  timed_command(w, IDM_UNDO);

  double word_s = 0, regex_s = 0;
  if (!find_from_top(w, L"Needle42", false, &word_s)) return fail("the word was not found");
  if (!find_from_top(w, L"Need[a-z]+42", true, &regex_s)) return fail("the regexp was not found");

  std::printf("%u lines in the document\n", lines);
  std::printf("open, dropped on the window     %7.3f s\n", open_s);
  std::printf("File > Save                     %7.3f s (the bytes written are the file's)\n",
              save_s);
  std::printf("Replace All a -> bb             %7.3f s  %d places (%.2f M/s)\n", replace_s,
              silent.count, silent.count / replace_s / 1e6);
  std::printf("Edit > Undo of it               %7.3f s\n", undo_s);
  std::printf("Edit > Redo of it               %7.3f s\n", redo_s);
  std::printf("peak working set                %7.1f MB (%.2f bytes per byte of file)\n", peak,
              peak * 1048576.0 / before.size);
  std::printf(
      "private memory: the document %.1f MB; more after Replace All %.1f MB, after "
      "its undo %.1f MB, after the redo %.1f MB\n",
      m_open - m_start, m_replace - m_open, m_undo - m_open, m_redo - m_open);
  std::printf("Find Next, word on the last line  %7.3f s\n", word_s);
  std::printf("Find Next, regexp Need[a-z]+42    %7.3f s\n", regex_s);
  std::printf("times %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.1f\n", open_s, save_s, replace_s, undo_s,
              redo_s, word_s, regex_s, peak);
  w.destroy();
  return 0;
}

}  // namespace

// Writes the text, then measures the program in a process of its own, so
// that the peak working set is the program's and not that of making the
// text (three copies of it at one moment).
int wmain(int argc, wchar_t** argv) {
  if (argc > 2 && std::wcscmp(argv[1], L"--measure") == 0) return measure(argv[2]);
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  std::wstring name;
  if (argc > 2) {
    name = argv[2];
  } else {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    name = std::wstring(temp) + L"lumora-program-bench.txt";
  }
  {
    const std::string text = make_text(static_cast<size_t>(megabytes * 1048576), 20261222u);
    if (!write_file(name, text)) return fail("cannot write the text");
  }
  const int code = run_self(L"--measure \"" + name + L"\"");
  if (argc <= 2) DeleteFileW(name.c_str());
  return code;
}
