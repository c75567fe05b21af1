// The main window's status bar: the caret position at the left, then the
// character set and the line end of the file on the right, and right of
// them, while the window is zoomed, the zoom ("150%"). The character set's
// part carries a tool tip (why the file was read in that character set).
// The right-hand texts are kept so that they are written again whenever the
// parts are laid out anew.
//
// The bar paints itself: under Wine the control's own paint takes 10-15 ms
// (its themed background, drawn again for every change of text), which on
// every key kept the thread busy 10 ms after the key's pixels were out. The
// control draws its background once per size, parts and look into a bitmap
// (with no text: the texts are kept here, and the control's messages for
// them are answered from here, so other programs read them as before), and
// a paint copies that and draws the texts the way the control does. A new
// text only marks its part for repainting, which comes once the thread is
// idle, after the view's.
//
//   | (12,5)                    | UTF8 | CRLF |            at 100%: 3 parts
//   | (12,5)             | UTF8 | CRLF | 150% |            zoomed:  4 parts
#pragma once

#include "base/string.h"
#include "base/win/controls.h"
#include "base/win/scoped_gdi.h"

namespace lumora {

class LmStBar : public zevo::StatusBar {
 public:
  enum Part { kPosition = 0, kCharset = 1, kLineEnd = 2, kZoom = 3 };

  LmStBar() = default;
  LmStBar(const LmStBar&) = delete;
  LmStBar& operator=(const LmStBar&) = delete;
  ~LmStBar() override;

  // The control, as StatusBar::create makes it, painted as above.
  bool create(HWND parent);

  // Lays the parts out over the bar's width (the character set at least the
  // width of "BBBBB", the line end of "BBBBM", the zoom, when there is one,
  // of "5000%", each wider when its text needs it) and writes the right-hand
  // texts; the bar's height, 0 when it is hidden.
  int auto_resize(bool maximised);

  // The character set's text (its short name, with a marker when the file
  // did not decode exactly) and its tool tip (empty: none).
  void set_cs(const wchar_t* text, const wchar_t* tip = L"");
  // 0 CR, 1 LF, 2 CRLF; anything else shows nothing.
  void set_lb(int line_end);
  // Any text for the line-end part ("CRLF+LF").
  void set_lb_text(const wchar_t* text);
  // The zoom's text ("150%"); empty: no zoom part.
  void set_zoom(const wchar_t* text);
  // While a long piece of work shows its progress ("Loading... 45%"), the
  // position part shows that instead; the positions set meanwhile are kept,
  // and the last of them comes back when the progress ends.
  void set_text(Part part, const wchar_t* text);
  void set_progress(const wchar_t* text);
  void end_progress();
  bool shows_progress() const { return progress_.length() > 0; }
  void show(bool visible);
  // The bar's text sized for dpi, the font the bar was made with being for
  // made_dpi: that font scaled (a font of the bar's own), or the font it was
  // made with again at made_dpi; the parts are laid out anew
  // (lm_st_bar_dpi_win.cpp).
  void use_dpi(int made_dpi, int dpi);

  // Paints the part of the bar inside rc into dc, as the bar's paint does.
  void paint(HDC dc, const RECT& rc);

  // What the parts and the tip show now.
  const zevo::String& cs_text() const { return charset_; }
  const zevo::String& lb_text() const { return line_end_; }
  const zevo::String& cs_tip() const { return tip_; }
  const zevo::String& zoom_text() const { return zoom_; }
  const zevo::String& progress_text() const { return progress_; }

 private:
  // What the background was drawn for: when any of it changes, it is drawn
  // again.
  struct Look {
    int width = 0, height = 0;
    int parts = 0;
    int edges[4] = {};
    bool grip = false;  // the parent not maximised
    HFONT font = nullptr;
    bool operator==(const Look& other) const;
  };

  static LRESULT CALLBACK bar_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                   DWORD_PTR self);
  LRESULT on_bar_message(UINT msg, WPARAM wp, LPARAM lp);
  Look look_now() const;
  // The background for look in background_, drawn by the control when it
  // is not there yet; false when no bitmap could be made.
  bool draw_background(HDC like, const Look& look);
  // Shows text in part (kPosition ... kZoom): marks the part for repainting
  // when the text changed.
  void show_text(int part, const wchar_t* text);
  // The control's answer to SB_GETTEXTW (out null: SB_GETTEXTLENGTHW).
  LRESULT get_text(int part, wchar_t* out) const;
  void update_tip();
  // auto_resize with the main window's present state.
  void lay_out_again();

  zevo::String charset_;
  zevo::String line_end_ = zevo::String(L"CRLF");
  zevo::String tip_;
  zevo::String zoom_;
  zevo::String position_;   // the position part's text under the progress
  zevo::String progress_;   // empty: no progress shown
  HWND tooltip_ = nullptr;  // owned; made with the first tip
  // The font the bar was made with (not owned: the control's, or the stock
  // GUI font when the control had none) and its description, taken at the
  // first use_dpi; then the scaled font the bar shows while not at its
  // made DPI (empty at it).
  HFONT made_font_ = nullptr;
  LOGFONTW made_font_desc_ = {};
  zevo::AutoDeleteFont scaled_font_;
  // The DPI the bar shows at and the one its first font is for: the parts'
  // widths, measured in the system font, scale by their ratio.
  int dpi_ = 1, made_dpi_ = 1;
  zevo::String shown_[4];  // what each part shows, by Part
  zevo::AutoDeleteBitmap background_;
  Look background_look_;
  bool background_stale_ = true;  // the colours, theme or settings changed
  bool drawing_background_ = false;
};

}  // namespace lumora
