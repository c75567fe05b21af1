// Replace All through the search manager on a large document in a real
// edit control: the walk, the replacement texts, the one macro and the
// repaint, for a plain word, a regular expression with groups and an empty
// match on every line; then undoing it, and the memory it holds: the
// working set after Replace All less the one before, which is the undo step
// and the growth of the changed lines (the old lines' memory goes back as
// the change passes them).
//
//   replace_all_bench [MEGABYTES]   (default 100: about 2 million lines)
//
// Needs a display (scripts/bench starts a private Xvfb). Each timing ends
// with the window painted.
#include "app/res/resource_ids.h"
#include "app/search/search_manager.h"
#include "base/app.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "editor/doc/document.h"
#include "editor/view/sv_edit.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

const wchar_t kFrameClass[] = L"Lumora Replace All Bench";

// Lines of 0 to 15 words from a vocabulary of twelve; "beta" is about one
// word in twelve.
std::string make_text(size_t bytes, unsigned seed) {
  static const char* const words[] = {"alpha", "beta",  "gamma", "delta", "eps",  "zeta",
                                      "eta",   "theta", "iota",  "kappa", "lamb", "mu"};
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(bytes + 128);
  while (out.size() < bytes) {
    const int n = static_cast<int>(rng() % 16);
    for (int i = 0; i < n; ++i) {
      if (i) out += ' ';
      out += words[rng() % 12];
    }
    out += '\n';
  }
  return out;
}

// The working set: what the text, the rows and the undo step occupy.
double resident_megabytes() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize / 1048576.0;
}

// Keeps the count instead of showing a box.
class CountOnly final : public lumora::SearchMessages {
 public:
  void not_found() override { count = -1; }
  void replaced(int n, HWND) override { count = n; }
  void out_of_memory(HWND) override { count = -2; }
  int count = -1;
};

// The main window: a shown top-level window with one edit control filling it.
class Frame final : public zevo::Window {
 public:
  Frame() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kFrameClass;
    RegisterClassExW(&wc);
    set_handle(CreateWindowExW(0, kFrameClass, L"replace-all bench",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 750, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr));
    RECT client;
    GetClientRect(hwnd(), &client);
    if (!hwnd() || !edit.create(L"", hwnd(), 0, 0, client.right, client.bottom, nullptr)) {
      std::printf("replace_all_bench: no window (it needs a display)\n");
      std::exit(1);
    }
    pump();
  }
  ~Frame() override {
    edit.destroy();
    DestroyWindow(hwnd());
  }
  bool pre_translate(MSG*) override { return false; }

  scrivel::SvEdit edit;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  const std::wstring name = temp_path(L"lumora-replace-all-bench.txt");
  const std::string text = make_text(static_cast<size_t>(megabytes * 1048576), 20261222u);

  struct Case {
    const char* what;
    const wchar_t* find;
    bool regexp;
    const wchar_t* replace;
  } cases[] = {
      {"plain word", L"beta", false, L"BETA"},
      {"regexp with groups", L"(b)(eta)\\b", true, L"$2$1"},
      {"empty match per line", L"^", true, L"> "},
  };
  std::printf("replace-all benchmark: %.1f MB, window 1000 x 750, no wrapping\n",
              text.size() / 1048576.0);
  // One window for every case: a second top-level window made after the
  // first is destroyed ended the run with an X error (BadWindow) under Wine.
  Frame frame;
  for (const Case& c : cases) {
    frame.edit.document()->clear_all();  // the case before's text and undo step
    if (!load(*frame.edit.document(), text, name)) {
      std::printf("cannot load the text\n");
      return 1;
    }
    pump();
    lumora::SearchManager manager(frame, frame.edit);
    CountOnly messages;
    manager.set_messages(&messages);
    manager.open_dialog();
    SetDlgItemTextW(manager.hwnd(), IDC_FIND_TEXT, c.find);
    SetDlgItemTextW(manager.hwnd(), IDC_REPLACE_TEXT, c.replace);
    CheckDlgButton(manager.hwnd(), IDC_REGEXP, c.regexp ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(manager.hwnd(), IDC_IGNORE_CASE, BST_UNCHECKED);
    pump();
    const double before = resident_megabytes();
    const double t0 = now_seconds();
    SendMessageW(manager.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_REPLACE_ALL, BN_CLICKED), 0);
    UpdateWindow(frame.edit.view()->hwnd());
    const double replace_s = now_seconds() - t0;
    const double held = resident_megabytes() - before;
    const double t1 = now_seconds();
    frame.edit.document()->undo();
    UpdateWindow(frame.edit.view()->hwnd());
    const double undo_s = now_seconds() - t1;
    std::printf(
        "%-22s %9d replacements  %7.3f s (%6.2f M/s)  undo %7.3f s  held after it "
        "%7.1f MB (%5.1f bytes per replacement)\n",
        c.what, messages.count, replace_s, messages.count / replace_s / 1e6, undo_s, held,
        messages.count > 0 ? held * 1048576.0 / messages.count : 0.0);
  }
  DeleteFileW(name.c_str());
  return 0;
}
