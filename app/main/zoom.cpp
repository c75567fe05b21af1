#include "app/main/zoom.h"

namespace lumora {

namespace {
// WHEEL_DELTA of the platform's headers: one notch of a standard wheel.
constexpr int kWheelNotch = 120;

int clamp_zoom(int percent) {
  return percent < kZoomMin ? kZoomMin : percent > kZoomMax ? kZoomMax : percent;
}
}  // namespace

int zoom_by(int percent, int steps) {
  // (500 - 10) / 10 = 49 steps cross the whole range: more cannot matter,
  // and fewer keep the arithmetic far from overflow.
  constexpr int kSpan = (kZoomMax - kZoomMin) / kZoomStep;
  if (steps > kSpan) steps = kSpan;
  if (steps < -kSpan) steps = -kSpan;
  int p = clamp_zoom(percent);
  // Off the steps (105%), the first step goes to the next one (110% in,
  // 100% out).
  if (steps > 0) p = (p / kZoomStep + steps) * kZoomStep;
  if (steps < 0) p = ((p + kZoomStep - 1) / kZoomStep + steps) * kZoomStep;
  return clamp_zoom(p);
}

int zoomed_height(int height, int percent) {
  if (height == 0) return 0;
  const long long magnitude = height < 0 ? -static_cast<long long>(height) : height;
  // Rounded to the nearest pixel.
  long long scaled = (magnitude * percent + 50) / 100;
  if (scaled < 1) scaled = 1;
  if (scaled > 0x7FFFFFFF) scaled = 0x7FFFFFFF;
  return height < 0 ? -static_cast<int>(scaled) : static_cast<int>(scaled);
}

zevo::String zoom_text(int percent) {
  zevo::String text;
  if (percent == kZoomDefault) return text;
  text.set_int(percent);
  text.append(L'%');
  return text;
}

int WheelNotches::add(int delta) {
  // A turn the other way drops what the last direction had gathered.
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  rest_ += delta;
  const int notches = rest_ / kWheelNotch;
  rest_ -= notches * kWheelNotch;
  return notches;
}

}  // namespace lumora
