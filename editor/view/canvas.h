// The geometry of the view window: the text zone right of the line-number
// area, the wrap width of the wrapping mode, and the painter whose metrics
// every measurement uses.
//
//   0        text_zone.left                      text_zone.right
//   | 1 2 3 |  text text text text ...  |<-3->|
//            <------- wrap_width -------->       (wrap_type 0: at the edge)
//
// Window-free: the painter comes from a PainterFactory, which on the screen
// builds a GDI painter on the view's own device context.
#pragma once

#include "base/object.h"
#include "editor/view/text_metrics.h"
#include "editor/view/vconfig.h"

#include <cstdint>
#include <memory>

#include <windows.h>

namespace scrivel {
namespace view {

class PainterFactory {
 public:
  // A new painter for the configuration, handed to the caller.
  virtual std::unique_ptr<TextMetrics> make_painter(const VConfig& config) = 0;

 protected:
  ~PainterFactory() = default;
};

// Wrapping modes: kNoWrap, kWrapAtEdge, or a positive number of letters.
constexpr int kNoWrap = -1;
constexpr int kWrapAtEdge = 0;

class Canvas : public zevo::Object {
 public:
  // Paints with factory's painter for config, in a client area of the given
  // size; no wrapping and no line numbers.
  Canvas(PainterFactory& factory, const VConfig& config, int client_width, int client_height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() override = default;

  // The client area has a new size. True when the lines must be re-wrapped
  // (wrapping at the edge).
  bool on_view_resize(int client_width, int client_height);
  // A new painter for config; the widths are measured anew.
  void on_font_change(const VConfig& config);
  void on_config_change(int wrap_type, bool show_line_numbers);
  // The document has line_count lines now. True when the line-number area
  // changed its width.
  bool on_lines_changed(uint32_t line_count);

  int wrap_type() const { return wrap_type_; }
  bool show_line_numbers() const { return show_line_numbers_; }
  TextMetrics& painter() { return *painter_; }
  const TextMetrics& painter() const { return *painter_; }
  // Wrap width in pixels; -1 when not wrapping, at least 1 when wrapping.
  int wrap_width() const { return wrap_width_; }
  const RECT& text_zone() const { return text_zone_; }
  int digits() const { return digits_; }

  // The number of decimal digits line numbers are shown with for n lines.
  static int digits_for(uint32_t n);

 private:
  bool update_line_number_width();
  void update_wrap_width();

  PainterFactory& factory_;  // not owned
  int wrap_type_ = kNoWrap;
  bool show_line_numbers_ = false;
  std::unique_ptr<TextMetrics> painter_;
  int wrap_width_ = -1;
  RECT text_zone_;
  int digits_ = 3;
};

}  // namespace view
}  // namespace scrivel
