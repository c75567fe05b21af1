// Recovery copies of a large document: what a keystroke costs while copies
// are being made, beside the same keystrokes without, and how long one copy
// takes, its snapshot on the main thread in slices and its write on the
// worker.
//
//   recovery_bench [MEGABYTES]   (default 100: about 2 million lines)
//
// Needs a display (scripts/bench starts a private Xvfb): the keystrokes are
// the edit control's, each timed until painted, from the middle of the
// text on, as edit_bench times them.
//
//   keys alone         200 keys a round, no copies kept (20 below 10 MB)
//   keys with copies   600 keys a round (enough for a whole copy, its 400
//                      slices and its write; 60 below 10 MB), a copy always
//                      due: before each key the
//                      keeper's tick runs one slice (as the window's timer
//                      does between two keys while the user types) or finds
//                      the worker still writing; timed are the key alone and
//                      the key with the slice before it, what a key that
//                      arrives during a slice waits for
//   one copy           the snapshot's slices back to back (as the window
//                      runs them while no input waits: their number, the
//                      longest, their sum), the worker's write to the file
//                      in place (checksum, write, flush, rename), and the
//                      whole from due to in place
//   one long line      the same snapshot of a document of one line of 30 MB
//                      (scaled with the size), copied a part at a time:
//                      its slices and the longest
#include "app/recovery/copy_snapshot.h"
#include "app/recovery/copy_writer.h"
#include "app/recovery/recovery_keeper.h"
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "base/app.h"
#include "editor/doc/document.h"
#include "editor/view/sv_edit.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using scrivel::DPos;

const wchar_t kFrameClass[] = L"Lumora Recovery Bench";

// A shown top-level window with one edit control filling it; its document
// tells the keeper (when there is one) of every change, as the main
// window does.
class Frame : public scrivel::doc::DocEvHandler {
 public:
  Frame() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kFrameClass;
    RegisterClassExW(&wc);
    wnd_ = CreateWindowExW(0, kFrameClass, L"recovery bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                           0, 1000, 750, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT client;
    GetClientRect(wnd_, &client);
    if (!wnd_ || !edit_.create(L"", wnd_, 0, 0, client.right, client.bottom, nullptr)) {
      std::printf("recovery_bench: no window (it needs a display)\n");
      std::exit(1);
    }
    edit_.document()->add_handler(this);
    SetFocus(edit_.view()->hwnd());
    pump();
  }
  ~Frame() {
    edit_.document()->del_handler(this);
    edit_.destroy();
    DestroyWindow(wnd_);
  }
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool, bool) override {
    if (keeper) keeper->on_text_update(s, e, e2);
  }
  scrivel::SvEdit& edit() { return edit_; }
  scrivel::view::Cursor& cursor() { return *edit_.view()->cursor(); }
  HWND view() { return edit_.view()->hwnd(); }

  lumora::RecoveryKeeper* keeper = nullptr;  // not owned

 private:
  HWND wnd_;
  scrivel::SvEdit edit_;
};

struct Figures {
  double median, worst;
};

Figures figures(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t.back()};
}

// One key typed at the start of the next line from the middle on, each on
// a line of its own, so that no condition meets longer lines than another;
// the caret's move and its repaint are not timed.
double key(Frame& f) {
  static uint32_t next = 0;
  f.cursor().move_cur(DPos(0, f.edit().document()->line_count() / 2 + next++), false);
  UpdateWindow(f.view());
  const double t0 = now_seconds();
  f.cursor().on_char(L'x');
  UpdateWindow(f.view());
  return now_seconds() - t0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  const std::wstring folder = temp_path(L"lumora-recovery-bench");
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring name = folder + L"\\text.txt";

  Frame f;
  {
    std::string text = make_c_like_lines(static_cast<size_t>(megabytes * 1048576), 20261222u);
    if (!load(*f.edit().document(), text, name)) {
      std::printf("cannot load the text\n");
      return 1;
    }
    std::printf("recovery benchmark: %.1f MB, %u lines, window 1000 x 750, wrapped at the edge\n",
                text.size() / 1048576.0, f.edit().document()->line_count());
  }
  DeleteFileW(name.c_str());
  f.edit().view()->set_wrap_type(0);
  f.cursor().move_cur(DPos(0, f.edit().document()->line_count() / 2), false);
  UpdateWindow(f.view());
  pump();
  const scrivel::doc::Document& doc = *f.edit().document();

  // One copy, its parts apart.
  {
    const double t0 = now_seconds();
    lumora::CopySnapshot snapshot(doc);
    std::vector<double> slices;
    bool complete = false;
    while (!complete) {
      const double s0 = now_seconds();
      complete = snapshot.step(lumora::RecoveryKeeper::kSliceUnits);
      slices.push_back(now_seconds() - s0);
    }
    double sum = 0;
    for (double s : slices)
      sum += s;
    const double t1 = now_seconds();
    lumora::CopyWriter writer;
    writer.start(folder + L"\\one.lmrc", lumora::CopyHeader(), snapshot.take_text());
    while (!writer.done())
      Sleep(1);
    const double t2 = now_seconds();
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW((folder + L"\\one.lmrc").c_str(), GetFileExInfoStandard, &data);
    const double bytes = data.nFileSizeHigh * 4294967296.0 + data.nFileSizeLow;
    std::printf(
        "one copy of %.1f MB: snapshot %.3f s in %zu slices of 256 K units (longest %.2f ms, "
        "%.3f s of them), written off the main thread in %.3f s (%s), due to in place %.3f s\n",
        bytes / 1048576.0, t1 - t0, slices.size(),
        *std::max_element(slices.begin(), slices.end()) * 1e3, sum, t2 - t1,
        writer.succeeded() ? "in place" : "FAILED", t2 - t0);
    DeleteFileW((folder + L"\\one.lmrc").c_str());
  }

  // Keys alone, then keys with a copy always under way, three rounds in
  // turn so that both meet the same machine.
  // The small run of the test suite only keeps the figures working.
  const int keys = megabytes < 10 ? 20 : 200;
  std::vector<double> alone, with_key, with_slice;
  unsigned copies = 0;
  lumora::RecoveryKeeper keeper(doc, folder, lumora::this_process());
  uint32_t clock = 0;
  const lumora::CopyFacts facts;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < keys; ++i)
      alone.push_back(key(f));
    f.keeper = &keeper;
    for (int i = 0; i < 3 * keys; ++i) {
      // Due at once: the last change was more than the quiet spell ago.
      if (!keeper.busy()) keeper.on_change(clock);
      clock += lumora::RecoveryKeeper::kQuietMs;
      const bool had = keeper.has_copy();
      const double s0 = now_seconds();
      keeper.tick(clock, facts, true);
      const double slice = now_seconds() - s0;
      if (!had && keeper.has_copy()) ++copies;
      const double k = key(f);
      with_key.push_back(k);
      with_slice.push_back(slice + k);
    }
    f.keeper = nullptr;
    keeper.discard();
  }
  const Figures a = figures(alone), k = figures(with_key), s = figures(with_slice);
  std::printf("keystroke to painted, no copies        median %.3f ms, worst %.3f ms (%zu keys)\n",
              a.median * 1e3, a.worst * 1e3, alone.size());
  std::printf("keystroke to painted, copies under way median %.3f ms, worst %.3f ms (%zu keys)\n",
              k.median * 1e3, k.worst * 1e3, with_key.size());
  std::printf(
      "the same with the slice before it      median %.3f ms, worst %.3f ms (%u copies written "
      "meanwhile)\n",
      s.median * 1e3, s.worst * 1e3, copies);
  {
    // C-like words with the line ends taken out, as edit_bench's long line.
    const size_t bytes = static_cast<size_t>(megabytes * 0.3 * 1048576);
    std::string line = make_c_like_lines(bytes + bytes / 20 + 200, 7u);
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    line.resize(std::min(line.size(), bytes));
    scrivel::doc::Document one;
    if (!load(one, line, name)) return 1;
    DeleteFileW(name.c_str());
    lumora::CopySnapshot snapshot(one);
    double longest = 0;
    int slices = 0;
    for (bool complete = false; !complete; ++slices) {
      const double s0 = now_seconds();
      complete = snapshot.step(lumora::RecoveryKeeper::kSliceUnits);
      longest = std::max(longest, now_seconds() - s0);
    }
    std::printf("snapshot of one line of %.0f MB: %d slice(s), the longest %.2f ms\n",
                bytes / 1048576.0, slices, longest * 1e3);
  }
  RemoveDirectoryW(folder.c_str());
  return 0;
}
