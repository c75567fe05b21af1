// The application object and the process's life: creation of the
// process-wide services, the call of app_main, and the exit path.
//
//   entry -> App, ThreadManager, MemoryManager, empty string
//         -> window services (base/win: IMEManager)
//         -> app_main() -> exit code
//         -> window services, then MemoryManager destroyed -> exit path (ExitProcess)
#pragma once

#include <windows.h>

namespace zevo {

class App {
 public:
  // Platform modules that init_module can initialise, as bits.
  enum Module : unsigned { kCommonControls = 1, kCom = 2, kOle = 4 };

  App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Initialises module m once (InitCommonControls, CoInitialize or
  // OleInitialize) and records it for the exit path.
  void init_module(Module m);
  unsigned loaded_modules() const { return loaded_modules_; }

  HINSTANCE instance() const { return instance_; }
  int exit_code() const { return exit_code_; }
  void set_exit_code(int code) { exit_code_ = code; }

  // Uninitialises COM and OLE if they were initialised and ends the process
  // with the exit code. Never returns.
  [[noreturn]] void exit();

 private:
  int exit_code_ = -1;
  unsigned loaded_modules_ = 0;
  HINSTANCE instance_;
};

App& app();

// Steps of the process start before app_main: the application object and the
// services, in this order. Test programs call these too.
void create_process_services();
// Destroys the memory manager; the window services go first (base/win).
void destroy_process_services();

// OS-version predicates over one cached OSVERSIONINFOW.
bool is_nt();
bool is_win95();
bool is_new_shell();

class String;

// Where a started process takes its start-up information (first window's
// place and show state) from: this process's, or the system's defaults.
enum class StartupInfoFrom { kThisProcess, kDefaults };

// Starts the command line as a process (no application name, no handles
// inherited, normal priority, this process's environment and current
// directory) and closes both of its handles at once. False when it did not
// start.
bool start_process(const String& command_line, StartupInfoFrom from);

// Starts a new process of this program with the given argument text after the
// program's short path. A failure to start is ignored.
void launch_new_process(const String& arguments);

}  // namespace zevo

// The program's main function, provided by the application.
int app_main();
