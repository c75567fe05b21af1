// The two texts that the helper program save_loop writes in turn, shared with
// the test that kills it, which must find one of them whole after each kill.
#pragma once

#include <string>
#include <vector>

namespace lumora_test {

// Text 0 and text 1 as lines; they differ in every line and in length (200 and
// 260 lines of 11 and 10 units), so a mix or a cut of them is none of them.
inline std::vector<std::wstring> save_loop_lines(int which) {
  std::vector<std::wstring> lines;
  const int count = which == 0 ? 200 : 260;
  for (int i = 0; i < count; ++i)
    lines.push_back((which == 0 ? L"alpha " : L"beta ") + std::to_wstring(10000 + i));
  return lines;
}

// The bytes of a text as saved in Latin-1 with CR LF.
inline std::string save_loop_bytes(int which) {
  std::string bytes;
  const std::vector<std::wstring> lines = save_loop_lines(which);
  for (size_t i = 0; i < lines.size(); ++i) {
    bytes += std::string(lines[i].begin(), lines[i].end());
    if (i + 1 < lines.size()) bytes += "\r\n";
  }
  return bytes;
}

}  // namespace lumora_test
