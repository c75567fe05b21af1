// A settings file held whole in memory, in the platform's INI format: read in
// one go, each value found through an index of sections and keys, changed in
// place and written back in one write. A file of 10,000 sections costs one
// read and one write however many keys are asked or set, where the
// platform's private-profile functions look each section up by a scan of
// the file and rewrite the whole file for every key written.
//
// Read as the platform reads it: section and key names compared ignoring
// case and blanks around them, the first of equal names counting, the lines
// before the first section making the section without a name; a section name runs from "[" to
// the last "]" of its line, trimmed; a key is the text before the first "="
// and its value the text after it, both trimmed of blanks (and Ctrl-Z), the
// value then losing one pair of matching quotes (" or ') around it. A line
// without "=" and a section line without "]" hide nothing (the platform
// finds no value there either). Every line is written back as it was read
// but for the values set.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace zevo {

class IniText {
 public:
  IniText() = default;

  // Reads the whole file, replacing what was held. A file that does not exist
  // reads as an empty one; false, with nothing held, when the file exists
  // but cannot be read.
  bool read(const wchar_t* file_name);
  // Writes the text held over the file's whole content (creating it when
  // missing), in the encoding it was read in (a new file: the ANSI code
  // page). False when the file is read-only or cannot be opened, or a byte
  // did not reach it.
  bool write(const wchar_t* file_name) const;
  // Takes the text of a file's content (its bytes), as read does.
  void parse(const std::string& bytes);
  // The file's content as write would write it.
  std::string bytes() const;

  // The value of key in section, as the platform's reader gives it; null
  // when there is none. Valid until the next set or read.
  const std::wstring* find(const wchar_t* section, const wchar_t* key) const;
  // Stores value as it is under key in section: the first such key's line
  // changed, else a new line after the section's last key, else a new
  // section at the end of the file.
  void set(const wchar_t* section, const wchar_t* key, const wchar_t* value);
  // True when a set changed the text since it was read.
  bool changed() const { return changed_; }

 private:
  enum class Encoding { kAnsi, kUtf8, kUtf16 };
  struct Entry {
    size_t line;  // in its section's lines
    std::wstring value;
  };
  struct Section {
    std::wstring header;  // the "[...]" line as read; empty before the first section
    std::vector<std::wstring> lines;
    std::unordered_map<std::wstring, Entry> keys;  // by folded name, the first of each
  };

  void add_line(const wchar_t* begin, const wchar_t* end);
  Section& new_section(const std::wstring& name, std::wstring header);

  Encoding encoding_ = Encoding::kAnsi;
  std::vector<Section> sections_;                   // the first holds the lines before any section
  std::unordered_map<std::wstring, size_t> index_;  // folded name -> its first section
  bool changed_ = false;
};

}  // namespace zevo
