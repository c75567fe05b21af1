// How soon the program's main window answers while it opens a file, asked
// from another process as Windows itself asks a window whether it hangs:
//
//   answer_probe [SECONDS]
//
// Waits for the window of class "Lumora MainWnd" (made hidden before the
// file is read, shown after), then sends it WM_NULL by SendMessageTimeoutW
// every 50 ms, each timed, and every 10 ms asks the status bar the length of
// its first part (SB_GETTEXTLENGTHW: no pointer, so it works from another
// process). The load has ended at the first answer of a visible window whose
// first part is short again: the progress ("Loading... 45% (Esc to stop)",
// 24 letters and more in either language) is gone and the caret's place,
// such as "(1,1)", is back. Gives up after SECONDS (default 300).
//
// Prints, each line flushed at once so that a reader of the pipe can time it:
//   found                    the window exists
//   end whole|failed "TEXT"|gone
//                            the load ended: whole, with a message box
//                            (its text), or with the window gone
//   answers N worst MS median MS over100 K
//                            the WM_NULL probes from the window's making to
//                            the end: how many, the slowest and the median
//                            answer, and how many took over 100 ms
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A window that answers none of these within 30 s is taken as hung for good.
constexpr UINT kAnswerTimeoutMs = 30000;
constexpr int kProbeEveryMs = 50;
constexpr int kStatusEveryMs = 10;
// The caret's place is at most "(2147483647,2147483647)" long; the progress
// is longer than 16 in both languages.
constexpr LRESULT kShortText = 16;

double now_ms() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
}

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

struct Dialog {
  DWORD process;
  HWND found;
};

// A visible dialog (a message box's class) of the program's process.
BOOL CALLBACK shown_dialog(HWND wnd, LPARAM lp) {
  Dialog* dialog = reinterpret_cast<Dialog*>(lp);
  wchar_t cls[16] = {};
  GetClassNameW(wnd, cls, 16);
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  if (process == dialog->process && IsWindowVisible(wnd) && lstrcmpW(cls, L"#32770") == 0) {
    dialog->found = wnd;
    return FALSE;
  }
  return TRUE;
}

std::string utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

// What the end was: a message box shown within half a second says the load
// failed (its text is the message; a message box's text is control 0xFFFF,
// and WM_GETTEXT reaches another process).
std::string ending(HWND wnd) {
  if (!IsWindow(wnd)) return "gone";
  Dialog dialog{0, nullptr};
  GetWindowThreadProcessId(wnd, &dialog.process);
  const double until = now_ms() + 500;
  while (now_ms() < until) {
    EnumWindows(shown_dialog, reinterpret_cast<LPARAM>(&dialog));
    if (dialog.found) {
      wchar_t text[512] = {};
      DWORD_PTR got = 0;
      HWND item = GetDlgItem(dialog.found, 0xFFFF);
      if (item)
        SendMessageTimeoutW(item, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                            kAnswerTimeoutMs, &got);
      return "failed \"" + utf8(text) + "\"";
    }
    Sleep(20);
  }
  return "whole";
}

}  // namespace

int main(int argc, char** argv) {
  const double give_up_ms = (argc > 1 ? std::atof(argv[1]) : 300.0) * 1000.0;
  const double begun = now_ms();
  HWND wnd = nullptr;
  while (!(wnd = FindWindowW(L"Lumora MainWnd", nullptr))) {
    if (now_ms() - begun > give_up_ms) {
      say("no window");
      return 1;
    }
    Sleep(2);
  }
  say("found");
  std::vector<double> answers;
  HWND bar = nullptr;
  double next_probe = now_ms();
  std::string end;
  while (end.empty()) {
    const double tick = now_ms();
    if (tick - begun > give_up_ms) {
      say("no end");
      return 1;
    }
    if (tick >= next_probe) {
      next_probe += kProbeEveryMs;
      DWORD_PTR result = 0;
      const bool answered =
          SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result) != 0;
      answers.push_back(now_ms() - tick);
      if (!answered && !IsWindow(wnd)) {
        say("end");
        end = "gone";
      }
    }
    if (end.empty()) {
      if (!bar) bar = FindWindowExW(wnd, nullptr, STATUSCLASSNAMEW, nullptr);
      DWORD_PTR length = 0;
      if (bar && IsWindowVisible(wnd) &&
          SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs,
                              &length) != 0 &&
          static_cast<LRESULT>(LOWORD(length)) < kShortText) {
        say("end");
        end = ending(wnd);
      } else if (!IsWindow(wnd)) {
        say("end");
        end = "gone";
      }
    }
    const double wait = std::min(next_probe, now_ms() + kStatusEveryMs) - now_ms();
    if (wait > 0) Sleep(static_cast<DWORD>(wait));
  }
  say("ended " + end);
  std::vector<double> sorted = answers;
  std::sort(sorted.begin(), sorted.end());
  const size_t slow = static_cast<size_t>(
      std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 100.0; }));
  char line[160];
  std::snprintf(line, sizeof line, "answers %zu worst %.1f median %.1f over100 %zu", sorted.size(),
                sorted.empty() ? 0.0 : sorted.back(),
                sorted.empty() ? 0.0 : sorted[sorted.size() / 2], slow);
  say(line);
  return 0;
}
