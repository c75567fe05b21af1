// The program's main function: interpret the command line, hand the remaining
// arguments to a new process, and run the main window for the named file.
#include "app/main/lumora_wnd.h"
#include "base/app.h"
#include "base/command_line.h"

int app_main() {
  zevo::StartRequest request;
  {
    zevo::Argv args(GetCommandLineW());
    request = zevo::interpret_arguments(args);
  }
  if (request.remaining.length() > 0) zevo::launch_new_process(request.remaining);

  lumora::LumoraWnd window;
  if (!window.start_up(request.file, request.charset, request.line)) return -1;
  window.show_up();
  // Copies of documents left by a crash, offered over the shown window.
  window.start_recovery(request.restore);
  window.run_message_loop();
  return 0;
}
