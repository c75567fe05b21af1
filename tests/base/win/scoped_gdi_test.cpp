// The scoped GDI types, thousands at a time: created fonts, pens, brushes,
// bitmaps, regions and DCs deleted; selections and clip regions put back;
// window DCs released; paint scopes ended.
//
// The process's GDI object count (GetGuiResources, GR_GDIOBJECTS) would show
// a leak at once, but Wine's GetGuiResources is a stub that returns 0. So each
// test first keeps a few objects and sees whether the count follows them
// (GdiCount), and compares the count at its end only where it does. The
// checks that hold under Wine as well ask the system about each object:
//   - a deleted object's handle has no object type any more (GetObjectType
//     0), and an object still selected into a DC survives DeleteObject;
//   - a released window DC belongs to no window (WindowFromDC null), and the
//     system gives a released DC out again, whereas every DC that is not
//     released is a new one.
// Each test shows first, with objects it keeps by hand, that its checks see
// what they are meant to see.
#include "base/win/scoped_gdi.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <set>
#include <utility>

namespace {

using zevo::AutoDeleteBitmap;
using zevo::AutoDeleteBrush;
using zevo::AutoDeleteDC;
using zevo::AutoDeleteFont;
using zevo::AutoDeletePen;
using zevo::AutoDeleteRegion;
using zevo::AutoEndPaint;
using zevo::AutoReleaseDC;
using zevo::AutoRestoreClip;
using zevo::AutoRestoreSelection;

constexpr int kMany = 3000;  // scoped objects of each kind per test
constexpr int kKept = 16;    // objects kept by hand to show that a check can fail

HFONT make_font() {
  return CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     FIXED_PITCH | FF_MODERN, L"Courier New");
}
HPEN make_pen() {
  return CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
}
HBRUSH make_brush() {
  return CreateSolidBrush(RGB(0, 0, 200));
}
HBITMAP make_bitmap() {
  return CreateBitmap(8, 8, 1, 1, nullptr);  // monochrome: fits any memory DC
}
HRGN make_region() {
  return CreateRectRgn(2, 2, 40, 30);
}
HDC make_dc() {
  return CreateCompatibleDC(nullptr);
}

// The process's GDI object count, trusted only where it follows objects.
class GdiCount {
 public:
  GdiCount() {
    DWORD before = now();
    HFONT kept[kKept];
    for (HFONT& font : kept)
      font = make_font();
    DWORD during = now();
    for (HFONT font : kept)
      DeleteObject(font);
    counts_ = during >= before + kKept;
    // Either the count follows the objects kept, or it is the 0 of a platform
    // that does not count (Wine); any other figure is a fault worth seeing.
    if (!counts_) {
      EXPECT_EQ(during, 0u) << "GDI object count moved, but not with the objects: " << before
                            << " -> " << during;
      static bool told = false;
      if (!told) {
        std::printf(
            "note: GetGuiResources counts no GDI objects here (%lu with %d kept);"
            " the object checks stand alone\n",
            static_cast<unsigned long>(during), kKept);
        told = true;
      }
    }
    start_ = now();
  }

  // At the end of a test: the count is back where it started.
  void expect_back() const {
    if (counts_) {
      EXPECT_EQ(now(), start_);
    }
  }

 private:
  static DWORD now() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

  bool counts_ = false;
  DWORD start_ = 0;
};

// Created objects of one kind: each owner deletes its object at its end and
// at reset; release hands it over alive.
template <class Owner>
void expect_deleted(typename Owner::Handle (*make)(), DWORD type, const char* what) {
  // An object nobody deletes keeps its type: the check below can fail.
  typename Owner::Handle handed;
  {
    Owner owner(make());
    handed = owner.release();
  }
  ASSERT_EQ(GetObjectType(handed), type) << what;
  Owner taker(handed);  // the hand-over: this owner takes it over
  taker.reset();
  EXPECT_EQ(GetObjectType(handed), 0u) << what;

  for (int i = 0; i < kMany; ++i) {
    typename Owner::Handle h;
    {
      Owner owner(make());
      h = owner.get();
      ASSERT_EQ(GetObjectType(h), type) << what << " #" << i;
    }
    ASSERT_EQ(GetObjectType(h), 0u) << what << " #" << i;
  }

  Owner owner(make());
  typename Owner::Handle first = owner.get();
  owner.reset(make());
  EXPECT_EQ(GetObjectType(first), 0u) << what;
  EXPECT_EQ(GetObjectType(owner.get()), type) << what;
}

TEST(ScopedGdi, CreatedObjectsAreDeletedAtTheirEnd) {
  GdiCount count;
  expect_deleted<AutoDeleteFont>(make_font, OBJ_FONT, "font");
  expect_deleted<AutoDeletePen>(make_pen, OBJ_PEN, "pen");
  expect_deleted<AutoDeleteBrush>(make_brush, OBJ_BRUSH, "brush");
  expect_deleted<AutoDeleteBitmap>(make_bitmap, OBJ_BITMAP, "bitmap");
  expect_deleted<AutoDeleteRegion>(make_region, OBJ_REGION, "region");
  expect_deleted<AutoDeleteDC>(make_dc, OBJ_MEMDC, "memory DC");
  count.expect_back();
}

TEST(ScopedGdi, SelectionsArePutBackBeforeTheObjectsAreDeleted) {
  GdiCount count;
  AutoDeleteDC dc(make_dc());
  ASSERT_TRUE(dc);
  const UINT kinds[] = {OBJ_FONT, OBJ_PEN, OBJ_BRUSH, OBJ_BITMAP};
  HGDIOBJ original[4];
  for (int k = 0; k < 4; ++k)
    original[k] = GetCurrentObject(dc.get(), kinds[k]);

  // An object still selected survives DeleteObject (Windows refuses, Wine
  // waits until it leaves the DC): so the type check below sees a selection
  // that was not put back.
  HFONT stuck = make_font();
  HGDIOBJ old = SelectObject(dc.get(), stuck);
  DeleteObject(stuck);
  EXPECT_EQ(GetObjectType(stuck), static_cast<DWORD>(OBJ_FONT));
  SelectObject(dc.get(), old);
  if (GetObjectType(stuck)) DeleteObject(stuck);
  EXPECT_EQ(GetObjectType(stuck), 0u);

  for (int i = 0; i < kMany; ++i) {
    HGDIOBJ made[4];
    {
      AutoDeleteFont font(make_font());
      AutoDeletePen pen(make_pen());
      AutoDeleteBrush brush(make_brush());
      AutoDeleteBitmap bitmap(make_bitmap());
      made[0] = font.get();
      made[1] = pen.get();
      made[2] = brush.get();
      made[3] = bitmap.get();
      AutoRestoreSelection with_font(dc.get(), font.get());
      AutoRestoreSelection with_pen(dc.get(), pen.get());
      AutoRestoreSelection with_brush(dc.get(), brush.get());
      AutoRestoreSelection with_bitmap(dc.get(), bitmap.get());
      ASSERT_TRUE(with_font.selected() && with_pen.selected() && with_brush.selected() &&
                  with_bitmap.selected())
          << i;
      for (int k = 0; k < 4; ++k)
        ASSERT_EQ(GetCurrentObject(dc.get(), kinds[k]), made[k]) << k << " #" << i;
      RECT box = {0, 0, 8, 8};
      FillRect(dc.get(), &box, brush.get());
      TextOutW(dc.get(), 0, 0, L"x", 1);
    }
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(GetCurrentObject(dc.get(), kinds[k]), original[k]) << k << " #" << i;
      ASSERT_EQ(GetObjectType(made[k]), 0u) << k << " #" << i;
    }
  }

  // Nested selections of one kind unwind in reverse order.
  {
    AutoDeleteFont outer(make_font());
    AutoDeleteFont inner(make_font());
    AutoRestoreSelection with_outer(dc.get(), outer.get());
    {
      AutoRestoreSelection with_inner(dc.get(), inner.get());
      EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), inner.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), outer.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), original[0]);
  count.expect_back();
}

// Whether dc has a clip region, and if so whether it is the one of
// make_region.
enum class Clip { kNone, kMadeRegion, kOther };
Clip clip_of(HDC dc) {
  AutoDeleteRegion now(CreateRectRgn(0, 0, 0, 0));
  AutoDeleteRegion made(make_region());
  if (!now || !made) return Clip::kOther;
  switch (GetClipRgn(dc, now.get())) {
    case 0:
      return Clip::kNone;
    case 1:
      return EqualRgn(now.get(), made.get()) ? Clip::kMadeRegion : Clip::kOther;
  }
  return Clip::kOther;
}

TEST(ScopedGdi, ClipScopesPutTheClipRegionBack) {
  GdiCount count;
  AutoDeleteDC dc(make_dc());
  ASSERT_TRUE(dc);
  ASSERT_EQ(clip_of(dc.get()), Clip::kNone);

  // A clip narrowed without a scope stays: the checks below see a clip that
  // was not put back.
  IntersectClipRect(dc.get(), 0, 0, 10, 10);
  EXPECT_EQ(clip_of(dc.get()), Clip::kOther);
  SelectClipRgn(dc.get(), nullptr);
  EXPECT_EQ(clip_of(dc.get()), Clip::kNone);

  // A DC without a clip region has none again after each scope.
  for (int i = 0; i < kMany; ++i) {
    {
      AutoRestoreClip scope(dc.get());
      ASSERT_EQ(scope.saved(), nullptr) << i;
      IntersectClipRect(dc.get(), 1, 1, 20, 20);
      IntersectClipRect(dc.get(), 5, 5, 30, 30);
      ASSERT_EQ(clip_of(dc.get()), Clip::kOther) << i;
    }
    ASSERT_EQ(clip_of(dc.get()), Clip::kNone) << i;
  }

  // A DC with a clip region gets it back, and the copy the scope kept is
  // deleted.
  {
    AutoDeleteRegion region(make_region());
    ASSERT_TRUE(region);
    ASSERT_NE(SelectClipRgn(dc.get(), region.get()), ERROR);
  }
  ASSERT_EQ(clip_of(dc.get()), Clip::kMadeRegion);
  for (int i = 0; i < kMany; ++i) {
    HRGN kept;
    {
      AutoRestoreClip scope(dc.get());
      kept = scope.saved();
      ASSERT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_REGION)) << i;
      IntersectClipRect(dc.get(), 10, 10, 20, 20);
      ASSERT_EQ(clip_of(dc.get()), Clip::kOther) << i;
    }
    ASSERT_EQ(clip_of(dc.get()), Clip::kMadeRegion) << i;
    ASSERT_EQ(GetObjectType(kept), 0u) << i;
  }

  // Nested scopes unwind in reverse order.
  {
    AutoRestoreClip outer(dc.get());
    IntersectClipRect(dc.get(), 10, 10, 20, 20);
    {
      AutoRestoreClip inner(dc.get());
      SelectClipRgn(dc.get(), nullptr);
      EXPECT_EQ(clip_of(dc.get()), Clip::kNone);
    }
    EXPECT_EQ(clip_of(dc.get()), Clip::kOther);
  }
  EXPECT_EQ(clip_of(dc.get()), Clip::kMadeRegion);
  SelectClipRgn(dc.get(), nullptr);
  count.expect_back();
}

// What a test window's WM_PAINT did; kept in the window's user data.
struct Painter {
  bool end_paint = true;  // false: BeginPaint without EndPaint, the fault to see
  int paints = 0;
  HDC last = nullptr;
  bool last_was_the_windows = false;  // the paint DC belonged to the window
  std::set<HDC> dcs;                  // every paint DC seen
};

// Notes the DC of a paint while it is in use.
void note(Painter* painter, HWND wnd, HDC dc) {
  painter->last = dc;
  painter->last_was_the_windows = WindowFromDC(dc) == wnd;
  painter->dcs.insert(dc);
}

LRESULT CALLBACK paint_proc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Painter* painter = reinterpret_cast<Painter*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (msg != WM_PAINT || !painter) return DefWindowProcW(wnd, msg, wparam, lparam);
  ++painter->paints;
  if (!painter->end_paint) {
    PAINTSTRUCT ps;
    note(painter, wnd, BeginPaint(wnd, &ps));  // never ended
    return 0;
  }
  AutoEndPaint paint(wnd);
  note(painter, wnd, paint.dc());
  AutoDeleteBrush brush(make_brush());
  AutoDeleteFont font(make_font());
  AutoRestoreSelection with_font(paint.dc(), font.get());
  FillRect(paint.dc(), &paint.rect(), brush.get());
  TextOutW(paint.dc(), 2, 2, L"paint", 5);
  return 0;
}

// A shown top-level window of a class of the test's own, painted by
// paint_proc with the given painter (null: the default painting).
class TestWindow {
 public:
  explicit TestWindow(Painter* painter = nullptr) {
    static ATOM atom = [] {
      WNDCLASSW wc = {};
      wc.lpfnWndProc = paint_proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"Lumora test paint";
      return RegisterClassW(&wc);
    }();
    if (!atom) return;
    wnd = CreateWindowW(L"Lumora test paint", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!wnd) return;
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(painter));
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    UpdateWindow(wnd);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  // Also takes back the DCs of any paint that was never ended.
  ~TestWindow() {
    if (wnd) DestroyWindow(wnd);
  }

  HWND wnd = nullptr;
};

TEST(ScopedGdi, WindowDCsAreReleasedToTheWindow) {
  GdiCount count;

  // DCs not released: each one is new and stays the window's.
  {
    TestWindow other;
    ASSERT_NE(other.wnd, nullptr);
    std::set<HDC> kept;
    for (int i = 0; i < kKept; ++i) {
      HDC dc = GetDC(other.wnd);
      EXPECT_EQ(WindowFromDC(dc), other.wnd);
      kept.insert(dc);
    }
    EXPECT_EQ(kept.size(), static_cast<size_t>(kKept));
    for (HDC dc : kept)
      ReleaseDC(other.wnd, dc);
  }

  {
    TestWindow window;
    ASSERT_NE(window.wnd, nullptr);
    std::set<HDC> seen;
    for (int i = 0; i < kMany; ++i) {
      HDC got;
      {
        AutoReleaseDC dc(window.wnd);
        got = dc.get();
        ASSERT_NE(got, nullptr) << i;
        ASSERT_EQ(WindowFromDC(got), window.wnd) << i;
        AutoRestoreSelection with_pen(dc.get(), GetStockObject(BLACK_PEN));
        MoveToEx(dc.get(), 0, 0, nullptr);
        LineTo(dc.get(), 10, 10);
      }
      ASSERT_EQ(WindowFromDC(got), nullptr) << i;
      seen.insert(got);
    }
    // Released DCs are given out again: a few serve thousands of scopes.
    EXPECT_LT(seen.size(), static_cast<size_t>(kKept));
  }
  count.expect_back();
}

TEST(ScopedGdi, PaintScopesEndTheirPaint) {
  GdiCount count;

  // Paints never ended: each one takes a new DC, which stays the window's.
  {
    Painter keeping;
    keeping.end_paint = false;
    TestWindow window(&keeping);
    ASSERT_NE(window.wnd, nullptr);
    keeping.dcs.clear();
    for (int i = 0; i < kKept; ++i) {
      InvalidateRect(window.wnd, nullptr, TRUE);
      UpdateWindow(window.wnd);
      EXPECT_TRUE(keeping.last_was_the_windows);
      EXPECT_EQ(WindowFromDC(keeping.last), window.wnd);
    }
    EXPECT_EQ(keeping.dcs.size(), static_cast<size_t>(kKept));
  }

  {
    Painter painter;
    TestWindow window(&painter);
    ASSERT_NE(window.wnd, nullptr);
    painter.dcs.clear();
    for (int i = 0; i < kMany; ++i) {
      int before = painter.paints;
      InvalidateRect(window.wnd, nullptr, TRUE);
      UpdateWindow(window.wnd);
      ASSERT_GT(painter.paints, before) << i;
      ASSERT_NE(painter.last, nullptr) << i;
      ASSERT_TRUE(painter.last_was_the_windows) << i;
      ASSERT_EQ(WindowFromDC(painter.last), nullptr) << i;  // EndPaint released it
    }
    EXPECT_LT(painter.dcs.size(), static_cast<size_t>(kKept));
    RECT rest;
    EXPECT_FALSE(GetUpdateRect(window.wnd, &rest, FALSE));  // every paint validated
  }
  count.expect_back();
}

}  // namespace
