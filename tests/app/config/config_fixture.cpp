/*
 * Writes layouts and reads settings without going through ConfigManager; user_value works out the
 * section name, then leaves the reading to value.
 */
#include "tests/app/config/config_fixture.h"

#include "base/ini_file.h"
#include "tests/app/config/layout_test_util.h"

#include <windows.h>

namespace lumora_test {

bool ConfigFolder::write_layout(const std::wstring& name, const std::wstring& text) const {
  return dir.write_file(L"type\\" + name, utf16le(text));
}

std::wstring ConfigFolder::value(const std::wstring& section, const std::wstring& key) const {
  wchar_t buffer[1024];
  // A value longer than 1023 characters comes back cut, as the buffer also holds the terminator.
  GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer, 1024,
                           settings_path().c_str());
  return buffer;
}

std::wstring ConfigFolder::user_value(const std::wstring& key) const {
  zevo::IniFile ini;
  ini.set_file_name(settings_path().c_str(), false);
  // Has to run before section(), whose result is the section searched.
  ini.set_section_as_user_name();
  return value(ini.section().c_str(), key);
}

}  // namespace lumora_test
