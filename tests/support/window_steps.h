// What the tests that make windows share: running the waiting messages, the
// settings file the program under test uses, and the kind of a dialog's
// control as a test names it.
#pragma once

#include <windows.h>

#include <string>

namespace lumora_test {

// Dispatches every message waiting for this thread's windows.
void pump_messages();

// The settings file beside the test program (its name with ".ini"), which
// the configuration manager of a test uses.
std::wstring settings_beside_program();

// The window class, or for a button its style: "radio", "check", "push",
// "default", "group" or "other button".
std::wstring control_kind(HWND control);

}  // namespace lumora_test
