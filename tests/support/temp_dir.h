// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lumora_test {

// The whole content of a file (a path as the process resolves it); empty
// when it cannot be read.
std::string read_file_bytes(const std::wstring& name);

// The names in a folder (not "." and ".."), sorted; empty when it cannot be
// read.
std::vector<std::wstring> folder_entries(const std::wstring& folder);

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  // The folder, without a trailing separator.
  const std::wstring& path() const { return path_; }
  // path() + "\" + relative
  std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }

  // Creates a file (and nothing else) with the given bytes.
  bool write_file(const std::wstring& relative, const std::string& bytes = "") const;
  bool make_dir(const std::wstring& relative) const;
  // The whole content of a file (relative to the folder, or absolute when
  // relative is an absolute path); empty when it cannot be read.
  std::string read_file(const std::wstring& relative) const;

 private:
  std::wstring path_;
};

}  // namespace lumora_test
