// Construction, the settings file and the document types of ConfigManager.
#include "app/config/config_manager.h"

#include "app/config/default_settings.h"
#include "base/file_w.h"
#include "base/mutex.h"
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"

#include <windows.h>

#include <utility>

namespace lumora {

namespace {

// When enabled, this one section replaces the per-user section for every key that read_settings
// and write_settings_file handle.
constexpr wchar_t kSharedSection[] = L"SharedConfig";
// Holds the numbered list of types: key "1" gives the first name, "2" the next, and each name is
// in turn the section with that type's own keys.
constexpr wchar_t kDocTypeSection[] = L"DocType";
constexpr wchar_t kDefaultLayout[] = L"default.lay";
constexpr wchar_t kDefaultTxtFilter[] =
    L"*.txt;*.htm;*.html;*.css;*.js;*.d;*.c;*.cpp;*.cc;*.cxx;*.h;*.hpp;*.php;*.php3;*.ini";
constexpr int kLatin1 = 1252;

// A set the list lacks gives a negative index, which must be ruled out before the list is indexed.
bool offered_for_saving(const zevo::CharSetList& list, int id) {
  const int index = list.find_index(id);
  return index >= 0 && (list[index].type & zevo::CharSetList::kSave);
}

bool same_text(const zevo::String& a, const wchar_t* b) {
  return lstrcmpW(a.c_str(), b ? b : L"") == 0;
}

}  // namespace

ConfigManager::ConfigManager(const wchar_t* settings_path, const wchar_t* program_dir,
                             const wchar_t* default_type_name, int logpixels_y,
                             const wchar_t* seed_path)
    : logpixels_y_(logpixels_y), seed_path_(seed_path ? seed_path : L"") {
  // The file name and the program folder must both be set before construct runs: it reads the
  // settings through ini_ and builds layout paths from program_dir_.
  ini_.set_file_name(settings_path, false);
  program_dir_ = zevo::Path(program_dir);
  program_dir_.ensure_trailing_separator(true);
  construct(default_type_name);
}

// Puts the built-in type in the list before the settings are read, because load_ini and what it
// calls rely on doctypes_[0] being there.
void ConfigManager::construct(const wchar_t* default_type_name) {
  newfile_charset = static_cast<int>(GetACP());
  txt_filter = kDefaultTxtFilter;
  auto first = std::make_unique<DocType>();
  first->name = default_type_name;
  first->layfile = kDefaultLayout;
  // Loaded while the list is empty, so it starts from the built-in layout.
  load_layout(*first);
  current_ = first.get();
  // The move hands over ownership only; the object keeps its address, so current_ stays valid.
  doctypes_.push_back(std::move(first));
  load_ini();
  // load_ini ends on the type that was current before, here the built-in one, so the new-file type
  // it has just read is chosen afterwards. A name no type has leaves the built-in type current.
  set_doctype_by_name(newfile_doctype.c_str());
}

ConfigManager::~ConfigManager() {
  save_ini();
}

int ConfigManager::doctype_count() const {
  return static_cast<int>(doctypes_.size());
}

ConfigManager::DocType* ConfigManager::doctype_at(int index) const {
  if (index < 0 || index >= doctype_count()) return nullptr;
  return doctypes_[static_cast<size_t>(index)].get();
}

bool ConfigManager::settings_file_exists() const {
  return GetFileAttributesW(ini_.file_name().c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ConfigManager::write_default_settings_file() const {
  if (seed_path_.length() > 0 && CopyFileW(seed_path_.c_str(), ini_.file_name().c_str(), TRUE)) {
    // The copy takes the seed's attributes: an administrator's read-only
    // defaults must not make the user's own file read-only too.
    const DWORD attributes = GetFileAttributesW(ini_.file_name().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
      SetFileAttributesW(ini_.file_name().c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    return;
  }
  zevo::FileW file;
  if (!file.open(ini_.file_name().c_str(), true)) return;
  file.write(kDefaultSettingsText, kDefaultSettingsSize);
  file.close();
}

// ini_ works on one section at a time, and the type code leaves it on another, so this must run
// before any settings key is read or written.
void ConfigManager::select_settings_section() {
  if (shared_config)
    ini_.set_section(kSharedSection);
  else
    ini_.set_section_as_user_name();
}

void ConfigManager::load_ini() {
  if (!settings_file_exists()) write_default_settings_file();
  // A copy, not a reference: read_doctypes may free the type that owns this name.
  const zevo::String current_name = current_ ? current_->name : zevo::String();
  {
    // One read of the file for every key and type.
    zevo::IniFile::Batch batch(ini_);
    // Must come before read_settings, whose choice of section depends on shared_config.
    shared_config = ini_.has_section_enabled(kSharedSection);
    read_settings();
    read_doctypes();
  }
  // The old current type was freed with the list: point at the type of the
  // same name in the new one (or the first) and load its layout again.
  set_doctype_by_name(current_name.c_str());
}

void ConfigManager::read_settings() {
  select_settings_section();
  undo_limit = ini_.get_int(L"UndoLimit", -1);
  // -1 stands for unlimited, so a lower number counts as that too: -5 becomes -1, while 0 stays 0.
  if (undo_limit < -1) undo_limit = -1;
  txt_filter = ini_.get_str(L"TxtFilter", kDefaultTxtFilter);
  grep_exe = ini_.get_str(L"GrepExe", L"");
  open_same = ini_.get_bool(L"OpenSame", false);
  count_uni = ini_.get_bool(L"CountUni", false);
  reload_silently = ini_.get_bool(L"ReloadSilently", false);
  show_statusbar = ini_.get_bool(L"StatusBar", true);
  break_words = ini_.get_bool(L"BreakBetweenWords", true);
  remember_size = ini_.get_bool(L"RememberWindowSize", false);
  remember_pos = ini_.get_bool(L"RememberWindowPos", false);
  wnd_x = ini_.get_int(L"WndX", CW_USEDEFAULT);
  wnd_y = ini_.get_int(L"WndY", CW_USEDEFAULT);
  wnd_w = ini_.get_int(L"WndW", CW_USEDEFAULT);
  wnd_h = ini_.get_int(L"WndH", CW_USEDEFAULT);
  wnd_max = ini_.get_bool(L"WndM", false);
  mru_num = ini_.get_int(L"MRU", 4);
  if (mru_num < 0) mru_num = 0;
  // mru has kMruSlots elements, so a stored 35 becomes 20 and a negative number 0.
  if (mru_num > kMruSlots) mru_num = kMruSlots;
  newfile_charset = ini_.get_int(L"NewfileCharset", static_cast<int>(GetACP()));
  // The one stored value that is not kept as read: -1 becomes 1252, and the next save writes 1252.
  if (newfile_charset == -1) newfile_charset = kLatin1;
  newfile_doctype = ini_.get_str(L"NewfileDoctype", L"");
  newfile_lb = ini_.get_int(L"NewfileLB", 2);
  if (newfile_lb < 0 || newfile_lb > 2) newfile_lb = 2;
  use_uchardet = ini_.get_bool(L"UseUchardet", true);
}

zevo::DetectionOptions ConfigManager::detection() const {
  zevo::DetectionOptions options;
  options.second_opinion = use_uchardet;
  return options;
}

// The ANSI code page has to pass the same test as the stored set. With 1256 stored but not in the
// list, and ansi 1252 offered for saving, the result is 1252; if neither is offered, it is UTF-8.
int new_file_charset(int stored, const zevo::CharSetList& list, int ansi) {
  if (offered_for_saving(list, stored)) return stored;
  return offered_for_saving(list, ansi) ? ansi : zevo::kCsUtf8;
}

int ConfigManager::new_file_charset() const {
  // The qualified name is needed: inside the class, the member of the same name hides the free
  // function.
  return lumora::new_file_charset(newfile_charset, charsets_, static_cast<int>(GetACP()));
}

void ConfigManager::delete_doctypes_after_first() {
  // current_ moves to the first before the one it names goes.
  for (size_t i = 1; i < doctypes_.size(); ++i) {
    if (current_ == doctypes_[i].get()) current_ = doctypes_[0].get();
  }
  // Frees every type but the built-in one. The compiled patterns are kept by list index and the
  // menu mirrors the list, so both must be forgotten along with the types.
  doctypes_.resize(1);
  patterns_.clear();
  filled_doctype_menu_ = nullptr;
}

// types must not be this manager's own list, since that is cut to one element before the copying
// starts. Element 0 of types is skipped, and the built-in type here stays as it is.
void ConfigManager::replace_doctypes_after_first(const DocTypes& types) {
  delete_doctypes_after_first();
  for (size_t i = 1; i < types.size(); ++i)
    doctypes_.push_back(std::make_unique<DocType>(*types[i]));
}

void ConfigManager::read_doctypes() {
  delete_doctypes_after_first();
  for (int n = 1;; ++n) {
    zevo::String key;
    key.set_int(n);
    // Set again on each turn, because the previous turn left ini_ on a type's own section.
    ini_.set_section(kDocTypeSection);
    const zevo::String name = ini_.get_str(key.c_str(), L"");
    // The first missing or empty number ends the list: with keys 1, 2 and 4 present, only the
    // first two types are read.
    if (name.length() == 0) break;
    ini_.set_section(name.c_str());
    auto t = std::make_unique<DocType>();
    t->name = name;
    t->layfile = ini_.get_str(L"Layout", kDefaultLayout);
    t->kwdfile = ini_.get_str(L"Keyword", L"");
    t->pattern = ini_.get_str(L"Pattern", L"");
    t->keep_indent = ini_.get_bool(L"KeepIndent", true);
    t->spaces_for_tab = ini_.get_bool(L"SpacesForTab", false);
    doctypes_.push_back(std::move(t));
  }
}

bool ConfigManager::written_or_told(bool written) {
  // The flag is set only when somebody is really told, so a failure before a callback is set does
  // not use up the one message.
  if (!written && !write_failure_told_ && write_failed_) {
    write_failure_told_ = true;
    write_failed_(ini_.file_name().c_str());
  }
  return written;
}

bool ConfigManager::save_ini() {
  // Told with the mutex let go: a message waits for the user.
  return written_or_told(write_settings_file());
}

bool ConfigManager::write_settings_file() {
  const DWORD attributes = GetFileAttributesW(ini_.file_name().c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the read-only one included, so a file that does not
  // exist must be excluded first or it would pass for read-only.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  // The whole file is read, changed and written back in one go: without the
  // mutex a save could put back a copy read before another instance's
  // recent-files change.
  zevo::Mutex guard(kMruMutexName);
  // Declared after the mutex guard and so destroyed before it: the batch is finished while the
  // mutex is still held.
  zevo::IniFile::Batch batch(ini_);
  select_settings_section();
  ini_.put_int(L"UndoLimit", undo_limit);
  ini_.put_str(L"TxtFilter", txt_filter);
  ini_.put_str(L"GrepExe", grep_exe);
  ini_.put_bool(L"OpenSame", open_same);
  ini_.put_bool(L"CountUni", count_uni);
  ini_.put_bool(L"ReloadSilently", reload_silently);
  ini_.put_bool(L"StatusBar", show_statusbar);
  ini_.put_bool(L"BreakBetweenWords", break_words);
  ini_.put_bool(L"RememberWindowSize", remember_size);
  ini_.put_bool(L"RememberWindowPos", remember_pos);
  ini_.put_int(L"WndX", wnd_x);
  ini_.put_int(L"WndY", wnd_y);
  ini_.put_int(L"WndW", wnd_w);
  ini_.put_int(L"WndH", wnd_h);
  ini_.put_bool(L"WndM", wnd_max);
  ini_.put_int(L"NewfileCharset", newfile_charset);
  ini_.put_str(L"NewfileDoctype", newfile_doctype);
  ini_.put_int(L"NewfileLB", newfile_lb);
  ini_.put_bool(L"UseUchardet", use_uchardet);
  ini_.put_int(L"MRU", mru_num);

  int n = 0;
  for (size_t i = 1; i < doctypes_.size(); ++i) {
    const DocType* t = doctypes_[i].get();
    ini_.set_section(t->name.c_str());
    ini_.put_str(L"Pattern", t->pattern);
    ini_.put_str(L"Keyword", t->kwdfile);
    ini_.put_str(L"Layout", t->layfile);
    ini_.put_bool(L"KeepIndent", t->keep_indent);
    ini_.put_bool(L"SpacesForTab", t->spaces_for_tab);
  }
  // The loop above left ini_ on the last type's section. The numbered names go into the common
  // one.
  ini_.set_section(kDocTypeSection);
  zevo::String key;
  for (size_t i = 1; i < doctypes_.size(); ++i) {
    key.set_int(++n);
    ini_.put_str(key.c_str(), doctypes_[i]->name);
  }
  // An empty name after the last one ends the list for read_doctypes. If five types shrink to
  // three, key 4 becomes empty and a leftover key 5 is never reached.
  key.set_int(n + 1);
  ini_.put_str(key.c_str(), L"");
  return batch.commit();
}

int ConfigManager::set_doctype_by_filename(const wchar_t* path) {
  if (path && *path) {
    for (size_t i = 1; i < doctypes_.size(); ++i) {
      const DocType& t = *doctypes_[i];
      // The index i is also the pattern's slot in patterns_, which is why any change of the list
      // has to clear the compilations.
      if (t.pattern.length() > 0 && patterns_.matches_whole(i, t.pattern, path)) {
        set_doctype_by_name(t.name.c_str());
        return static_cast<int>(i);
      }
    }
  }
  set_doctype_by_name(doctypes_[0]->name.c_str());
  return 0;
}

void ConfigManager::set_doctype_by_name(const wchar_t* name) {
  // The fallback is set first, so a null or unknown name ends on the built-in type.
  current_ = doctypes_[0].get();
  for (const std::unique_ptr<DocType>& t : doctypes_) {
    if (same_text(t->name, name)) {
      current_ = t.get();
      break;
    }
  }
  // Runs even when the current type stays the same, so changes made to its layout file meanwhile
  // are picked up.
  load_layout(*current_);
}

// Layers the layout: built-in values, then the first type's, then whatever t's file sets. A
// setting the file does not mention therefore follows the first type.
void ConfigManager::load_layout(DocType& t) {
  Layout layout = built_in_layout(logpixels_y_);
  // Empty only while the built-in type itself is loaded.
  if (!doctypes_.empty()) {
    const DocType* first = doctypes_[0].get();
    layout.vc = first->vc;
    layout.wrap_width = first->wrap_width;
    layout.wrap_type = first->wrap_type;
    layout.show_ln = first->show_ln;
  }
  read_layout_file(layout_path(t).c_str(), layout, logpixels_y_);
  t.vc = layout.vc;
  t.wrap_width = layout.wrap_width;
  t.wrap_type = layout.wrap_type;
  t.show_ln = layout.show_ln;
}

zevo::String ConfigManager::layout_path(const DocType& t) const {
  zevo::String path = program_dir_;
  path.append(L"type\\", 5);
  path.append(t.layfile.c_str(), t.layfile.length());
  return path;
}

bool ConfigManager::set_current_font(const wchar_t* face, int size) {
  DocType& t = *current_;
  Layout layout;
  layout.vc = t.vc;
  layout.wrap_width = t.wrap_width;
  layout.wrap_type = t.wrap_type;
  layout.show_ln = t.show_ln;
  // Returns before t is touched when the write fails; otherwise the type takes its new font from
  // the file, not from the arguments.
  if (!write_layout_font(layout_path(t).c_str(), face, size, layout)) return false;
  load_layout(t);
  return true;
}

}  // namespace lumora
