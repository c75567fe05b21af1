/*
 * Turns the work's progress calls into throttled window pumping and status text. Each advanced
 * call reads the clock; once a pump is due, it refreshes the percentage, then pumps, which may set
 * the stop flag the work polls.
 */
#include "app/main/long_work.h"

namespace lumora {

LongWork::LongWork(Surface& surface, const zevo::String& format, uint64_t total)
    : surface_(surface), format_(format), total_(total) {
  started_ = pumped_ = surface_.now_ms();
  surface_.began(this);
}

LongWork::~LongWork() {
  // Work that ended before any text was shown leaves the surface's progress alone.
  if (shown_ >= 0) surface_.end_progress();
  surface_.ended(this);
}

void LongWork::advanced(uint64_t done) {
  const uint64_t now = surface_.now_ms();
  if (now - pumped_ < kPumpEveryMs) return;
  pumped_ = now;
  // The text first, so that the pump paints it.
  if (now - started_ >= kShowAfterMs) {
    // Maps the phase's share into its range: 45% of a 50..100 phase gives 50 + 50 * 45 / 100 = 72.
    const int percent = from_ + (to_ - from_) * percent_of(done, total_) / 100;
    if (percent != shown_) {
      surface_.show_progress(progress_text(format_, percent));
      shown_ = percent;
    }
  }
  if (surface_.pump(paints_)) stop_ = true;
}

// started_ and shown_ carry over, so the display delay isn't restarted.
void LongWork::begin_phase(uint64_t total, int from, int to, bool paints) {
  total_ = total;
  from_ = from;
  to_ = to;
  paints_ = paints;
}

int percent_of(uint64_t done, uint64_t total) {
  if (total == 0) total = 1;
  if (done >= total) return 100;
  // done < total: done * 100 overflows only past 1.8e17, far beyond any
  // count of bytes or lines here; divided first for those.
  if (done > UINT64_MAX / 100) return static_cast<int>(done / (total / 100));
  return static_cast<int>(done * 100 / total);
}

zevo::String progress_text(const zevo::String& format, int percent) {
  zevo::String text;
  const wchar_t* f = format.c_str();
  for (int i = 0; f[i]; ++i) {
    // Looking one past i is safe: at worst it reads the terminator.
    if (f[i] == L'%' && f[i + 1] == L'd') {
      zevo::String number;
      number.set_int(percent);
      text.append(number.c_str(), number.length());
      ++i;
    } else if (f[i] == L'%' && f[i + 1] == L'%') {
      text.append(L'%');
      ++i;
    } else {
      text.append(f[i]);
    }
  }
  return text;
}

}  // namespace lumora
