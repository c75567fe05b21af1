// The edit control on a large document, in a real window: a keystroke until
// it is painted, paging, jumping to the end and dragging the thumb, typing at
// the end of a 30 MB line, and a macro of 100,000 replacements with the view
// attached beside the same macro on a document alone.
//
//   edit_bench [MEGABYTES [PART]]   (default 100: about 2 million lines; the
//                                    long line is 30 MB at 100 and scales with
//                                    it; PART: keys, long or macro, default all)
//
// Needs a display (scripts/bench starts a private Xvfb). The view wraps at
// the window edge. Every timing includes UpdateWindow, so it ends with the
// window painted.
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "base/app.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/view/sv_edit.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using scrivel::DPos;
using scrivel::doc::Document;

const wchar_t kFrameClass[] = L"Lumora Edit Bench";

// A shown top-level window with one edit control filling it.
class Frame {
 public:
  Frame() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kFrameClass;
    RegisterClassExW(&wc);
    wnd_ = CreateWindowExW(0, kFrameClass, L"edit bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           1000, 750, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT client;
    GetClientRect(wnd_, &client);
    if (!wnd_ || !edit_.create(L"", wnd_, 0, 0, client.right, client.bottom, nullptr)) {
      std::printf("edit_bench: no window (it needs a display)\n");
      std::exit(1);
    }
    SetFocus(edit_.view()->hwnd());
    pump();
  }
  ~Frame() {
    edit_.destroy();
    DestroyWindow(wnd_);
  }
  scrivel::SvEdit& edit() { return edit_; }
  scrivel::view::Cursor& cursor() { return *edit_.view()->cursor(); }
  scrivel::view::ViewImpl& impl() { return *edit_.view()->impl(); }
  HWND view() { return edit_.view()->hwnd(); }

 private:
  HWND wnd_;
  scrivel::SvEdit edit_;
};

struct Figures {
  double median, worst, mean;
};

Figures figures(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  double sum = 0;
  for (double x : t)
    sum += x;
  return {t[t.size() / 2], t.back(), sum / t.size()};
}

// n keys typed at the caret, each timed until painted.
Figures type_keys(Frame& f, int n) {
  std::vector<double> times;
  for (int i = 0; i < n; ++i) {
    double t0 = now_seconds();
    f.cursor().on_char(L'x');
    UpdateWindow(f.view());
    times.push_back(now_seconds() - t0);
  }
  pump();
  return figures(times);
}

void with_control(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  const std::wstring name = temp_path(L"lumora-edit-bench.txt");
  const std::wstring part = argc > 2 ? argv[2] : L"all";
  auto wanted = [&](const wchar_t* p) { return part == L"all" || part == p; };

  if (wanted(L"keys")) {
    Frame f;
    {
      std::string text = make_c_like_lines(static_cast<size_t>(megabytes * 1048576), 20261222u);
      if (!load(*f.edit().document(), text, name)) {
        std::printf("cannot load the text\n");
        return 1;
      }
      std::printf("edit benchmark: %.1f MB, %u lines, window 1000 x 750, wrapped at the edge\n",
                  text.size() / 1048576.0, f.edit().document()->line_count());
    }
    f.edit().view()->set_wrap_type(0);
    pump();
    const uint32_t lines = f.edit().document()->line_count();
    struct {
      const char* where;
      DPos at;
    } places[] = {{"start", DPos(0, 0)},
                  {"middle", DPos(0, lines / 2)},
                  {"end", DPos(0xFFFFFFFF, 0xFFFFFFFF)}};
    for (auto& p : places) {
      f.cursor().move_cur(p.at, false);
      UpdateWindow(f.view());
      Figures k = type_keys(f, 100);
      std::printf("keystroke to painted at the %-6s median %.3f ms, worst %.3f ms (100 keys)\n",
                  p.where, k.median * 1e3, k.worst * 1e3);
    }

    f.cursor().move_cur(DPos(0, 0), false);
    UpdateWindow(f.view());
    std::vector<double> pages;
    for (int i = 0; i < 200; ++i) {
      double t0 = now_seconds();
      f.cursor().on_key_down(VK_NEXT);
      UpdateWindow(f.view());
      pages.push_back(now_seconds() - t0);
    }
    Figures pg = figures(pages);
    std::printf("Page Down                          median %.3f ms, worst %.3f ms (200 pages)\n",
                pg.median * 1e3, pg.worst * 1e3);

    f.cursor().move_cur(DPos(0, 0), false);
    UpdateWindow(f.view());
    with_control(true);
    double t0 = now_seconds();
    f.cursor().on_key_down(VK_END);
    UpdateWindow(f.view());
    double ctrl_end = now_seconds() - t0;
    with_control(false);
    std::printf("Ctrl+End from the start            %.3f ms (row %d of %u)\n", ctrl_end * 1e3,
                f.impl().vscroll().nPos, f.impl().row_count());

    // Dragging the thumb: the top jumps to the middle row and back, as
    // SB_THUMBTRACK moves it.
    std::vector<double> drags;
    for (int i = 0; i < 20; ++i) {
      int target = static_cast<int>(i % 2 ? f.impl().row_count() / 2 : f.impl().row_count() / 4);
      t0 = now_seconds();
      f.impl().scroll_rows(target - f.impl().vscroll().nPos, true);
      UpdateWindow(f.view());
      drags.push_back(now_seconds() - t0);
    }
    Figures dr = figures(drags);
    std::printf("thumb dragged to the middle        median %.3f ms, worst %.3f ms (20 drags)\n",
                dr.median * 1e3, dr.worst * 1e3);
  }

  if (wanted(L"long")) {
    // One line of 30 MB (at 100 MB; scaled with the size), typed at its end.
    Frame f;
    size_t bytes = static_cast<size_t>(megabytes * 0.3 * 1048576);
    // C-like words and spaces with the line ends taken out; the line ends
    // are 2% of the text, so 5% more is made than kept.
    std::string line = make_c_like_lines(bytes + bytes / 20 + 200, 7u);
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    line.resize(std::min(line.size(), bytes));
    if (!load(*f.edit().document(), line, name)) return 1;
    f.edit().view()->set_wrap_type(0);
    f.cursor().move_cur(DPos(0xFFFFFFFF, 0xFFFFFFFF), false);
    UpdateWindow(f.view());
    Figures k = type_keys(f, 100);
    std::printf("typing at the end of a %.0f MB line median %.3f ms, worst %.3f ms, mean %.3f ms\n",
                bytes / 1048576.0, k.median * 1e3, k.worst * 1e3, k.mean * 1e3);
  }

  // A macro of 100,000 replacements (every 20th line's first letter), with
  // the view attached and on a document alone.
  if (wanted(L"macro")) {
    std::string text = make_c_like_lines(static_cast<size_t>(megabytes * 1048576), 99u);
    const uint32_t replacements = 100000;
    auto macro_on = [&](Document& doc) {
      auto all = std::make_unique<scrivel::doc::MacroCommand>(replacements);
      uint32_t step = std::max<uint32_t>(1, doc.line_count() / replacements);
      for (uint32_t i = 0, line = 0; i < replacements && line < doc.line_count(); ++i, line += step)
        all->add(std::make_unique<scrivel::doc::Replace>(DPos(0, line), DPos(1, line), L"ZZ", 2));
      double t0 = now_seconds();
      doc.execute(*all);
      double s = now_seconds() - t0;
      all.reset();
      return s;
    };
    // Best of three each, taken in turn, so that both meet the same machine.
    double alone = 1e9, attached = 1e9, repaint = 0;
    for (int round = 0; round < 3; ++round) {
      {
        Document doc;
        if (!load(doc, text, name)) return 1;
        alone = std::min(alone, macro_on(doc));
      }
      Frame f;
      if (!load(*f.edit().document(), text, name)) return 1;
      f.edit().view()->set_wrap_type(0);
      pump();
      double t0 = now_seconds();
      macro_on(*f.edit().document());
      double t1 = now_seconds();
      UpdateWindow(f.view());
      if (now_seconds() - t0 < attached) {
        attached = now_seconds() - t0;
        repaint = now_seconds() - t1;
      }
    }
    std::printf(
        "macro of %u replacements (best of 3): %.3f s with the view (%.3f s of it the repaint "
        "at the end), %.3f s alone, ratio %.2f\n",
        replacements, attached, repaint, alone, attached / alone);
  }
  DeleteFileW(name.c_str());
  return 0;
}
