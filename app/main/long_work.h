// One long command of the main window (Replace All, a save, a search over a
// big text) while it runs on the main thread: the work calls advanced as it
// goes, and in between it lets the window paint and answer, shows its
// progress in the status bar from 0.5 s on, and hears the user's request to
// stop, which the work reads through stop_requested and obeys by leaving
// things as they were before it began.
//
//   command ──► LongWork(surface, "Replacing... %d%%", total)
//   work:  advanced(done) ──► every 30 ms: surface.pump(paints)  (paint, size; Esc)
//                          ──► from 0.5 s: surface.show_progress("... 45%")
//          stop_requested() ──► true after Esc or a close of the window
//   ~LongWork ──► surface.end_progress()
//
// Window-free: the surface gives the clock and shows, so that tests drive it
// with a fake clock and a record of what was shown.
#pragma once

#include "base/progress_observer.h"
#include "base/string.h"

#include <cstdint>

namespace lumora {

class LongWork : public zevo::ProgressObserver {
 public:
  // What the work needs of the window.
  class Surface {
   public:
    // Milliseconds from any fixed moment.
    virtual uint64_t now_ms() = 0;
    // Lets the window paint, resize and answer other programs, with the
    // user's input that could change the document held back; true when the
    // user pressed Esc meanwhile. Without paints, only the keys are looked
    // at (Esc heard, the rest dropped): for work in the middle of a change,
    // whose text the window must not show half done.
    virtual bool pump(bool paints) = 0;
    virtual void show_progress(const zevo::String& text) = 0;
    virtual void end_progress() = 0;
    // The work runs from began to ended; meanwhile the window's close stops
    // it (request_stop) instead of closing at once.
    virtual void began(LongWork* work) = 0;
    virtual void ended(LongWork* work) = 0;
    // After a work the user stopped: a quiet text that says what became of
    // it ("Save stopped. The file was not changed."), in place of a box.
    virtual void note(const zevo::String& text) = 0;

   protected:
    ~Surface() = default;
  };

  // The surface of work done without a window (tests, benchmarks): a clock
  // that stands still, so nothing shows and the work is never stopped.
  class NoSurface final : public Surface {
   public:
    uint64_t now_ms() override { return 0; }
    bool pump(bool) override { return false; }
    void show_progress(const zevo::String&) override {}
    void end_progress() override {}
    void began(LongWork*) override {}
    void ended(LongWork*) override {}
    void note(const zevo::String&) override {}
  };

  // Shorter work ends before anything is shown: half a second is about as
  // long as a user waits without wondering whether the program heard.
  static constexpr uint64_t kShowAfterMs = 500;
  // The window paints and takes Esc about 33 times a second: a resize or an
  // uncovered part is redrawn without a lag the eye sees, and a pump (a
  // look at the queue, mostly empty) costs the work well under 1%.
  static constexpr uint64_t kPumpEveryMs = 30;

  // format: the progress text with one "%d" for the percentage and "%%" for
  // the sign ("Replacing... %d%%"); total: the work's size in the unit of
  // advanced (0 is taken as 1).
  LongWork(Surface& surface, const zevo::String& format, uint64_t total);
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;
  ~LongWork() override;

  // done of total so far (it may stay or grow from call to call). Cheap
  // enough for every step of the work: one look at the clock, and the rest
  // only every kPumpEveryMs.
  void advanced(uint64_t done) override;
  // A work of two parts (Replace All: finding the places, then changing
  // them) shows them as one: from now on done counts out of total and
  // shows as from..to percent; paints as for Surface::pump. The first
  // part is 0..100 with paints until this is called.
  void begin_phase(uint64_t total, int from, int to, bool paints);
  bool stop_requested() const override { return stop_; }
  // The window is closing, or the work is to end for another reason.
  void request_stop() { stop_ = true; }

 private:
  Surface& surface_;  // not owned
  zevo::String format_;
  uint64_t total_;
  int from_ = 0, to_ = 100;  // the percentages of the phase
  bool paints_ = true;
  uint64_t started_;
  uint64_t pumped_;  // when the surface was last pumped
  int shown_ = -1;   // the percentage shown; -1: nothing shown yet
  bool stop_ = false;
};

// done of total as a whole percentage, 0..100 (total 0 is taken as 1).
int percent_of(uint64_t done, uint64_t total);

// format with the percentage put in: its "%d" becomes the number and "%%"
// one "%"; any other character stays as it is.
zevo::String progress_text(const zevo::String& format, int percent);

}  // namespace lumora
