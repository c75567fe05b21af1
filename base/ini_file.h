// Typed reading and writing of one settings file in the platform's INI
// format (base/ini_text.h reads and writes it): one object names the file and
// a current section. Each call reads the file (and a put writes it back),
// unless a Batch holds the file in memory: then the file is read once when
// the batch begins and written once when it commits, which keeps reading
// and writing 10,000 document types linear in the size of the file.
//
// Two conventions sit on top of the platform's INI format:
//  - a value the platform would alter when reading it back (one that begins
//    and ends with the same quote character, " or ', a lone quote included,
//    or one that begins or ends with a blank) is written inside an extra pair
//    of double quotes, which the platform's reader removes again;
//  - a path the ANSI code page cannot hold exactly is written as "#" and four
//    lower-case hexadecimal digits per UTF-16 unit (U+3042 -> "#3042").
#pragma once

#include "base/ini_text.h"
#include "base/object.h"
#include "base/path.h"
#include "base/string.h"

#include <memory>

namespace zevo {

class IniFile : public Object {
 public:
  // The file held in memory while this lives: every get and put of ini is
  // served from the text read at the start. A batch that ends without
  // commit writes nothing. A batch begun while another one holds the file
  // shares the outer one's text.
  class Batch {
   public:
    explicit Batch(IniFile& ini);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();
    // Writes the text back when a put changed it. True when it was written
    // or nothing needed writing; false when the file could not be read at
    // the start (it is then never written, so that a copy holding only this
    // batch's keys cannot replace it) or could not be written.
    bool commit();

   private:
    IniFile& ini_;  // not owned
    bool owner_;    // this batch read the file and lets it go
  };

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

  // Writers: true when the value was stored (in the batch's text while a
  // batch holds the file). A text holding a line
  // break (CR or LF) is refused with false and nothing is written: the INI
  // format cannot hold it, and written as it is it would become keys of its
  // own.
  bool put_str(const wchar_t* key, const String& text);
  bool put_int(const wchar_t* key, int value);
  bool put_bool(const wchar_t* key, bool value);
  bool put_path(const wchar_t* key, const String& path);

 private:
  // The value of key in the current section into value; false when there is
  // none. text holds the file when no batch does.
  bool find(const wchar_t* key, IniText& text, std::wstring_view* value) const;
  bool put_value(const wchar_t* key, const wchar_t* value);

  String file_name_;
  String section_;
  std::unique_ptr<IniText> held_;  // while a batch holds the file
  bool held_readable_ = false;     // the held text is the file's
};

}  // namespace zevo
