// The application object, the process-wide services and the exit path.
#include "base/app.h"

#include "base/memory_manager.h"
#include "base/string.h"
#include "base/thread_manager.h"
#include "base/unwind_ready.h"

#include <memory>

namespace zevo {

namespace {
// Created by create_process_services in this order. destroy_process_services
// destroys only the memory manager: the exit path after it still needs App.
// App and ThreadManager then live until ExitProcess (a test program, which
// returns from main, destroys them with the other statics, the thread
// counter before the application object).
std::unique_ptr<App> g_app;
std::unique_ptr<ThreadManager> g_threads;
std::unique_ptr<MemoryManager> g_memory;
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

void create_process_services() {
  make_unwinding_ready();
  g_app = std::make_unique<App>();
  g_threads = std::make_unique<ThreadManager>();
  g_memory = std::make_unique<MemoryManager>();
  String::init_empty_buffer();
}

void destroy_process_services() {
  g_memory.reset();
}

}  // namespace zevo
