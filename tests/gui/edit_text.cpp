// Prints the text of the edit control in the one visible top-level window
// whose title contains the first argument, as UTF-8, through the control's
// WM_GETTEXT. The GUI scenarios compare it with what they typed.
//
//   edit_text TITLE-PART    exit 0 with the text on stdout; 1 when there is
//                           no such window or control
//   edit_text TITLE-PART --area
//                           "X Y W H": the control's client area, X and Y
//                           from the top-level window's top-left corner (the
//                           origin of xdotool's mousemove --window)
//   edit_text TITLE-PART --view
//                           "X Y W H": the view's client area (the text and
//                           the line numbers, without the scroll bars), X
//                           and Y as for --area
//   edit_text TITLE-PART --status
//                           the status bar's parts (three, four while the
//                           window is zoomed), one a line: "X Y TEXT", X
//                           and Y its middle from the window's top-left
//                           corner
//   edit_text TITLE-PART --tip
//                           the text of the tool tip the window shows now
//                           (exit 1 when none is shown)
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
  const wchar_t* part;
  HWND found;
};

BOOL CALLBACK match_title(HWND wnd, LPARAM lp) {
  Search* search = reinterpret_cast<Search*>(lp);
  wchar_t title[512];
  if (IsWindowVisible(wnd) && GetWindowTextW(wnd, title, 512) > 0 &&
      std::wcsstr(title, search->part)) {
    search->found = wnd;
    return FALSE;
  }
  return TRUE;
}

struct Tip {
  DWORD process;
  HWND found;
};

// A visible tool tip of the given process.
BOOL CALLBACK shown_tip(HWND wnd, LPARAM lp) {
  Tip* tip = reinterpret_cast<Tip*>(lp);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  if (process == tip->process && IsWindowVisible(wnd) && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) {
    tip->found = wnd;
    return FALSE;
  }
  return TRUE;
}

void print_utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::vector<char> bytes(static_cast<size_t>(n) + 1);
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n,
                      nullptr, nullptr);
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(bytes.data(), 1, static_cast<size_t>(n), stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: edit_text TITLE-PART [--area]\n");
    return 1;
  }
  Search search{argv[1], nullptr};
  EnumWindows(match_title, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    std::fprintf(stderr, "edit_text: no window\n");
    return 1;
  }
  if (argc > 2 && std::wcscmp(argv[2], L"--status") == 0) {
    // The bar's messages carry pointers, which reach another process only
    // as addresses in it: the texts and rectangles go through a block
    // allocated there.
    HWND bar = FindWindowExW(search.found, nullptr, STATUSCLASSNAMEW, nullptr);
    DWORD process_id = 0;
    GetWindowThreadProcessId(search.found, &process_id);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_id);
    if (!bar || !process) return 1;
    void* remote = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return 1;
    RECT frame;
    GetWindowRect(search.found, &frame);
    std::wstring all;
    const int parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
    for (int part = 0; part < parts; ++part) {
      wchar_t text[1024] = {};
      RECT rect = {};
      SIZE_T done = 0;
      SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(remote));
      ReadProcessMemory(process, remote, text, sizeof text - sizeof(wchar_t), &done);
      SendMessageW(bar, SB_GETRECT, part, reinterpret_cast<LPARAM>(remote));
      ReadProcessMemory(process, remote, &rect, sizeof rect, &done);
      MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&rect), 2);
      // The part's middle, from the window's top-left corner, then its text.
      all += std::to_wstring((rect.left + rect.right) / 2 - frame.left) + L" " +
             std::to_wstring((rect.top + rect.bottom) / 2 - frame.top) + L" " + text + L"\n";
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    print_utf8(all);
    return 0;
  }
  if (argc > 2 && std::wcscmp(argv[2], L"--tip") == 0) {
    DWORD process = 0;
    GetWindowThreadProcessId(search.found, &process);
    Tip tip{process, nullptr};
    EnumWindows(shown_tip, reinterpret_cast<LPARAM>(&tip));
    if (!tip.found) return 1;
    wchar_t text[512] = {};
    SendMessageW(tip.found, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    print_utf8(text);
    return 0;
  }
  HWND edit = FindWindowExW(search.found, nullptr, L"Scrivel Control-01", nullptr);
  if (!edit) {
    std::fprintf(stderr, "edit_text: no edit control\n");
    return 1;
  }
  const bool view_area = argc > 2 && std::wcscmp(argv[2], L"--view") == 0;
  if (view_area || (argc > 2 && std::wcscmp(argv[2], L"--area") == 0)) {
    HWND area = view_area ? FindWindowExW(edit, nullptr, L"Scrivel View", nullptr) : edit;
    if (!area) {
      std::fprintf(stderr, "edit_text: no view\n");
      return 1;
    }
    RECT frame, client;
    GetWindowRect(search.found, &frame);
    GetClientRect(area, &client);
    POINT origin = {0, 0};
    ClientToScreen(area, &origin);
    std::printf("%ld %ld %ld %ld\n", origin.x - frame.left, origin.y - frame.top, client.right,
                client.bottom);
    return 0;
  }
  LRESULT length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  LRESULT got = SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(got), nullptr, 0,
                                  nullptr, nullptr);
  std::vector<char> utf8(static_cast<size_t>(bytes) + 1);
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(got), utf8.data(), bytes, nullptr,
                      nullptr);
  _setmode(_fileno(stdout), _O_BINARY);  // the text's CR LF as they are
  std::fwrite(utf8.data(), 1, static_cast<size_t>(bytes), stdout);
  return 0;
}
