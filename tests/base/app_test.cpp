/*
 * Checks the state of the application object before any work is done, and the Windows version
 * predicates against GetVersionExW.
 */
#include "base/app.h"
#include "base/thread_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(App, StartsWithNoModulesAndTheModuleHandle) {
  EXPECT_EQ(zevo::app().exit_code(), -1);
  EXPECT_EQ(zevo::app().instance(), GetModuleHandleW(nullptr));
  EXPECT_EQ(zevo::thread_manager().running(), 0);
}

TEST(OsVersion, PredicatesFollowThePlatform) {
  OSVERSIONINFOW v = {};
  // GetVersionExW needs the structure's size filled in before the call.
  v.dwOSVersionInfoSize = sizeof(v);
  ASSERT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(zevo::is_nt(), v.dwPlatformId == VER_PLATFORM_WIN32_NT);
  EXPECT_FALSE(zevo::is_nt() && zevo::is_win95());
  if (zevo::is_nt()) {
    EXPECT_EQ(zevo::is_new_shell(), v.dwMajorVersion > 4);
  }
}

}  // namespace
