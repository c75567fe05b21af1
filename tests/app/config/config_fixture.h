// A temporary program folder for ConfigManager tests: the settings file
// "lumora.ini" and a "type" folder inside it.
#pragma once

#include "app/config/config_manager.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>

namespace lumora_test {

class ConfigFolder {
 public:
  ConfigFolder() { dir.make_dir(L"type"); }

  std::wstring settings_path() const { return dir / L"lumora.ini"; }
  // Replaces the settings file with the given bytes.
  bool write_settings(const std::string& bytes) const {
    return dir.write_file(L"lumora.ini", bytes);
  }
  std::string settings_bytes() const { return dir.read_file(L"lumora.ini"); }
  // A layout file of the type folder, written as UTF-16 LE.
  bool write_layout(const std::wstring& name, const std::wstring& text) const;

  std::unique_ptr<lumora::ConfigManager> open() const {
    return std::make_unique<lumora::ConfigManager>(settings_path().c_str(), dir.path().c_str());
  }

  // A value of the settings file read directly, "" when missing.
  std::wstring value(const std::wstring& section, const std::wstring& key) const;
  // The same in the current user's own section.
  std::wstring user_value(const std::wstring& key) const;

  TempDir dir;
};

}  // namespace lumora_test
