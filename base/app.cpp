// The application object, the process-wide services and the exit path.
#include "base/app.h"

#include "base/memory_manager.h"
#include "base/string.h"
#include "base/thread_manager.h"

#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>

namespace zevo {

namespace {
// Owned by the process: created by create_process_services. App and
// ThreadManager live until ExitProcess; the memory manager is destroyed first.
App* g_app = nullptr;
ThreadManager* g_threads = nullptr;
MemoryManager* g_memory = nullptr;
}  // namespace

App& app() {
  return *g_app;
}
ThreadManager& thread_manager() {
  return *g_threads;
}
MemoryManager& mem() {
  return *g_memory;
}

App::App() : instance_(GetModuleHandleW(nullptr)) {}

void App::init_module(Module m) {
  if (!(loaded_modules_ & m)) {
    switch (m) {
      case kCommonControls:
        InitCommonControls();
        break;
      case kCom:
        CoInitialize(nullptr);
        break;
      case kOle:
        OleInitialize(nullptr);
        break;
    }
  }
  loaded_modules_ |= m;
}

void App::exit() {
  if (loaded_modules_ & kCom) CoUninitialize();
  if (loaded_modules_ & kOle) OleUninitialize();
  ExitProcess(static_cast<UINT>(exit_code_));
}

void create_process_services() {
  g_app = new App;
  g_threads = new ThreadManager;
  g_memory = new MemoryManager;
  String::init_empty_buffer();
}

void destroy_process_services() {
  delete g_memory;
  g_memory = nullptr;
}

}  // namespace zevo
