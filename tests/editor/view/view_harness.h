// A view of a real document over the fixed width function and a window that
// records what it is asked to do.
#pragma once

#include "editor/doc/document.h"
#include "editor/view/view_impl.h"
#include "fixed_widths.h"

#include <string>
#include <vector>

namespace view_test {

using scrivel::DPos;
using scrivel::doc::Document;
using scrivel::view::ViewImpl;
using scrivel::view::VPos;

class RecordingSurface : public scrivel::view::ViewSurface {
 public:
  struct Rect {
    long left, top, right, bottom;
    bool whole;  // the whole client area
  };
  void invalidate(const RECT* rect) override;
  void validate(const RECT& rect) override;
  void update() override { ++updates; }
  void set_scroll_info(int bar, const SCROLLINFO& info) override;
  int track_pos(int bar) override { return bar == SB_VERT ? v_track : h_track; }
  void scroll_content(int dx, int dy, const RECT* clip) override;
  void clear();
  bool whole_invalidated() const;

  std::vector<Rect> invalidated, validated;
  struct Scroll {
    int dx, dy;
    bool clipped;
  };
  std::vector<Scroll> scrolls;
  int updates = 0;
  int scroll_infos = 0;         // set_scroll_info calls
  SCROLLINFO h_bar{}, v_bar{};  // the last set
  int h_track = 0, v_track = 0;
};

// Forwards the document's events to the view.
class Forwarder final : public scrivel::doc::DocEvHandler {
 public:
  explicit Forwarder(ViewImpl& view) : view_(view) {}
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                      bool normal) override {
    view_.on_text_update(s, e, e2, reparsed, normal);
  }
  void on_busy_end() override { view_.on_busy_end(); }
  bool reserve_lines(uint32_t at, uint32_t count) override {
    return view_.reserve_lines(at, count);
  }

 private:
  ViewImpl& view_;
};

// A document with the given text (lines joined by CR LF) and its view in a
// client area of width x height pixels, wrapping by wrap_type, with line
// numbers when asked.
class ViewFixture {
 public:
  ViewFixture(const std::wstring& text, int wrap_type, int width = 400, int height = 300,
              bool line_numbers = false, int tab_step = 4);
  ~ViewFixture();

  void insert(DPos at, const std::wstring& text);
  void erase(DPos from, DPos to);

  Document doc;
  FixedPainterFactory factory;
  RecordingSurface surface;
  ViewImpl* view;  // owned

 private:
  Forwarder* forwarder_;  // owned
};

// The elements of line i's WLine.
std::vector<uint32_t> wline(const ViewImpl& v, uint32_t i);
std::wstring join_lines(const std::vector<std::wstring>& lines);
// The whole text, CR LF between lines.
std::wstring all_text(Document& doc);

}  // namespace view_test
