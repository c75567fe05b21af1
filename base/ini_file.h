// Typed reading and writing of one settings file through the platform's
// private-profile functions: one object names the file and a current section.
//
// Two conventions sit on top of the platform's INI format:
//  - a value the platform would alter when reading it back (one that begins
//    and ends with the same quote character, " or ', a lone quote included,
//    or one that begins or ends with a blank) is written inside an extra pair
//    of double quotes, which the platform's reader removes again;
//  - a path the ANSI code page cannot hold exactly is written as "#" and four
//    lower-case hexadecimal digits per UTF-16 unit (U+3042 -> "#3042").
#pragma once

#include "base/object.h"
#include "base/path.h"
#include "base/string.h"

namespace zevo {

class IniFile : public Object {
 public:
  IniFile() = default;

  // file name := (the program's directory with a trailing separator when
  // in_program_dir, else nothing) + (name, or the program file's stem + ".ini"
  // when name is null).
  void set_file_name(const wchar_t* name, bool in_program_dir);
  void set_section(const wchar_t* name) { section_.set_text(name); }
  // The current user's name, or "Default" when the system cannot tell it.
  void set_section_as_user_name();

  const String& file_name() const { return file_name_; }
  const String& section() const { return section_; }

  // The key "Enable" of the given section (not the current one) is non-zero.
  bool has_section_enabled(const wchar_t* section) const;

  // Readers: a missing key or an unreadable file gives the default.
  int get_int(const wchar_t* key, int default_value) const;
  bool get_bool(const wchar_t* key, bool default_value) const;
  String get_str(const wchar_t* key, const String& default_value) const;
  Path get_path(const wchar_t* key, const String& default_value) const;

  // Writers: true when the platform stored the value. A text holding a line
  // break (CR or LF) is refused with false and nothing is written: the INI
  // format cannot hold it, and written as it is it would become keys of its
  // own.
  bool put_str(const wchar_t* key, const String& text);
  bool put_int(const wchar_t* key, int value);
  bool put_bool(const wchar_t* key, bool value);
  bool put_path(const wchar_t* key, const String& path);

 private:
  String file_name_;
  String section_;
};

}  // namespace zevo
