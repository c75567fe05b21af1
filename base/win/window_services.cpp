/*
 * Owns the IMEManager that ime() hands out by reference.
 */
#include "base/win/window_services.h"

#include "base/win/ime_manager.h"

#include <memory>

namespace zevo {

namespace {
// Between create_window_services and destroy_window_services.
std::unique_ptr<IMEManager> g_ime;
}  // namespace

// Call only between create_window_services and destroy_window_services: g_ime is null outside
// them.
IMEManager& ime() {
  return *g_ime;
}

void create_window_services() {
  g_ime = std::make_unique<IMEManager>();
}

void destroy_window_services() {
  g_ime.reset();
}

}  // namespace zevo
