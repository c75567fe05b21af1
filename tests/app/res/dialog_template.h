// Reads the dialog templates of this program (DLGTEMPLATE or DLGTEMPLATEEX)
// in one chosen language: the dialog's frame and every control as the
// resource compiler wrote them, so that the tests can compare the language
// versions with each other and with their design.
#ifndef LUMORA_TESTS_APP_RES_DIALOG_TEMPLATE_H_
#define LUMORA_TESTS_APP_RES_DIALOG_TEMPLATE_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace lumora_test {

struct DialogControl {
  int id = 0;  // -1 for a control without one (a label)
  // The class: "Button", "Edit", "Static", "ListBox", "ScrollBar",
  // "ComboBox" for the predefined ones, else the name in the template.
  std::wstring class_name;
  std::wstring text;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  DWORD style = 0;
  short cx = 0, cy = 0;
  std::wstring caption;
  WORD font_size = 0;  // points; 0 without DS_SETFONT
  std::wstring font;
  std::vector<DialogControl> controls;  // in template order
};

// Dialog resource id in exactly that language. False when the language has
// no such dialog.
bool load_dialog_in(WORD language, UINT id, DialogTemplate* dialog);

// Every dialog resource of this program: for each language, the ids it
// defines.
std::map<WORD, std::set<UINT>> dialogs_by_language();

}  // namespace lumora_test

#endif  // LUMORA_TESTS_APP_RES_DIALOG_TEMPLATE_H_
