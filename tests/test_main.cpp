// Runs the unit tests with the process-wide services in place, as the program
// has them between start-up and exit.
#include "base/app.h"
#include "base/cpu_features.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  zevo::create_process_services();
  // The same tests once more over the plain forms of the SSE2 loops.
  if (GetEnvironmentVariableW(L"LUMORA_NO_SSE2", nullptr, 0) > 0) zevo::set_sse2_allowed(false);
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  zevo::destroy_process_services();
  return result;
}
