// Painting one screen of text with real GDI in a real window: a screen of
// ASCII, which the layout's font draws alone, and a screen of Japanese,
// Chinese, Korean and emoji, most of which other fonts draw (the view's
// font fallback).
//
//   paint_bench [ROUNDS]   (default 400)
//
// Needs a display (scripts/bench starts a private Xvfb). Two windows of
// 1000 x 750 with an edit control each, one per text, not wrapped; each
// round repaints the whole of one and then of the other (InvalidateRect and
// UpdateWindow: WM_PAINT through to the X server), so both are timed under
// the same conditions, interleaved. The first round of each is a warm-up:
// it measures the widths (and finds the fallback fonts) once. The figures
// are the medians of the rest; the ratio is mixed / ASCII.
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "base/app.h"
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

const wchar_t kFrameClass[] = L"Lumora Paint Bench";
constexpr int kLines = 60;       // more than the 750-pixel window shows
constexpr int kLineUnits = 110;  // wider than the window for either text

// A shown top-level window with one edit control filling it, holding text.
class Frame {
 public:
  explicit Frame(const std::wstring& text) {
    static const bool registered = [] {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kFrameClass;
      return RegisterClassExW(&wc) != 0;
    }();
    wnd_ = registered ? CreateWindowExW(0, kFrameClass, L"paint bench",
                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 750, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr)
                      : nullptr;
    RECT client = {};
    if (wnd_) GetClientRect(wnd_, &client);
    if (!wnd_ || !edit_.create(L"", wnd_, 0, 0, client.right, client.bottom, nullptr)) {
      std::printf("paint_bench: no window (it needs a display)\n");
      std::exit(1);
    }
    edit_.document()->execute(
        scrivel::doc::Insert(DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));
    pump();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame() {
    edit_.destroy();
    DestroyWindow(wnd_);
  }

  // One whole repaint, until painted.
  double repaint() {
    HWND view = edit_.view()->hwnd();
    const double t0 = now_seconds();
    InvalidateRect(view, nullptr, FALSE);
    UpdateWindow(view);
    GdiFlush();
    return now_seconds() - t0;
  }

 private:
  HWND wnd_;
  scrivel::SvEdit edit_;
};

std::wstring ascii_screen() {
  std::mt19937 rng(20261226u);
  std::wstring text;
  for (int i = 0; i < kLines; ++i) {
    for (int k = 0; k < kLineUnits; ++k)
      text += rng() % 6 == 0 ? L' ' : static_cast<wchar_t>(L'a' + rng() % 26);
    text += L"\r\n";
  }
  return text;
}

// Words of kana and kanji, hanzi, hangul and emoji, with ASCII between
// them: what fallback draws is most of the screen.
std::wstring mixed_screen() {
  const std::wstring words[] = {
      L"\x65E5\x672C\x8A9E",        // Japanese kanji
      L"\x3072\x3089\x304C\x306A",  // hiragana
      L"\x30AB\x30BF\x30AB\x30CA",  // katakana
      L"\x4E2D\x6587\x7B80\x4F53",  // simplified Chinese
      L"\xD55C\xAD6D\xC5B4",        // Korean
      L"\xD83D\xDE00\xD83D\xDE03",  // two emoji (pairs)
      L"\xD83C\xDF00",              // U+1F300
      L"abc",
  };
  std::mt19937 rng(20261226u);
  std::wstring text;
  for (int i = 0; i < kLines; ++i) {
    std::wstring line;
    while (line.size() < kLineUnits) {
      line += words[rng() % (sizeof words / sizeof words[0])];
      line += L' ';
    }
    text += line + L"\r\n";
  }
  return text;
}

double median(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const int rounds = std::max(argc > 1 ? _wtoi(argv[1]) : 400, 2);
  Frame ascii(ascii_screen());
  Frame mixed(mixed_screen());
  ascii.repaint();  // the warm-up: widths measured, fallback fonts found
  mixed.repaint();
  std::vector<double> a, m;
  for (int i = 1; i < rounds; ++i) {
    a.push_back(ascii.repaint());
    m.push_back(mixed.repaint());
  }
  pump();
  const double ma = median(a), mm = median(m);
  std::printf("paint benchmark: 1000 x 750 windows, %d lines of %d+ units, %d interleaved rounds\n",
              kLines, kLineUnits, rounds - 1);
  std::printf("  one screen of ASCII              median %.3f ms\n", ma * 1e3);
  std::printf("  one screen of CJK/Korean/emoji   median %.3f ms\n", mm * 1e3);
  std::printf("  ratio mixed / ASCII              %.2f\n", mm / ma);
  return 0;
}
