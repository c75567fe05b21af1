// The GUI entry point, after the runtime's own start-up: the services, the
// program's main function, and the exit path, which never returns.
#include "base/app.h"
#include "base/win/window_services.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  zevo::create_process_services();
  zevo::create_window_services();
  zevo::app().set_exit_code(app_main());
  zevo::destroy_window_services();
  zevo::destroy_process_services();
  zevo::app().exit();
}
