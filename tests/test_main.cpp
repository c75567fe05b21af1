// Runs the unit tests with the process-wide services in place, as the program
// has them between start-up and exit.
#include "base/app.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  zevo::create_process_services();
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  zevo::destroy_process_services();
  return result;
}
