#include "editor/view/canvas.h"

#include <algorithm>

namespace scrivel {
namespace view {

namespace {
// Far beyond any window, and far from the 32-bit limit of the arithmetic
// that compares row widths with it.
constexpr int64_t kMaxWrapWidth = int64_t{1} << 30;
}  // namespace

Canvas::Canvas(PainterFactory& factory, const VConfig& config, int client_width, int client_height)
    : factory_(factory), painter_(factory.make_painter(config)) {
  text_zone_ = RECT{0, 0, client_width, client_height};
}

bool Canvas::on_view_resize(int client_width, int client_height) {
  text_zone_.right = client_width;
  text_zone_.bottom = client_height;
  update_line_number_width();
  if (wrap_type_ != kWrapAtEdge) return false;
  update_wrap_width();
  return true;
}

void Canvas::on_font_change(const VConfig& config) {
  // The old painter ends first: a painter leaves the DC's stock objects
  // selected when it ends, and the new one must find them there.
  painter_.reset();
  painter_ = factory_.make_painter(config);
  update_line_number_width();
  update_wrap_width();
}

void Canvas::on_config_change(int wrap_type, bool show_line_numbers) {
  wrap_type_ = wrap_type < 0 ? kNoWrap : wrap_type;
  show_line_numbers_ = show_line_numbers;
  update_line_number_width();
  update_wrap_width();
}

bool Canvas::on_lines_changed(uint32_t line_count) {
  digits_ = digits_for(line_count);
  if (!update_line_number_width()) return false;
  if (wrap_type_ == kWrapAtEdge) update_wrap_width();
  return true;
}

int Canvas::digits_for(uint32_t n) {
  if (n <= 999) return 3;
  if (n > 999999999) return 10;
  int digits = 4;
  for (uint32_t power = 10000; power <= n; power *= 10)
    ++digits;
  return digits;
}

bool Canvas::update_line_number_width() {
  LONG old_left = text_zone_.left;
  text_zone_.left = 0;
  if (show_line_numbers_) {
    int64_t w = int64_t{digits_ + 1} * painter_->digit_width();
    if (w + painter_->x_width() < text_zone_.right) text_zone_.left = static_cast<LONG>(w);
  }
  return text_zone_.left != old_left;
}

void Canvas::update_wrap_width() {
  // Both products can come from layout files (letters, font widths): they
  // are taken in 64 bits and capped. A window narrower than the line-number
  // area still wraps, one letter per row at the least.
  int64_t width;
  if (wrap_type_ == kNoWrap) {
    wrap_width_ = -1;
    return;
  } else if (wrap_type_ == kWrapAtEdge) {
    width = int64_t{text_zone_.right} - text_zone_.left - 3;
  } else {
    width = int64_t{wrap_type_} * painter_->x_width();
  }
  int64_t at_least = std::max(painter_->x_width(), 1);
  wrap_width_ = static_cast<int>(std::min<int64_t>(std::max(width, at_least), kMaxWrapWidth));
}

}  // namespace view
}  // namespace scrivel
