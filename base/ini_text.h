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
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zevo {

class IniText {
 public:
  // An empty text, as of a file that does not exist.
  IniText();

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

  // The value of key in section, as the platform's reader gives it, into
  // value (valid until the next set or read); false when there is none.
  bool find(const wchar_t* section, const wchar_t* key, std::wstring_view* value) const;
  // Stores value as it is under key in section: the first such key's line
  // changed, else a new line after the section's last line that is not
  // blank, else a new section at the end of the file.
  void set(const wchar_t* section, const wchar_t* key, const wchar_t* value);
  // True when a set changed the text since it was read.
  bool changed() const { return changed_; }

 private:
  enum class Encoding { kAnsi, kUtf8, kUtf16 };
  // A line of the file: a stretch of text_ as read, or a text of its own
  // once set gave it one. Kept as a stretch, 10,000 sections cost no
  // allocation per line.
  struct Line {
    size_t begin = 0;
    size_t length = 0;
    bool is_own = false;
    std::wstring own;
  };
  struct Section {
    Line header;  // "[...]"; nothing for the lines before any section
    bool has_header = false;
    bool blank_before = false;  // a section set made after a line that is not blank
    size_t first = 0;           // its lines in lines_: first .. end
    size_t end = 0;
    size_t content_end = 0;   // one past its last line that is not blank
    std::vector<Line> added;  // keys set made, written at content_end
  };
  // Where a key's value is: its line and the value's stretch in that line.
  struct Entry {
    bool added;  // line indexes the section's added, else lines_
    size_t line;
    size_t value_begin;
    size_t value_length;
  };
  struct KeyName {
    size_t section;
    std::wstring name;  // folded
    bool operator==(const KeyName& other) const {
      return section == other.section && name == other.name;
    }
  };
  struct KeyHash {
    size_t operator()(const KeyName& key) const;
  };

  std::wstring_view text_of(const Line& line) const;
  Line& line_of(size_t section, const Entry& entry);
  void add_line(size_t begin, size_t end);
  void new_section(const std::wstring& folded_name);

  Encoding encoding_ = Encoding::kAnsi;
  std::wstring text_;                                 // the file as read
  std::vector<Line> lines_;                           // every line read, headers included
  std::vector<Section> sections_;                     // the first: the lines before any section
  std::unordered_map<std::wstring, size_t> index_;    // folded name -> its first section
  std::unordered_map<KeyName, Entry, KeyHash> keys_;  // the first of each name in a section
  bool changed_ = false;
};

}  // namespace zevo
