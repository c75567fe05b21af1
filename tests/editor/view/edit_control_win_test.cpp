// The view window and the edit control on real windows: every view leaves
// the document's listeners and deletes its GDI objects when its window ends,
// the control fills its client area with the view and answers the standard
// edit messages, and a new keyword set repaints the whole view.
#include "base/win/scoped_gdi.h"
#include "editor/doc/commands.h"
#include "editor/doc/doc_impl.h"
#include "editor/view/painter.h"
#include "editor/view/sv_edit.h"
#include "editor/view/view_paint.h"
#include "editor/view/view_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using scrivel::DPos;
using scrivel::SvEdit;
using scrivel::view::Painter;
using scrivel::view::View;

namespace {

constexpr wchar_t kFrameClass[] = L"Lumora Edit Control Test";

void pump() {
  for (int round = 0; round < 3; ++round) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
}

// A shown top-level window for the controls to live in.
class Frame {
 public:
  Frame() {
    static const bool registered = [] {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kFrameClass;
      return RegisterClassExW(&wc) != 0;
    }();
    if (registered)
      wnd_ = CreateWindowExW(0, kFrameClass, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30,
                             500, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    pump();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame() {
    if (wnd_) DestroyWindow(wnd_);
  }
  HWND hwnd() const { return wnd_; }

 private:
  HWND wnd_ = nullptr;
};

std::wstring text_of(HWND edit) {
  LRESULT n = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  LRESULT got = SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(got));
  return text;
}

// The client area of wnd as its window shows it now, one value a pixel.
std::vector<uint32_t> client_pixels(HWND wnd) {
  RECT client;
  GetClientRect(wnd, &client);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  zevo::AutoDeleteBitmap bitmap(
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  zevo::AutoDeleteDC copy(CreateCompatibleDC(nullptr));
  std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
  if (!bitmap.get() || !copy.get() || pixels.empty()) return {};
  {
    zevo::AutoRestoreSelection into(copy.get(), bitmap.get());
    zevo::AutoReleaseDC window(wnd);
    if (!BitBlt(copy.get(), 0, 0, client.right, client.bottom, window.get(), 0, 0, SRCCOPY))
      return {};
  }
  GdiFlush();
  std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
  return pixels;
}

// Takes, at each move it hears, a copy of the view window's picture.
class PictureAtMove final : public scrivel::view::CurEvHandler {
 public:
  explicit PictureAtMove(HWND view) : view_(view) {}
  void on_move(const DPos&, const DPos&) override { pictures.push_back(client_pixels(view_)); }
  std::vector<std::vector<uint32_t>> pictures;

 private:
  HWND view_;  // not owned
};

}  // namespace

TEST(ViewWindow, EveryViewLeavesTheDocumentAndDeletesItsGdiObjects) {
  Frame frame;
  ASSERT_NE(frame.hwnd(), nullptr);
  scrivel::doc::Document doc;
  for (int round = 0; round < 150; ++round) {
    auto view = std::make_unique<View>(doc, frame.hwnd());
    ASSERT_NE(view->hwnd(), nullptr);
    ASSERT_EQ(doc.impl().handler_count(), 1u);
    HWND wnd = view->hwnd();
    Painter& painter = scrivel::view::canvas_painter(*view->impl());
    HGDIOBJ objects[] = {painter.font(), painter.pen(), painter.brush()};
    if (round % 2) SetFocus(wnd);  // with a caret too
    view.reset();
    ASSERT_EQ(doc.impl().handler_count(), 0u) << "round " << round;
    EXPECT_FALSE(IsWindow(wnd));
    for (HGDIOBJ o : objects)
      ASSERT_EQ(GetObjectType(o), 0u) << "round " << round;
  }
}

// A parent destroys its children's windows before their objects end: the
// view lets go of the document and deletes its GDI objects with its window,
// not later with the object.
TEST(ViewWindow, AViewWhoseParentIsDestroyedEndsItsPartsWithItsWindow) {
  scrivel::doc::Document doc;
  for (int round = 0; round < 20; ++round) {
    auto frame = std::make_unique<Frame>();
    ASSERT_NE(frame->hwnd(), nullptr);
    View view(doc, frame->hwnd());
    ASSERT_NE(view.cursor(), nullptr);
    Painter& painter = scrivel::view::canvas_painter(*view.impl());
    HGDIOBJ objects[] = {painter.font(), painter.pen(), painter.brush()};
    SetFocus(view.hwnd());  // with a caret too
    frame.reset();
    EXPECT_EQ(view.hwnd(), nullptr);
    EXPECT_EQ(view.cursor(), nullptr);
    EXPECT_EQ(view.impl(), nullptr);
    ASSERT_EQ(doc.impl().handler_count(), 0u) << "round " << round;
    for (HGDIOBJ o : objects)
      ASSERT_EQ(GetObjectType(o), 0u) << "round " << round;
  }
}

TEST(EditControl, FillsItsClientAreaAndAnswersTheEditMessages) {
  Frame frame;
  SvEdit edit;
  ASSERT_TRUE(edit.create(L"", frame.hwnd(), 0, 0, 100, 100, nullptr));
  MoveWindow(edit.hwnd(), 0, 0, 300, 200, TRUE);
  RECT client, view_rect;
  GetClientRect(edit.hwnd(), &client);
  GetClientRect(edit.view()->hwnd(), &view_rect);
  RECT view_window;
  GetWindowRect(edit.view()->hwnd(), &view_window);
  EXPECT_EQ(view_window.right - view_window.left, client.right);
  EXPECT_EQ(view_window.bottom - view_window.top, client.bottom);

  SendMessageW(edit.hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_EQ(GetFocus(), edit.view()->hwnd());

  EXPECT_EQ(SendMessageW(edit.hwnd(), EM_CANUNDO, 0, 0), 0);
  edit.view()->cursor()->on_char(L'h');
  edit.view()->cursor()->on_char(L'i');
  EXPECT_EQ(text_of(edit.hwnd()), L"hi");
  EXPECT_EQ(SendMessageW(edit.hwnd(), EM_CANUNDO, 0, 0), 1);
  EXPECT_EQ(SendMessageW(edit.hwnd(), WM_UNDO, 0, 0), 1);
  EXPECT_EQ(text_of(edit.hwnd()), L"h");

  // Read-only: typing is ignored, Backspace still edits.
  EXPECT_EQ(SendMessageW(edit.hwnd(), EM_SETREADONLY, 1, 0), 1);
  edit.view()->cursor()->on_char(L'x');
  EXPECT_EQ(text_of(edit.hwnd()), L"h");
  edit.view()->cursor()->on_key_down(VK_BACK);
  EXPECT_EQ(text_of(edit.hwnd()), L"");
  SendMessageW(edit.hwnd(), EM_SETREADONLY, 0, 0);

  // WM_GETTEXT gives at most its room less the terminating zero.
  edit.document()->execute(scrivel::doc::Insert(DPos(0, 0), L"ab\r\ncd", 6));
  wchar_t small[4] = {L'?', L'?', L'?', L'?'};
  EXPECT_EQ(SendMessageW(edit.hwnd(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(small)), 3);
  EXPECT_EQ(std::wstring(small), L"ab\r");
  EXPECT_EQ(SendMessageW(edit.hwnd(), WM_GETTEXTLENGTH, 0, 0), 6);
}

TEST(EditControl, ResizingReWrapsAtTheEdgeAndKeywordsRepaintEverything) {
  Frame frame;
  SvEdit edit;
  ASSERT_TRUE(edit.create(L"", frame.hwnd(), 0, 0, 400, 200, nullptr));
  edit.document()->execute(scrivel::doc::Insert(DPos(0, 0), std::wstring(200, L'x').c_str(), 200));
  edit.view()->set_wrap_type(0);
  const uint32_t rows_wide = edit.view()->impl()->row_count();
  MoveWindow(edit.hwnd(), 0, 0, 200, 200, TRUE);
  EXPECT_GT(edit.view()->impl()->row_count(), rows_wide);
  EXPECT_EQ(edit.view()->impl()->canvas().wrap_width(),
            edit.view()->impl()->canvas().text_zone().right - 3);

  UpdateWindow(edit.view()->hwnd());
  RECT update;
  ASSERT_FALSE(GetUpdateRect(edit.view()->hwnd(), &update, FALSE));
  const wchar_t keywords[] = L"1111\r\n/*\r\n*/\r\n//\r\nxx\r\n";
  edit.document()->set_keywords(keywords, sizeof keywords / sizeof keywords[0] - 1);
  ASSERT_TRUE(GetUpdateRect(edit.view()->hwnd(), &update, FALSE));
  RECT client;
  GetClientRect(edit.view()->hwnd(), &client);
  EXPECT_TRUE(EqualRect(&update, &client));
}

TEST(EditControl, ANewConfigurationDrawsWithItsOwnFont) {
  Frame frame;
  SvEdit edit;
  ASSERT_TRUE(edit.create(L"", frame.hwnd(), 0, 0, 300, 200, nullptr));
  scrivel::VConfig config = scrivel::VConfig::built_in(96);
  config.font.lfHeight = -30;
  edit.view()->set_config(config);
  Painter& painter = scrivel::view::canvas_painter(*edit.view()->impl());
  zevo::AutoReleaseDC dc(edit.view()->hwnd());  // the class's own DC: the painter's
  EXPECT_EQ(dc.get(), painter.dc());
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), painter.font());
  EXPECT_GE(painter.height(), 30);
}

// A macro moves the caret once, to the end of its last change, with no
// selection, and the view is repainted as a whole when it ends: one repaint
// of the whole window, still waiting, also with the focus (a caret, which
// the view scrolls back into sight).
TEST(EditControl, AMacroLeavesTheCaretAfterItsLastChange) {
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    Frame frame;
    SvEdit edit;
    ASSERT_TRUE(edit.create(L"", frame.hwnd(), 0, 0, 300, 200, nullptr));
    if (focused) SetFocus(edit.view()->hwnd());
    std::wstring text;
    for (int i = 0; i < 300; ++i)
      text += L"cat and cat\r\n";
    edit.document()->execute(
        scrivel::doc::Insert(DPos(0, 0), text.c_str(), static_cast<uint32_t>(text.size())));
    scrivel::view::Cursor& cursor = *edit.view()->cursor();
    cursor.move_cur(DPos(2, 100), false);
    cursor.move_cur(DPos(5, 101), true);  // a selection the macro must clear
    UpdateWindow(edit.view()->hwnd());
    scrivel::doc::MacroCommand all;
    for (uint32_t line = 300; line-- > 0;)
      all.add(std::make_unique<scrivel::doc::Replace>(DPos(8, line), DPos(11, line), L"dog", 3));
    edit.document()->execute(all);
    EXPECT_EQ(cursor.cur(), DPos(11, 0));  // the last replacement was on line 0
    EXPECT_EQ(cursor.sel(), cursor.cur());
    scrivel::view::VPos expected;
    DPos at(11, 0);
    edit.view()->impl()->to_vpos(at, expected);
    EXPECT_EQ(cursor.cur().view_row, expected.view_row);
    EXPECT_EQ(cursor.cur().x, expected.x);
    RECT update, client;
    ASSERT_TRUE(GetUpdateRect(edit.view()->hwnd(), &update, FALSE));
    GetClientRect(edit.view()->hwnd(), &client);
    EXPECT_TRUE(EqualRect(&update, &client));
  }
}

// The caret's listener (the main window's status bar, slow to repaint) hears
// of a key's move once, and only after the key's text is painted: what the
// window shows at that moment is what it shows once every paint is done.
TEST(EditControl, TheCaretsListenerHearsOnceTheKeysTextIsPainted) {
  Frame frame;
  SvEdit edit;
  ASSERT_TRUE(edit.create(L"", frame.hwnd(), 0, 0, 300, 200, nullptr));
  const HWND view = edit.view()->hwnd();
  const std::wstring text = L"The quick brown fox\r\njumps over the lazy dog";
  edit.document()->execute(
      scrivel::doc::Insert(DPos(0, 0), text.c_str(), static_cast<uint32_t>(text.size())));
  SetFocus(frame.hwnd());  // no caret: its blink would change the pictures
  ASSERT_NE(GetFocus(), view);
  scrivel::view::Cursor& cursor = *edit.view()->cursor();
  cursor.move_cur(DPos(3, 0), false);
  UpdateWindow(view);
  PictureAtMove listener(view);
  cursor.set_handler(&listener);
  const struct {
    const char* what;
    UINT msg;
    WPARAM key;
  } keys[] = {
      {"a letter", WM_CHAR, L'x'}, {"BackSpace", WM_KEYDOWN, VK_BACK}, {"Enter", WM_CHAR, L'\r'}};
  for (const auto& key : keys) {
    listener.pictures.clear();
    SendMessageW(view, key.msg, key.key, 0);
    UpdateWindow(view);  // whatever was still marked
    ASSERT_EQ(listener.pictures.size(), 1u) << key.what;
    ASSERT_FALSE(listener.pictures[0].empty()) << key.what;
    EXPECT_TRUE(listener.pictures[0] == client_pixels(view)) << key.what;
  }
  EXPECT_EQ(text_of(edit.hwnd()), L"The\r\n quick brown fox\r\njumps over the lazy dog");
  // With the focus, the caret's move waits for the paint and is made there.
  SetFocus(view);
  SendMessageW(view, WM_CHAR, L'y', 0);
  POINT caret;
  ASSERT_TRUE(GetCaretPos(&caret));
  scrivel::view::ViewImpl& impl = *edit.view()->impl();
  EXPECT_EQ(caret.x, impl.canvas().text_zone().left + impl.measure(L"y", 1));
  EXPECT_EQ(caret.y, impl.canvas().painter().height());
  cursor.set_handler(nullptr);
}

// The view draws the caret itself, inverted over the text: a blink takes it
// off and puts it back, a move takes it from its old place to its new one,
// and scrolling away and back leaves the picture as it was (no caret pixels
// carried along by the scroll).
TEST(EditControl, TheViewDrawsTheCaretBlinkingAndLeavesNoTraceWhenItScrolls) {
  Frame frame;
  SvEdit edit;
  ASSERT_TRUE(edit.create(L"", frame.hwnd(), 0, 0, 300, 200, nullptr));
  const HWND view = edit.view()->hwnd();
  std::wstring text;
  for (int i = 0; i < 40; ++i)
    text += L"The quick brown fox\r\n";
  edit.document()->execute(
      scrivel::doc::Insert(DPos(0, 0), text.c_str(), static_cast<uint32_t>(text.size())));
  SetFocus(view);
  ASSERT_EQ(GetFocus(), view);
  scrivel::view::Cursor& cursor = *edit.view()->cursor();
  scrivel::view::ViewImpl& impl = *edit.view()->impl();
  cursor.move_cur(DPos(3, 1), false);
  UpdateWindow(view);
  RECT client;
  GetClientRect(view, &client);
  const int h = impl.canvas().painter().height();
  // The columns and rows of client pixels where two pictures differ, as a
  // rectangle; empty when they are the same. Every differing pixel must be
  // an inversion.
  auto changed = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    RECT r = {client.right, client.bottom, 0, 0};
    for (LONG y = 0; y < client.bottom; ++y)
      for (LONG x = 0; x < client.right; ++x) {
        const size_t i = static_cast<size_t>(y) * client.right + x;
        if (a[i] == b[i]) continue;
        EXPECT_EQ((a[i] ^ b[i]) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
        r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
             std::max(r.bottom, y + 1)};
      }
    return r;
  };
  const std::vector<uint32_t> on = client_pixels(view);
  ASSERT_FALSE(on.empty());
  SendMessageW(view, WM_TIMER, scrivel::view::kBlinkTimerId, 0);
  UpdateWindow(view);
  const std::vector<uint32_t> off = client_pixels(view);
  const LONG x3 = impl.canvas().text_zone().left + impl.measure(L"The", 3);
  RECT caret = changed(on, off);
  EXPECT_EQ(caret.left, x3);
  EXPECT_EQ(caret.right, x3 + 2);  // the insert mode's caret is 2 pixels wide
  EXPECT_EQ(caret.top, h);
  EXPECT_EQ(caret.bottom, 2 * h);
  SendMessageW(view, WM_TIMER, scrivel::view::kBlinkTimerId, 0);
  UpdateWindow(view);
  EXPECT_TRUE(client_pixels(view) == on);
  // A move shows the caret steadily at its new place, and only there.
  cursor.move_cur(DPos(3, 2), false);
  UpdateWindow(view);
  const std::vector<uint32_t> moved = client_pixels(view);
  RECT both = changed(on, moved);
  EXPECT_EQ(both.left, x3);
  EXPECT_EQ(both.top, h);
  EXPECT_EQ(both.bottom, 3 * h);
  EXPECT_TRUE(changed(off, moved).top == 2 * h);
  for (WPARAM code : {SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP, SB_LINEUP}) {
    SendMessageW(view, WM_VSCROLL, code, 0);
    UpdateWindow(view);
  }
  EXPECT_TRUE(client_pixels(view) == moved);
}
