// The process-wide services of the window layer, created after the base
// services and destroyed before them: the input-method service today.
// Programs with windows (and their tests) call these; window-free programs
// such as lmconv never link them.
#pragma once

namespace zevo {

void create_window_services();
void destroy_window_services();

}  // namespace zevo
