#include "base/win/window_services.h"

#include "base/win/ime_manager.h"

namespace zevo {

namespace {
IMEManager* g_ime = nullptr;  // owned by the process, between create and destroy
}  // namespace

IMEManager& ime() {
  return *g_ime;
}

void create_window_services() {
  g_ime = new IMEManager;
}

void destroy_window_services() {
  delete g_ime;
  g_ime = nullptr;
}

}  // namespace zevo
