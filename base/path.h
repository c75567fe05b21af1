// A String that holds a file-system path: well-known folders, separators,
// short and long forms, and the parts of the file name. A separator is either
// "\" or "/".
#pragma once

#include "base/string.h"

namespace zevo {

class Path : public String {
 public:
  // Folder selectors of the program's own. The shell's special folders (CSIDL
  // values) are the window layer's (base/win/shell_folder_win.h).
  enum Folder : int {
    kWindowsDir = 6023,
    kSystemDir = 6024,
    kTempDir = 6025,
    kProgramDir = 6026,
    kCurrentDir = 6027,
    kProgramFile = 6028,  // the program's own full file name
  };

  Path() = default;
  Path(const wchar_t* text, int len = -1) : String(text, len) {}  // NOLINT: implicit on purpose
  Path(const String& text) : String(text) {}                      // NOLINT: implicit on purpose
  // A well-known folder, one of Folder; for every selector but kProgramFile
  // the trailing separator is then added or removed as trailing_separator
  // asks. A failed call, or any other selector, gives the empty text.
  Path(int folder, bool trailing_separator);

  static bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

  // add true: appends "\" unless the text already ends with a separator.
  // add false: removes one trailing separator. The empty text is left alone.
  void ensure_trailing_separator(bool add);
  // Cuts everything after the last separator; no separator gives the empty text.
  void strip_to_directory();
  // Keeps the root: D:\a\b gives D:\, \\server\share\x gives \\server\.
  void strip_to_root();
  void to_short_form();
  // Replaces the last component by its name as stored on disk, when it exists.
  void to_long_form();
  // The path shortened for display to at most width characters.
  String compacted(int width) const;

  const wchar_t* file_name() const;
  const wchar_t* extension() const;       // after the last "." of the file name
  const wchar_t* full_extension() const;  // after the first "." of the file name
  Path stem() const;                      // the file name without its last extension
  Path full_stem() const;                 // the file name cut at its first "."

 private:
  void cut_at(int length);
};

}  // namespace zevo
