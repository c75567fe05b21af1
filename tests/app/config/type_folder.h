// The source "type" folder of the program, as the config tests reach it.
#pragma once

#include <string>
#include <vector>

namespace lumora_test {

// The full path of a file in the type folder.
std::wstring type_file(const std::wstring& name);

// The whole content of a file as bytes; false when it cannot be read.
bool read_bytes(const std::wstring& path, std::string& bytes);

// The names of the files of the type folder whose names end in the
// extension (such as L".kwd"), sorted.
std::vector<std::wstring> type_files_with(const std::wstring& extension);

}  // namespace lumora_test
