// Hears how far a long piece of work has gone, for a caller that shows it:
// the text reader calls it as it moves through a large file, the text writer
// as it writes lines. It is called seldom (every few megabytes or thousands
// of lines), so that it costs the work nothing it would notice.
#pragma once

#include <cstdint>

namespace zevo {

class ProgressObserver {
 public:
  virtual ~ProgressObserver() = default;
  // done grows from call to call; its unit is the caller's (bytes read,
  // lines written).
  virtual void advanced(uint64_t done) = 0;
  // True once the work is to end early, leaving things as they were before
  // it (each worker says what that means for it). Never, unless overridden.
  virtual bool stop_requested() const { return false; }
};

}  // namespace zevo
