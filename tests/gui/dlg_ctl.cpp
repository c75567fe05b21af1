// Drives a control of a dialog in another process of the program, for the
// GUI scenarios: the dialog is the visible top-level window titled exactly
// TITLE, the control the first one with that id among all its
// descendants (so the controls of an Open or Save As extension are found
// inside the platform's dialog).
//
//   dlg_ctl TITLE set ID TEXT      WM_SETTEXT
//   dlg_ctl TITLE get ID           prints the text (UTF-8)
//   dlg_ctl TITLE select ID TEXT   selects the combo-box item with that text
//   dlg_ctl TITLE selected ID      prints the selected combo-box item
//   dlg_ctl TITLE items ID         prints every combo-box item, one a line
//   dlg_ctl TITLE choose ID TEXT   selects the item with that text in a list
//                                  box or combo box and tells the dialog, as
//                                  a user's click does (LBN_/CBN_SELCHANGE)
//   dlg_ctl TITLE checked ID       prints 1 when the check box is marked, else 0
//   dlg_ctl TITLE size ID          prints the control's width and height in pixels
//   dlg_ctl TITLE click ID         BM_CLICK on a button
//   dlg_ctl TITLE command ID       WM_COMMAND (BN_CLICKED, ID) to the dialog
//   dlg_ctl TITLE exists           exit 0 when the window is there
//   dlg_ctl TITLE controls         prints every descendant's id, class, text
//   dlg_ctl TITLE status PATTERN   waits (every 10 ms, up to 40 s) until the
//                                  window's status bar (its first part)
//                                  matches the regular expression PATTERN
//                                  from its start, and prints it: a text
//                                  shown for a second is seen at once, not
//                                  after a Wine start-up per look
//   dlg_ctl TITLE focused          prints the id of the control that has the
//                                  keyboard focus in the window's thread
//   dlg_ctl TITLE rect CLASS       prints, in screen coordinates (left top
//                                  right bottom), the client area of the
//                                  first descendant of that class, or the
//                                  window's own rectangle for -
//   dlg_ctl TITLE move X Y         moves the window (its size kept) so that
//                                  its top left corner is at X Y
//
// Several commands may follow one TITLE (dlg_ctl TITLE set 1152 NAME select
// 1002 UTF-8 click 1): they run in order in one process, which saves a Wine
// start-up (0.2 to 0.4 s) for each, and the first that fails ends the run.
//
// Exit 0 on success, 1 when the window or control is missing or the text
// is not among the items, 2 for a command line it cannot read.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Find {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK match_title(HWND wnd, LPARAM lp) {
  Find* f = reinterpret_cast<Find*>(lp);
  wchar_t title[512];
  if (IsWindowVisible(wnd) && GetWindowTextW(wnd, title, 512) >= 0 &&
      std::wcscmp(title, f->title) == 0) {
    f->found = wnd;
    return FALSE;
  }
  return TRUE;
}

struct FindId {
  int id;
  const wchar_t* cls;  // null: any class
  HWND found;
};

BOOL CALLBACK match_id(HWND wnd, LPARAM lp) {
  FindId* f = reinterpret_cast<FindId*>(lp);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  if (GetDlgCtrlID(wnd) == f->id && (!f->cls || _wcsicmp(cls, f->cls) == 0)) {
    f->found = wnd;
    return FALSE;
  }
  return TRUE;
}

// The first descendant of the class alone (the id is not looked at).
BOOL CALLBACK match_class(HWND wnd, LPARAM lp) {
  FindId* f = reinterpret_cast<FindId*>(lp);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  if (_wcsicmp(cls, f->cls) == 0) {
    f->found = wnd;
    return FALSE;
  }
  return TRUE;
}

void print_utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string bytes(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], n,
                      nullptr, nullptr);
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring window_text(HWND w) {
  const int n = static_cast<int>(SendMessageW(w, WM_GETTEXTLENGTH, 0, 0));
  std::vector<wchar_t> text(n + 1);
  SendMessageW(w, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

std::wstring item_text(HWND combo, int i) {
  const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
  if (n == CB_ERR) return L"";
  std::vector<wchar_t> text(n + 1);
  SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

BOOL CALLBACK describe_control(HWND w, LPARAM lp) {
  wchar_t cls[64] = {};
  GetClassNameW(w, cls, 64);
  *reinterpret_cast<std::wstring*>(lp) +=
      std::to_wstring(GetDlgCtrlID(w)) + L" " + cls + L" " + window_text(w) + L"\n";
  return TRUE;
}

// Runs one command on the dialog; its arguments are args[0 .. arity - 1].
int run(HWND dialog, const std::wstring& command, wchar_t** args) {
  if (command == L"exists") return 0;
  if (command == L"controls") {
    // Every descendant: its id, class and text, one a line (for writing
    // scenarios).
    std::wstring all;
    EnumChildWindows(dialog, describe_control, reinterpret_cast<LPARAM>(&all));
    print_utf8(all);
    return 0;
  }
  if (command == L"focused") {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) || !info.hwndFocus)
      return 1;
    print_utf8(std::to_wstring(GetDlgCtrlID(info.hwndFocus)));
    return 0;
  }
  if (command == L"rect") {
    HWND target = dialog;
    if (std::wcscmp(args[0], L"-") != 0) {
      FindId c{0, args[0], nullptr};
      EnumChildWindows(dialog, match_class, reinterpret_cast<LPARAM>(&c));
      if (!c.found) return 1;
      target = c.found;
    }
    RECT r;
    if (target == dialog) {
      GetWindowRect(target, &r);
    } else {
      GetClientRect(target, &r);
      MapWindowPoints(target, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    print_utf8(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
               std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    return 0;
  }
  if (command == L"move") {
    return SetWindowPos(dialog, nullptr, _wtoi(args[0]), _wtoi(args[1]), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
               ? 0
               : 1;
  }
  if (command == L"status") {
    FindId bar{0, L"msctls_statusbar32", nullptr};
    EnumChildWindows(dialog, match_class, reinterpret_cast<LPARAM>(&bar));
    if (!bar.found) return 1;
    const std::wregex pattern(args[0]);
    for (int tries = 0; tries < 4000; ++tries) {
      const std::wstring text = window_text(bar.found);
      if (std::regex_search(text, pattern, std::regex_constants::match_continuous)) {
        print_utf8(text);
        return 0;
      }
      Sleep(10);
    }
    return 1;
  }
  // A button's id may also be a list view's (1 in the platform's file
  // dialogs): clicks go to buttons only.
  FindId c{_wtoi(args[0]), command == L"click" ? L"Button" : nullptr, nullptr};
  EnumChildWindows(dialog, match_id, reinterpret_cast<LPARAM>(&c));
  if (command == L"command") {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(c.found));
    return 0;
  }
  if (!c.found) return 1;
  HWND control = c.found;
  if (command == L"set") {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[1]));
    return 0;
  }
  if (command == L"get") {
    print_utf8(window_text(control));
    return 0;
  }
  if (command == L"click") {
    // Posted: a button that opens a modal loop must not hold this program.
    PostMessageW(control, BM_CLICK, 0, 0);
    return 0;
  }
  if (command == L"checked") {
    print_utf8(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"1" : L"0");
    return 0;
  }
  if (command == L"size") {
    RECT r = {};
    if (!GetWindowRect(control, &r)) return 1;
    print_utf8(std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top));
    return 0;
  }
  if (command == L"choose") {
    wchar_t cls[64] = {};
    GetClassNameW(control, cls, 64);
    const bool list = lstrcmpiW(cls, L"ListBox") == 0;
    const LRESULT i = SendMessageW(control, list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT,
                                   static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(args[1]));
    if (i < 0) return 1;
    SendMessageW(control, list ? LB_SETCURSEL : CB_SETCURSEL, i, 0);
    // LBN_SELCHANGE and CBN_SELCHANGE are both 1.
    PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), 1),
                 reinterpret_cast<LPARAM>(control));
    return 0;
  }
  const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
  if (command == L"items") {
    std::wstring all;
    for (int i = 0; i < count; ++i)
      all += item_text(control, i) + L"\n";
    print_utf8(all);
    return 0;
  }
  if (command == L"selected") {
    const int i = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    print_utf8(i == CB_ERR ? std::wstring() : item_text(control, i));
    return 0;
  }
  // select
  for (int i = 0; i < count; ++i) {
    if (item_text(control, i) == args[1]) {
      SendMessageW(control, CB_SETCURSEL, i, 0);
      return 0;
    }
  }
  return 1;
}

// The number of arguments a command takes, or -1 for an unknown one.
int arity(const std::wstring& command) {
  if (command == L"exists" || command == L"controls" || command == L"focused") return 0;
  if (command == L"get" || command == L"selected" || command == L"items" || command == L"checked" ||
      command == L"click" || command == L"command" || command == L"status" || command == L"size" ||
      command == L"rect")
    return 1;
  if (command == L"set" || command == L"select" || command == L"choose" || command == L"move")
    return 2;
  return -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: dlg_ctl TITLE COMMAND [ID [TEXT]] [COMMAND [ID [TEXT]]]...\n");
    return 2;
  }
  Find f{argv[1], nullptr};
  EnumWindows(match_title, reinterpret_cast<LPARAM>(&f));
  if (!f.found) return 1;
  for (int k = 2; k < argc;) {
    const std::wstring command = argv[k];
    const int n = arity(command);
    if (n < 0 || k + 1 + n > argc) return 2;
    const int status = run(f.found, command, argv + k + 1);
    if (status != 0) return status;
    k += 1 + n;
  }
  return 0;
}
