// GDI objects and device contexts that release themselves, each type named
// for what it calls at its end:
//
//   AutoDeleteFont, AutoDeletePen,     DeleteObject  an object this code created
//   AutoDeleteBrush, AutoDeleteBitmap,
//   AutoDeleteRegion
//   AutoDeleteDC                       DeleteDC      a DC this code created
//                                                    (CreateCompatibleDC)
//   AutoReleaseDC                      ReleaseDC     a window's DC from GetDC
//   AutoEndPaint                       EndPaint      a paint scope from BeginPaint
//   AutoRestoreSelection               SelectObject  the object a selection
//                                                    replaced, put back
//   AutoRestoreClip                    SelectClipRgn the clip region a DC had,
//                                                    put back
//
// The created ones are owners like the kernel-handle ones (base/scoped_handles.h):
// movable, not copyable, with release to hand the object over (to a control
// that deletes it, say; comment the hand-over where it happens). The other
// four are scopes, neither copyable nor movable: what they undo belongs to
// the place that did it.
//
//   AutoDeleteFont font(CreateFontIndirectW(&lf));
//   AutoEndPaint paint(wnd);
//   AutoRestoreSelection with_font(paint.dc(), font.get());
//   TextOutW(paint.dc(), ...);
//   // with_font puts the old font back, paint ends, then font is deleted
//
// Declare a selection after the object it selects and after the DC: locals
// and members end in reverse order, so the object leaves the DC before it is
// deleted (an object must not be deleted while it is selected) and before
// the DC is released.
#pragma once

#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

template <class Gdi>
struct DeleteObjectTraits {
  using Handle = Gdi;
  static Handle empty() { return nullptr; }
  static bool release(Handle h) { return DeleteObject(h) != FALSE; }
};

struct DeleteDCTraits {
  using Handle = HDC;
  static Handle empty() { return nullptr; }
  static bool release(Handle dc) { return DeleteDC(dc) != FALSE; }
};

using AutoDeleteFont = AutoRelease<DeleteObjectTraits<HFONT>>;
using AutoDeletePen = AutoRelease<DeleteObjectTraits<HPEN>>;
using AutoDeleteBrush = AutoRelease<DeleteObjectTraits<HBRUSH>>;
using AutoDeleteBitmap = AutoRelease<DeleteObjectTraits<HBITMAP>>;
using AutoDeleteRegion = AutoRelease<DeleteObjectTraits<HRGN>>;
using AutoDeleteDC = AutoRelease<DeleteDCTraits>;

// A window's DC (GetDC), released to the window at the end. get() is null
// when GetDC failed; nothing is released then.
class AutoReleaseDC {
 public:
  // The DC of wnd's client area; a null wnd gives the screen's.
  explicit AutoReleaseDC(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
  AutoReleaseDC(const AutoReleaseDC&) = delete;
  AutoReleaseDC& operator=(const AutoReleaseDC&) = delete;
  ~AutoReleaseDC() {
    if (dc_) ReleaseDC(wnd_, dc_);
  }

  HDC get() const { return dc_; }

 private:
  HWND wnd_;  // not owned
  HDC dc_;    // released to wnd_
};

// A paint scope for WM_PAINT: BeginPaint at the start, EndPaint at the end.
class AutoEndPaint {
 public:
  explicit AutoEndPaint(HWND wnd) : wnd_(wnd) { BeginPaint(wnd, &paint_); }
  AutoEndPaint(const AutoEndPaint&) = delete;
  AutoEndPaint& operator=(const AutoEndPaint&) = delete;
  // Every BeginPaint needs its EndPaint, also one that gave no DC: EndPaint
  // also shows the caret again that BeginPaint hid.
  ~AutoEndPaint() { EndPaint(wnd_, &paint_); }

  // Null when BeginPaint failed.
  HDC dc() const { return paint_.hdc; }
  // The part of the client area to paint.
  const RECT& rect() const { return paint_.rcPaint; }
  // Whether the background still needs erasing.
  bool erase() const { return paint_.fErase != FALSE; }

 private:
  HWND wnd_;  // not owned
  PAINTSTRUCT paint_ = {};
};

// Selects an object into a DC and, at the end, the object it replaced back.
// For fonts, pens, brushes and bitmaps; not for regions, for which
// SelectObject returns no handle (AutoRestoreClip puts a clip back).
class AutoRestoreSelection {
 public:
  AutoRestoreSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  AutoRestoreSelection(const AutoRestoreSelection&) = delete;
  AutoRestoreSelection& operator=(const AutoRestoreSelection&) = delete;
  ~AutoRestoreSelection() {
    if (old_) SelectObject(dc_, old_);
  }

  // False when the selection failed; nothing is put back then.
  bool selected() const { return old_ != nullptr; }

 private:
  HDC dc_;       // not owned
  HGDIOBJ old_;  // not owned: selected again at the end
};

// Keeps the clip region a DC has and, at the end, puts it back: a copy of
// the region, or no clip region at all when the DC had none. In between the
// clip may be narrowed at will (IntersectClipRect), as a paint does to stay
// inside its rectangle whatever DC it is given.
class AutoRestoreClip {
 public:
  explicit AutoRestoreClip(HDC dc) : dc_(dc), saved_(CreateRectRgn(0, 0, 0, 0)) {
    // GetClipRgn: 1 when the DC has a clip region (copied into saved_), 0
    // when it has none, -1 on error. Without a region to copy into (the
    // process is out of GDI objects) the clip is taken to be none.
    if (saved_ && GetClipRgn(dc_, saved_.get()) != 1) saved_.reset();
  }
  AutoRestoreClip(const AutoRestoreClip&) = delete;
  AutoRestoreClip& operator=(const AutoRestoreClip&) = delete;
  // SelectClipRgn copies the region: saved_ is still this scope's, and is
  // deleted after it.
  ~AutoRestoreClip() { SelectClipRgn(dc_, saved_.get()); }

  // The copy of the clip region; null when the DC had none.
  HRGN saved() const { return saved_.get(); }

 private:
  HDC dc_;  // not owned
  AutoDeleteRegion saved_;
};

}  // namespace zevo
