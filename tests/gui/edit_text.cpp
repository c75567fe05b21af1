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
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <cwchar>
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
  HWND edit = FindWindowExW(search.found, nullptr, L"Scrivel Control-01", nullptr);
  if (!edit) {
    std::fprintf(stderr, "edit_text: no edit control\n");
    return 1;
  }
  if (argc > 2 && std::wcscmp(argv[2], L"--area") == 0) {
    RECT frame, client;
    GetWindowRect(search.found, &frame);
    GetClientRect(edit, &client);
    POINT origin = {0, 0};
    ClientToScreen(edit, &origin);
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
