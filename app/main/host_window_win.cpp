#include "app/main/host_window_win.h"

#include "base/app.h"
#include "base/text/text_file_r.h"
#include "editor/view/painter.h"
#include "editor/view/vconfig.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

const wchar_t kHostClass[] = L"Lumora HostWnd";

// The extensions whose files are coloured with the C keyword file.
bool is_c_family(const std::wstring& name) {
  size_t dot = name.find_last_of(L'.');
  size_t slash = name.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return false;
  std::wstring ext = name.substr(dot + 1);
  for (wchar_t& c : ext)
    c = static_cast<wchar_t>(std::towlower(c));
  for (const wchar_t* known : {L"c", L"cpp", L"cxx", L"cc", L"h", L"hpp"})
    if (ext == known) return true;
  return false;
}

// The program's folder, with a trailing backslash.
std::wstring program_folder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  size_t slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

// The bytes of a small file, or nothing.
std::vector<char> read_bytes(const std::wstring& name) {
  std::vector<char> bytes;
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart < (1 << 20)) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
      bytes.clear();
  }
  CloseHandle(file);
  return bytes;
}

// The layout a document type starts from before its layout file: keywords in
// blue, the line-end and end-of-file marks shown.
scrivel::VConfig document_layout() {
  scrivel::VConfig c = scrivel::VConfig::built_in(scrivel::view::screen_logpixels_y());
  c.colors[scrivel::kColorKeyword] = 0xE65A00;  // 0x00BBGGRR: RRGGBB 005AE6
  c.colors[scrivel::kColorMarks] = 0xF0C8F0;
  c.marks[scrivel::kShowEof] = true;
  c.marks[scrivel::kShowLineEnd] = true;
  return c;
}

}  // namespace

HostWindow::HostWindow() : WndImpl(kHostClass, WS_OVERLAPPEDWINDOW, 0) {
  WNDCLASSEXW wc = {};
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kHostClass;
  register_class(&wc);  // fails harmlessly when already registered
}

HostWindow::~HostWindow() {
  destroy();
}

bool HostWindow::start_up(const zevo::Path& file, int charset, int line) {
  zevo::String title;
  title.set_text(L"Lumora - ");
  if (file.length() > 0)
    title.append(file.c_str(), file.length());
  else
    title.append(L"(untitled)", 10);
  if (!create(title.c_str(), nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr))
    return false;
  if (!edit_.document()) return false;
  edit_.view()->set_config(document_layout());
  if (file.length() > 0) load(file, charset);
  if (line > 0 && edit_.view()->cursor())
    edit_.view()->cursor()->move_cur(scrivel::DPos(0, static_cast<uint32_t>(line - 1)), false);
  return true;
}

void HostWindow::show_up() {
  ShowWindow(wnd_, SW_SHOWNORMAL);
  UpdateWindow(wnd_);
  SetFocus(edit_.hwnd());
}

void HostWindow::on_create(CREATESTRUCTW* cs) {
  (void)cs;
  RECT client;
  GetClientRect(wnd_, &client);
  edit_.create(L"", wnd_, 0, 0, client.right, client.bottom, nullptr);
}

void HostWindow::load(const zevo::Path& file, int charset) {
  apply_keywords(file);
  zevo::TextFileR* reader = new zevo::TextFileR(charset);
  if (!reader->open(file.c_str())) {
    delete reader;
    return;
  }
  // The document takes the reader and ends it, also when loading fails (a
  // file too large for memory leaves the document empty).
  edit_.document()->open_file(reader);
}

void HostWindow::apply_keywords(const zevo::Path& file) {
  if (!is_c_family(std::wstring(file.c_str(), file.length()))) return;
  std::vector<char> bytes = read_bytes(program_folder() + L"type\\C.kwd");
  if (bytes.size() < 2) return;
  // Keyword files are UTF-16 little-endian: units straight from the bytes.
  std::vector<wchar_t> units(bytes.size() / 2);
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  edit_.document()->set_keywords(units.data(), units.size());
}

LRESULT HostWindow::on_message(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // A minimised window reports a client area of 0 x 0: the text keeps
      // its layout for when the window comes back.
      if (wp != SIZE_MINIMIZED && edit_.hwnd())
        MoveWindow(edit_.hwnd(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (edit_.hwnd()) SetFocus(edit_.hwnd());
      return 0;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}
