// The settings dialog and, local to its Add button, the dialog that names a
// new document type.
#include "app/config/config_dlg.h"

#include "app/res/resource_ids.h"
#include "base/find_file.h"
#include "base/path.h"

#include <windows.h>

#include <cwchar>
#include <memory>
#include <utility>

namespace lumora {

namespace {

// The longest texts the dialog reads back from a field the user changed.
constexpr int kShortField = 99;     // the common texts and numbers
constexpr int kPatternField = 255;  // a type's pattern
constexpr int kNameField = 259;     // a new type's name and extension

constexpr int kMruMax = ConfigManager::kMruSlots;
constexpr int kUndoCountForInfinite = 20;
const wchar_t* const kLineEnds[] = {L"CR", L"LF", L"CRLF"};

zevo::String control_text(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int n = GetWindowTextLengthW(control);
  zevo::RawString text;
  wchar_t* buffer = text.reserve_raw(n + 1);
  text.fix_length(GetWindowTextW(control, buffer, n + 1));
  return text;
}

zevo::String cut(const zevo::String& text, int limit) {
  return text.length() <= limit ? text : zevo::String(text.c_str(), limit);
}

bool same_text(const zevo::String& a, const zevo::String& b) {
  return a.length() == b.length() && wmemcmp(a.c_str(), b.c_str(), a.length()) == 0;
}

zevo::String decimal(int value) {
  zevo::String text;
  text.set_int(value);
  return text;
}

zevo::String resource_text(unsigned id) {
  zevo::String text;
  text.load_resource(id);
  return text;
}

zevo::String item_text(HWND list, LRESULT index) {
  if (index < 0) return zevo::String();
  const LRESULT n = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
  if (n <= 0) return zevo::String();
  zevo::RawString text;
  wchar_t* buffer = text.reserve_raw(static_cast<int>(n) + 1);
  const LRESULT got = SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer));
  text.fix_length(got > 0 ? static_cast<int>(got) : 0);
  return text;
}

zevo::String selected_item_text(HWND list) {
  return item_text(list, SendMessageW(list, CB_GETCURSEL, 0, 0));
}

void add_item(HWND list, const wchar_t* text) {
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// The file names (not folders) that match pattern inside the program's
// "type" folder.
void add_type_files(HWND list, const zevo::Path& program_dir, const wchar_t* pattern) {
  zevo::String search = program_dir;
  search.append(L"type\\", 5);
  search.append(pattern, static_cast<int>(wcslen(pattern)));
  zevo::FindFile files;
  WIN32_FIND_DATAW found;
  if (!files.begin(search.c_str())) return;
  while (files.next(&found)) {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) add_item(list, found.cFileName);
  }
}

// The character-set entry the new-file list starts on: the configured one;
// for one the list lacks, or "AutoDetect" (no file can be saved in it), the
// ANSI code page's, as for the main window's documents, else the first
// entry that can be saved. Never entry 0, which the list does not show.
int new_file_charset_entry(const zevo::CharSetList& list, int id) {
  int index = list.find_index(id);
  if (index > 0) return index;
  index = list.find_index(static_cast<int>(GetACP()));
  if (index > 0) return index;
  index = list.index_of_filtered(zevo::CharSetList::kSave, 0);
  return index > 0 ? index : 1;
}

}  // namespace

ConfigDlg::ConfigDlg(ConfigManager& cfg, Launcher launch)
    : DlgImpl(IDD_CONFIG), cfg_(cfg), launch_(launch) {
  for (const std::unique_ptr<DocType>& t : cfg.doctypes())
    types_.push_back(std::make_unique<DocType>(*t));
}

ConfigDlg::~ConfigDlg() {
  end(IDCANCEL);
}

ConfigDlg::DocType* ConfigDlg::type_at(int i) const {
  // Entry i of the list box is element i + 1: the built-in type is not shown.
  if (i < 0 || static_cast<size_t>(i) + 1 >= types_.size()) return nullptr;
  return types_[static_cast<size_t>(i) + 1].get();
}

void ConfigDlg::on_init() {
  HWND dlg = hwnd();
  SetDlgItemTextW(dlg, IDC_MRU_NUM, decimal(cfg_.mru_num).c_str());
  const bool infinite = cfg_.undo_limit == -1;
  CheckDlgButton(dlg, infinite ? IDC_UNDO_INFINITE : IDC_UNDO_LIMITED, BST_CHECKED);
  SetDlgItemTextW(dlg, IDC_UNDO_COUNT,
                  decimal(infinite ? kUndoCountForInfinite : cfg_.undo_limit).c_str());
  enable_undo_count();
  // One by one: the two ids are not neighbours, and CheckRadioButton would
  // clear every control numbered between them.
  CheckDlgButton(dlg, cfg_.count_uni ? IDC_COUNT_LETTERS : IDC_COUNT_POSITIONS, BST_CHECKED);
  SetDlgItemTextW(dlg, IDC_TXT_FILTER, cfg_.txt_filter.c_str());
  SetDlgItemTextW(dlg, IDC_GREP_EXE, cfg_.grep_exe.c_str());
  shown_filter_ = control_text(dlg, IDC_TXT_FILTER);
  shown_grep_ = control_text(dlg, IDC_GREP_EXE);
  CheckDlgButton(dlg, IDC_OPEN_SAME, cfg_.open_same ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_REMEMBER_SIZE, cfg_.remember_size ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_REMEMBER_POS, cfg_.remember_pos ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_USE_UCHARDET, cfg_.use_uchardet ? BST_CHECKED : BST_UNCHECKED);

  // Every character set but "AutoDetect" (entry 0): position p is entry p + 1.
  const zevo::CharSetList& charsets = cfg_.charsets();
  HWND charset_list = GetDlgItem(dlg, IDC_NEWFILE_CHARSET);
  for (unsigned i = 1; i < charsets.size(); ++i)
    add_item(charset_list, charsets[i].long_name);
  SendMessageW(charset_list, CB_SETCURSEL,
               new_file_charset_entry(charsets, cfg_.new_file_charset()) - 1, 0);

  HWND lb_list = GetDlgItem(dlg, IDC_NEWFILE_LB);
  for (const wchar_t* line_end : kLineEnds)
    add_item(lb_list, line_end);
  SendMessageW(lb_list, CB_SETCURSEL, cfg_.newfile_lb, 0);

  HWND type_list = GetDlgItem(dlg, IDC_DOCTYPE_LIST);
  HWND newfile_types = GetDlgItem(dlg, IDC_NEWFILE_DOCTYPE);
  add_item(newfile_types, types_[0]->name.c_str());
  int newfile_position = 0;
  for (size_t position = 1; position < types_.size(); ++position) {
    const DocType& t = *types_[position];
    SendMessageW(type_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name.c_str()));
    add_item(newfile_types, t.name.c_str());
    // The last of that name.
    if (same_text(t.name, cfg_.newfile_doctype)) newfile_position = static_cast<int>(position);
  }
  SendMessageW(newfile_types, CB_SETCURSEL, newfile_position, 0);

  HWND keywords = GetDlgItem(dlg, IDC_DOCTYPE_KEYWORD);
  add_item(keywords, L"");
  add_type_files(keywords, cfg_.program_dir(), L"*.kwd");
  add_type_files(GetDlgItem(dlg, IDC_DOCTYPE_LAYOUT), cfg_.program_dir(), L"*.lay");

  // The first type is shown, the list box left without a selection.
  if (DocType* first = type_at(0)) {
    current_ = 0;
    show_type(*first);
  }
  center_on(GetWindow(dlg, GW_OWNER));
}

void ConfigDlg::show_type(const DocType& t) {
  HWND dlg = hwnd();
  SetDlgItemTextW(dlg, IDC_DOCTYPE_PATTERN, t.pattern.c_str());
  shown_pattern_ = control_text(dlg, IDC_DOCTYPE_PATTERN);
  // CB_SELECTSTRING takes the first entry that begins with the name, in any
  // case, and leaves the selection when none does.
  HWND keywords = GetDlgItem(dlg, IDC_DOCTYPE_KEYWORD);
  if (t.kwdfile.length() == 0) {
    SendMessageW(keywords, CB_SETCURSEL, 0, 0);
  } else {
    SendMessageW(keywords, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(t.kwdfile.c_str()));
  }
  HWND layouts = GetDlgItem(dlg, IDC_DOCTYPE_LAYOUT);
  SendMessageW(layouts, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(t.layfile.c_str()));
  shown_keyword_ = static_cast<int>(SendMessageW(keywords, CB_GETCURSEL, 0, 0));
  shown_layout_ = static_cast<int>(SendMessageW(layouts, CB_GETCURSEL, 0, 0));
  show_edit_rules(t);
}

void ConfigDlg::show_edit_rules(const DocType& t) {
  CheckDlgButton(hwnd(), IDC_DOCTYPE_KEEP_INDENT, t.keep_indent ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(hwnd(), IDC_DOCTYPE_SPACES_FOR_TAB,
                 t.spaces_for_tab ? BST_CHECKED : BST_UNCHECKED);
}

void ConfigDlg::store_edit_rules(DocType& t) {
  t.keep_indent = IsDlgButtonChecked(hwnd(), IDC_DOCTYPE_KEEP_INDENT) == BST_CHECKED;
  t.spaces_for_tab = IsDlgButtonChecked(hwnd(), IDC_DOCTYPE_SPACES_FOR_TAB) == BST_CHECKED;
}

void ConfigDlg::store_type(DocType& t) {
  HWND dlg = hwnd();
  const zevo::String pattern = control_text(dlg, IDC_DOCTYPE_PATTERN);
  if (!same_text(pattern, shown_pattern_)) {
    t.pattern = cut(pattern, kPatternField);
    shown_pattern_ = pattern;
  }
  HWND keywords = GetDlgItem(dlg, IDC_DOCTYPE_KEYWORD);
  const int keyword = static_cast<int>(SendMessageW(keywords, CB_GETCURSEL, 0, 0));
  if (keyword != shown_keyword_) {
    t.kwdfile = item_text(keywords, keyword);
    shown_keyword_ = keyword;
  }
  HWND layouts = GetDlgItem(dlg, IDC_DOCTYPE_LAYOUT);
  const int layout = static_cast<int>(SendMessageW(layouts, CB_GETCURSEL, 0, 0));
  if (layout != shown_layout_) {
    t.layfile = item_text(layouts, layout);
    shown_layout_ = layout;
  }
  store_edit_rules(t);
}

bool ConfigDlg::on_command(UINT code, UINT id, HWND) {
  // LBN_SELCHANGE of the type list and CBN_SELCHANGE of every drop-down
  // list: both are 1.
  if (code == LBN_SELCHANGE) {
    on_selection_change();
    return true;
  }
  switch (id) {
    case IDC_DOCTYPE_ADD:
      on_newdoctype();
      return true;
    case IDC_DOCTYPE_DEL:
      remove_current_type();
      return true;
    case IDC_EDIT_KEYWORD:
      edit_type_file(IDC_DOCTYPE_KEYWORD);
      return true;
    case IDC_EDIT_LAYOUT:
      edit_type_file(IDC_DOCTYPE_LAYOUT);
      return true;
    case IDC_UNDO_INFINITE:
    case IDC_UNDO_LIMITED:
      enable_undo_count();
      return true;
  }
  return false;
}

void ConfigDlg::on_selection_change() {
  if (DocType* shown = type_at(current_)) store_type(*shown);
  const int s = static_cast<int>(SendDlgItemMessageW(hwnd(), IDC_DOCTYPE_LIST, LB_GETCURSEL, 0, 0));
  if (DocType* chosen = type_at(s)) {
    current_ = s;
    show_type(*chosen);
  }
}

// The count means nothing while "Infinite" is marked.
void ConfigDlg::enable_undo_count() {
  EnableWindow(GetDlgItem(hwnd(), IDC_UNDO_COUNT),
               IsDlgButtonChecked(hwnd(), IDC_UNDO_INFINITE) != BST_CHECKED);
}

void ConfigDlg::on_newdoctype() {
  // Asks for the name and the extension of a new type; neither is checked.
  class NewDocTypeDlg : public zevo::DlgImpl {
   public:
    NewDocTypeDlg() : DlgImpl(IDD_NEW_DOCTYPE) {}
    ~NewDocTypeDlg() override { end(IDCANCEL); }
    zevo::String name;
    zevo::String extension;

   protected:
    bool on_ok() override {
      name = cut(control_text(hwnd(), IDC_NEW_DOCTYPE_NAME), kNameField);
      extension = cut(control_text(hwnd(), IDC_NEW_DOCTYPE_EXT), kNameField);
      return true;
    }
  };

  NewDocTypeDlg dialog;
  if (dialog.go_modal(hwnd()) != IDOK) return;
  auto t = std::make_unique<DocType>();
  t->name = dialog.name;
  t->pattern = L".*\\.";
  t->pattern.append(dialog.extension.c_str(), dialog.extension.length());
  t->pattern.append(L'$');
  // The files the controls show for the current type; the layout is loaded
  // once the type becomes current.
  t->kwdfile = selected_item_text(GetDlgItem(hwnd(), IDC_DOCTYPE_KEYWORD));
  t->layfile = selected_item_text(GetDlgItem(hwnd(), IDC_DOCTYPE_LAYOUT));
  SendDlgItemMessageW(hwnd(), IDC_DOCTYPE_LIST, LB_ADDSTRING, 0,
                      reinterpret_cast<LPARAM>(t->name.c_str()));
  add_item(GetDlgItem(hwnd(), IDC_NEWFILE_DOCTYPE), t->name.c_str());
  types_.push_back(std::move(t));
}

void ConfigDlg::remove_current_type() {
  DocType* t = type_at(current_);
  if (!t) return;
  zevo::String question = L"[";
  question.append(t->name.c_str(), t->name.length());
  question.append(L']');
  const zevo::String tail = resource_text(IDS_CONFIRM_REMOVE);
  question.append(tail.c_str(), tail.length());
  const zevo::String caption = resource_text(IDS_APP_NAME);
  if (MessageBoxW(hwnd(), question.c_str(), caption.c_str(), MB_YESNO) == IDNO) return;

  const int removed = current_;
  types_.erase(types_.begin() + removed + 1);
  HWND dlg = hwnd();
  SendDlgItemMessageW(dlg, IDC_DOCTYPE_LIST, LB_DELETESTRING, removed, 0);
  if (DocType* first = type_at(0)) {
    current_ = 0;
    show_type(*first);
  } else {
    // No type is left to show or to store into: one added later must not
    // take over the removed type's values from the controls.
    current_ = -1;
    SetDlgItemTextW(dlg, IDC_DOCTYPE_PATTERN, L"");
    shown_pattern_ = zevo::String();
  }
  HWND newfile_types = GetDlgItem(dlg, IDC_NEWFILE_DOCTYPE);
  if (SendMessageW(newfile_types, CB_GETCURSEL, 0, 0) == removed + 1)
    SendMessageW(newfile_types, CB_SETCURSEL, 0, 0);
  SendMessageW(newfile_types, CB_DELETESTRING, removed + 1, 0);
}

void ConfigDlg::edit_type_file(int list_id) {
  const zevo::String name = selected_item_text(GetDlgItem(hwnd(), list_id));
  if (name.length() == 0) return;
  // A file name cannot hold a double quote, so the quotes keep the path one
  // argument whatever it contains.
  zevo::String argument = L"\"";
  const zevo::Path& dir = cfg_.program_dir();
  argument.append(dir.c_str(), dir.length());
  argument.append(L"type\\", 5);
  argument.append(name.c_str(), name.length());
  argument.append(L'"');
  launch_(argument);
}

bool ConfigDlg::on_ok() {
  HWND dlg = hwnd();
  int mru = cut(control_text(dlg, IDC_MRU_NUM), kShortField).to_int();
  cfg_.mru_num = mru < 0 ? 0 : mru > kMruMax ? kMruMax : mru;
  cfg_.undo_limit = IsDlgButtonChecked(dlg, IDC_UNDO_INFINITE) == BST_CHECKED
                        ? -1
                        : cut(control_text(dlg, IDC_UNDO_COUNT), kShortField).to_int();
  const zevo::String filter = control_text(dlg, IDC_TXT_FILTER);
  if (!same_text(filter, shown_filter_)) cfg_.txt_filter = cut(filter, kShortField);
  const zevo::String grep = control_text(dlg, IDC_GREP_EXE);
  if (!same_text(grep, shown_grep_)) cfg_.grep_exe = cut(grep, kShortField);
  cfg_.open_same = IsDlgButtonChecked(dlg, IDC_OPEN_SAME) == BST_CHECKED;
  cfg_.remember_size = IsDlgButtonChecked(dlg, IDC_REMEMBER_SIZE) == BST_CHECKED;
  cfg_.remember_pos = IsDlgButtonChecked(dlg, IDC_REMEMBER_POS) == BST_CHECKED;
  cfg_.use_uchardet = IsDlgButtonChecked(dlg, IDC_USE_UCHARDET) == BST_CHECKED;
  cfg_.count_uni = IsDlgButtonChecked(dlg, IDC_COUNT_LETTERS) == BST_CHECKED;

  const LRESULT charset = SendDlgItemMessageW(dlg, IDC_NEWFILE_CHARSET, CB_GETCURSEL, 0, 0);
  if (charset != CB_ERR) cfg_.newfile_charset = cfg_.charsets()[charset + 1].id;
  const LRESULT line_end = SendDlgItemMessageW(dlg, IDC_NEWFILE_LB, CB_GETCURSEL, 0, 0);
  if (line_end != CB_ERR) cfg_.newfile_lb = static_cast<int>(line_end);

  const LRESULT k = SendDlgItemMessageW(dlg, IDC_NEWFILE_DOCTYPE, CB_GETCURSEL, 0, 0);
  cfg_.newfile_doctype = zevo::String();
  if (DocType* shown = type_at(current_)) store_type(*shown);
  cfg_.replace_doctypes_after_first(types_);
  // Position k of the new-file list is the k-th type after the built-in one;
  // 0 (the built-in type) leaves the name empty.
  if (k > 0) {
    if (const DocType* t = type_at(static_cast<int>(k) - 1)) cfg_.newfile_doctype = t->name;
  }
  return true;
}

}  // namespace lumora
