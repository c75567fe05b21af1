// What the processor (and the system, which must save the registers) offers
// beyond the i686 instructions the program is built for. The hot loops of
// decoding, encoding and the comment-state scan have SSE2 forms and choose
// them at run time, so that the program still runs on processors and
// systems without SSE2.
#pragma once

namespace zevo {

// True when SSE2 may be used: the system says so (IsProcessorFeaturePresent,
// looked up at run time; where it does not exist, as on Windows 95, the
// answer is no) and nobody has turned it off.
bool sse2_available();

// Tests turn SSE2 off to run the plain forms of the same loops.
void set_sse2_allowed(bool allowed);

}  // namespace zevo
