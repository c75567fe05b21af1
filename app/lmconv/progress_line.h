// The line "lmconv: NN% of FILE" that lmconv rewrites in place (a CR before
// each new text) on a console's standard error while it works on a large
// file, and clears when it is done or stops, so that whatever is written
// next starts on an empty line. Window-free and clock-free: the caller gives
// the time, so that tests drive it with a fake sink and a fake clock.
#pragma once

#include "base/progress_observer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumora {

class ProgressLine {
 public:
  // Where the line's text goes (standard error, or a test's record).
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual void put(const std::wstring& text) = 0;
  };

  // Inputs over 50 MB (52,428,800 bytes): a smaller one is converted in well
  // under a second (the 100 MB C source takes about 1 s), too soon for a
  // line to tell anything.
  static constexpr uint64_t kShownOver = 52428800;
  // A new percentage shows at most every 0.25 s: four lines a second are
  // readable and cost a large conversion nothing (its load alone makes
  // thousands of steps).
  static constexpr uint64_t kIntervalMs = 250;

  // sink (not owned) null: quiet, as for an input of at most kShownOver bytes.
  ProgressLine(Sink* sink, const std::wstring& file, uint64_t input_bytes);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows percent (clamped to 0..100) when it is higher than the one shown and
  // kIntervalMs have passed since (the first one shows at once).
  void show(int percent, uint64_t now_ms);
  // Clears the line if one is shown; the next show starts a new one.
  void end();

  bool active() const { return sink_ != nullptr; }

 private:
  Sink* sink_;  // not owned; null when quiet
  std::wstring file_;
  int shown_ = -1;  // the percentage on the line; -1 when none is shown
  uint64_t shown_at_ = 0;
  size_t width_ = 0;  // of the text on the line, for clearing it
};

// One phase of the work as a stretch of the line's percentages: done out of
// total of the phase (bytes read, lines written) shows as from..to.
class ProgressPhase : public zevo::ProgressObserver {
 public:
  using Clock = uint64_t (*)();  // milliseconds
  ProgressPhase(ProgressLine& line, uint64_t total, int from, int to, Clock clock)
      : line_(line), total_(total), from_(from), to_(to), clock_(clock) {}
  void advanced(uint64_t done) override;

 private:
  ProgressLine& line_;
  uint64_t total_;
  int from_;
  int to_;
  Clock clock_;
};

}  // namespace lumora
