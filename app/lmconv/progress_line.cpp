#include "app/lmconv/progress_line.h"

namespace lumora {

ProgressLine::ProgressLine(Sink* sink, const std::wstring& file, uint64_t input_bytes)
    : sink_(input_bytes > kShownOver ? sink : nullptr), file_(file) {}

void ProgressLine::show(int percent, uint64_t now_ms) {
  if (!sink_) return;
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  if (percent <= shown_) return;
  if (shown_ >= 0 && now_ms - shown_at_ < kIntervalMs) return;
  const std::wstring text = L"lmconv: " + std::to_wstring(percent) + L"% of " + file_;
  // The text only grows (the percentage does), so the new one covers the old.
  sink_->put(L"\r" + text);
  width_ = text.size();
  shown_ = percent;
  shown_at_ = now_ms;
}

void ProgressLine::end() {
  if (!sink_ || shown_ < 0) return;
  sink_->put(L"\r" + std::wstring(width_, L' ') + L"\r");
  shown_ = -1;
  width_ = 0;
}

void ProgressPhase::advanced(uint64_t done) {
  if (!line_.active() || total_ == 0) return;
  if (done > total_) done = total_;
  // done * span fits: total_ is at most a file's 4 GB or its lines.
  const uint64_t span = static_cast<uint64_t>(to_ - from_);
  line_.show(from_ + static_cast<int>(done * span / total_), clock_());
}

}  // namespace lumora
