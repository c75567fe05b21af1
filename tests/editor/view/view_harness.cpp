/*
 * Gives the view tests a document, a view and a surface that records what the view asks of its
 * window instead of drawing. The fixture lays the view out over the initial text, then registers a
 * handler on the document, so later edits made as commands reach the view. Tests then read the
 * view's state and the surface's lists, which add up until clear() empties them.
 */
#include "view_harness.h"

#include "editor/doc/commands.h"

namespace view_test {

// A null rect means the whole window; its zero coordinates carry no meaning, so look at whole
// first.
void RecordingSurface::invalidate(const RECT* rect) {
  if (rect)
    invalidated.push_back({rect->left, rect->top, rect->right, rect->bottom, false});
  else
    invalidated.push_back({0, 0, 0, 0, true});
}

void RecordingSurface::validate(const RECT& rect) {
  validated.push_back({rect.left, rect.top, rect.right, rect.bottom, false});
}

// Only the latest info for each bar is kept, while the counter shows how often the bars were set.
void RecordingSurface::set_scroll_info(int bar, const SCROLLINFO& info) {
  (bar == SB_VERT ? v_bar : h_bar) = info;
  ++scroll_infos;
}

void RecordingSurface::scroll_content(int dx, int dy, const RECT* clip) {
  scrolls.push_back({dx, dy, clip != nullptr});
}

// The bar infos stay, so a test can still read them after clearing.
void RecordingSurface::clear() {
  invalidated.clear();
  validated.clear();
  scrolls.clear();
  updates = 0;
  scroll_infos = 0;
}

bool RecordingSurface::whole_invalidated() const {
  for (const Rect& r : invalidated)
    if (r.whole) return true;
  return false;
}

// The text goes in before the view exists, and wrapping and line count are set before relayout()
// because they decide the wrap width. Clearing last leaves only the test's own requests on record.
ViewFixture::ViewFixture(const std::wstring& text, int wrap_type, int width, int height,
                         bool line_numbers, int tab_step) {
  scrivel::VConfig config = scrivel::VConfig::built_in(96);
  config.tab_step = tab_step;
  insert(DPos(0, 0), text);
  view = new ViewImpl(doc.impl(), factory, config, surface, width, height);
  view->canvas().on_config_change(wrap_type, line_numbers);
  view->canvas().on_lines_changed(doc.line_count());
  view->relayout();
  forwarder_ = new Forwarder(*view);
  doc.add_handler(forwarder_);
  surface.clear();
}

// The handler leaves the document before it is deleted, and goes before the view it was built on.
ViewFixture::~ViewFixture() {
  doc.del_handler(forwarder_);
  delete forwarder_;
  delete view;
}

void ViewFixture::insert(DPos at, const std::wstring& text) {
  if (text.empty()) return;
  doc.execute(scrivel::doc::Insert(at, text.data(), static_cast<uint32_t>(text.size())));
}

void ViewFixture::erase(DPos from, DPos to) {
  doc.execute(scrivel::doc::Delete(from, to));
}

std::vector<uint32_t> wline(const ViewImpl& v, uint32_t i) {
  std::vector<uint32_t> out;
  const scrivel::view::WLine& w = v.wraps()[i];
  for (unsigned k = 0; k < w.size(); ++k)
    out.push_back(w[k]);
  return out;
}

std::wstring join_lines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += L"\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace view_test

namespace view_test {

// correct_pos() brings the oversized end back to the last real position. The extra unit is room
// for a terminator, dropped again by pop_back().
std::wstring all_text(Document& doc) {
  DPos start(0, 0), end(0xFFFFFFFF, 0xFFFFFFFF);
  doc.correct_pos(end);
  std::wstring text(doc.range_length(start, end) + 1, L'\0');
  doc.get_text(&text[0], start, end);
  text.pop_back();
  return text;
}

}  // namespace view_test
