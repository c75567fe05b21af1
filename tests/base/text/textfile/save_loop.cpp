// Helper process of the save kill test:
//
//   save_loop <target> <closing event>
//
// Saves <target> through TextFileW over and over, text 0 and text 1 of
// save_loop_texts.h in turn (Latin-1, CR LF). From the second save on it sets
// the named event <closing event> right before each close (the flush and the
// rename), so that the test can aim its kills at the moments that matter
// most: a few hundred microseconds after the event. Runs until it is killed.
// Exit codes: 1 bad arguments, 2 a save failed.
#include "base/text/charset_id.h"
#include "base/text/text_file_w.h"

#include "tests/base/text/textfile/save_loop_texts.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {
// closing: the event to set before the close, or null.
bool save(const wchar_t* target, const std::vector<std::wstring>& lines, HANDLE closing) {
  zevo::TextFileW writer(zevo::charset_ids::kCsLatin1, zevo::kLineEndCrLf);
  if (!writer.open(target)) return false;
  for (size_t i = 0; i < lines.size(); ++i)
    writer.write_line(lines[i].data(), lines[i].size(), i + 1 == lines.size());
  if (closing) SetEvent(closing);
  return writer.close();
}

int loop(const wchar_t* target, const wchar_t* closing_name) {
  const std::vector<std::wstring> texts[] = {lumora_test::save_loop_lines(0),
                                             lumora_test::save_loop_lines(1)};
  HANDLE closing = OpenEventW(EVENT_MODIFY_STATE, FALSE, closing_name);
  for (unsigned n = 0;; ++n) {
    if (!save(target, texts[n % 2], n > 0 ? closing : nullptr)) return 2;
  }
}
}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3) return 1;
  int result = loop(argv[1], argv[2]);
  LocalFree(argv);
  return result;
}
