// The dialog side of the search manager: the modeless find/replace dialog,
// the main window's four commands, building the engine, and the options in
// the settings file.
#include "app/search/search_manager.h"

#include "app/res/resource_ids.h"
#include "app/search/plain_search.h"
#include "app/search/regex_search.h"
#include "app/search/search_options.h"
#include "app/search/whole_word_search.h"
#include "editor/doc/document.h"
#include "editor/view/cursor.h"
#include "editor/view/sv_edit.h"

#include <cwchar>
#include <memory>
#include <utility>

namespace lumora {

using scrivel::DPos;

namespace {

zevo::String item_text(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  const int n = item ? GetWindowTextLengthW(item) : 0;
  zevo::RawString text;
  if (n <= 0) return text;
  const int got = GetWindowTextW(item, text.reserve_raw(n + 1), n + 1);
  text.fix_length(got > 0 ? got : 0);
  return text;
}

// The plain-text engine for the pattern in one direction.
template <class Fold>
std::unique_ptr<Searchable> plain_engine(const wchar_t* pattern, bool forward) {
  if (forward) return std::make_unique<NSearch<Fold>>(pattern);
  return std::make_unique<NSearchRev<Fold>>(pattern);
}

}  // namespace

SearchManager::SearchManager(zevo::Window& main_window, scrivel::SvEdit& edit)
    : zevo::DlgImpl(IDD_FIND), edit_(edit), main_window_(main_window) {}

SearchManager::~SearchManager() {
  if (hwnd()) end(IDCANCEL);
}

void SearchManager::open_dialog() {
  if (hwnd()) {
    bring_to_front();
    return;
  }
  HWND dialog = create_modeless(main_window_.hwnd());
  if (!dialog) return;
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
}

void SearchManager::open_replace_dialog() {
  const bool was_open = hwnd() != nullptr;
  open_dialog();
  if (!hwnd()) return;
  // An open dialog is asked again as a new one would be.
  if (was_open) preset_in_selection();
  HWND replace = GetDlgItem(hwnd(), IDC_REPLACE_TEXT);
  SetFocus(replace);
  SendMessageW(replace, EM_SETSEL, 0, -1);
}

void SearchManager::find_next_cmd() {
  if (!engine_) return open_dialog();
  if (build_engine(true)) find_next();
}

void SearchManager::find_prev_cmd() {
  if (!engine_) return open_dialog();
  if (build_engine(false)) find_prev();
}

bool SearchManager::pre_translate(MSG* msg) {
  return hwnd() && is_modeless() && IsDialogMessageW(hwnd(), msg);
}

void SearchManager::load_settings(const zevo::IniFile& settings) {
  const SearchOptions options = read_search_options(settings);
  ignore_case_ = options.ignore_case;
  use_regexp_ = options.use_regexp;
  whole_word_ = options.whole_word;
  wrap_around_ = options.wrap_around;
  changed_ = true;
}

void SearchManager::save_settings(zevo::IniFile& settings) {
  SearchOptions options;
  options.ignore_case = ignore_case_;
  options.use_regexp = use_regexp_;
  options.whole_word = whole_word_;
  options.wrap_around = wrap_around_;
  write_search_options(settings, options);
}

void SearchManager::on_init() {
  CheckDlgButton(hwnd(), IDC_IGNORE_CASE, ignore_case_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(hwnd(), IDC_REGEXP, use_regexp_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(hwnd(), IDC_WHOLE_WORD, whole_word_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(hwnd(), IDC_WRAP_AROUND, wrap_around_ ? BST_CHECKED : BST_UNCHECKED);
  preset_in_selection();
  SetDlgItemTextW(hwnd(), IDC_FIND_TEXT, initial_find_text().c_str());
  SetDlgItemTextW(hwnd(), IDC_REPLACE_TEXT, replace_text_.c_str());
  HWND find = GetDlgItem(hwnd(), IDC_FIND_TEXT);
  SetFocus(find);
  SendMessageW(find, EM_SETSEL, 0, -1);
}

zevo::String SearchManager::initial_find_text() {
  scrivel::doc::Document* doc = edit_.document();
  if (!doc || !edit_.view()) return find_text_;
  const scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  // A selection of several lines is a range to replace in ("In selection"),
  // not a text to find: no line break could ever be found in a line.
  if (s == e || s.line != e.line) return find_text_;
  DPos::order(s, e);
  const wchar_t* text = doc->line_text(s.line) + s.column;
  const uint32_t n = e.column - s.column;
  uint32_t b = 0, f = 0;
  // The selection already is a match of the current search (a
  // regular-expression hit, say): the pattern stays. Only a match of the
  // whole selection counts, so that a selection merely holding a match
  // still becomes the text to find.
  if (engine_ && engine_->search(text, n, 0, &b, &f) == SearchResult::found && b == 0 && f == n)
    return find_text_;
  return zevo::String(text, static_cast<int>(n));
}

void SearchManager::preset_in_selection() {
  const scrivel::view::Cursor* cursor = edit_.view() ? edit_.view()->cursor() : nullptr;
  in_selection_ = cursor && cursor->cur().line != cursor->sel().line;
  CheckDlgButton(hwnd(), IDC_IN_SELECTION, in_selection_ ? BST_CHECKED : BST_UNCHECKED);
}

void SearchManager::on_destroy() {
  // Edits in a closed dialog are dropped; the engine stays valid for the
  // last find text used.
  changed_ = false;
}

bool SearchManager::on_command(UINT code, UINT id, HWND) {
  if (code == EN_CHANGE) {
    changed_ = true;
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_FIND_NEXT:
      read_dialog();
      if (build_engine(true)) find_next();
      return true;
    case IDC_FIND_PREV:
      read_dialog();
      if (build_engine(false)) find_prev();
      return true;
    case IDC_REPLACE:
      read_dialog();
      if (build_engine(true)) replace_one();
      return true;
    case IDC_REPLACE_ALL:
      read_dialog();
      if (build_engine(true)) replace_all();
      return true;
    case IDC_IGNORE_CASE:
    case IDC_REGEXP:
    case IDC_WHOLE_WORD:
      changed_ = true;
      return true;
    case IDC_WRAP_AROUND:
    case IDC_IN_SELECTION:
      // Where a search goes on, not what it matches: the engine stays.
      return true;
    default:
      return false;
  }
}

void SearchManager::read_dialog() {
  const bool ignore_case = IsDlgButtonChecked(hwnd(), IDC_IGNORE_CASE) == BST_CHECKED;
  const bool use_regexp = IsDlgButtonChecked(hwnd(), IDC_REGEXP) == BST_CHECKED;
  const bool whole_word = IsDlgButtonChecked(hwnd(), IDC_WHOLE_WORD) == BST_CHECKED;
  zevo::String find_text = item_text(hwnd(), IDC_FIND_TEXT);
  // Compared as well as told by the notifications: a text set by a program
  // counts as a change whether or not the control reported it.
  if (ignore_case != ignore_case_ || use_regexp != use_regexp_ || whole_word != whole_word_ ||
      std::wcscmp(find_text.c_str(), find_text_.c_str()) != 0)
    changed_ = true;
  ignore_case_ = ignore_case;
  use_regexp_ = use_regexp;
  whole_word_ = whole_word;
  wrap_around_ = IsDlgButtonChecked(hwnd(), IDC_WRAP_AROUND) == BST_CHECKED;
  in_selection_ = IsDlgButtonChecked(hwnd(), IDC_IN_SELECTION) == BST_CHECKED;
  find_text_ = find_text;
  replace_text_ = item_text(hwnd(), IDC_REPLACE_TEXT);
}

bool SearchManager::build_engine(bool forward) {
  if (!edit_.document() || !edit_.view()) return false;
  if (engine_ && !changed_ && forward == forward_) return true;
  changed_ = true;
  if (find_text_.length() == 0) {
    // No search: an engine of an earlier pattern, perhaps built for the
    // other direction, must not stand in for it.
    engine_.reset();
    regex_ = nullptr;
    return false;
  }
  forward_ = forward;
  const wchar_t* pattern = find_text_.c_str();
  regex_ = nullptr;
  if (use_regexp_) {
    auto regex = std::make_unique<RSearch>(pattern, !ignore_case_, forward);
    regex_ = regex.get();
    engine_ = std::move(regex);
  } else {
    engine_ = ignore_case_ ? plain_engine<IgnoreCase>(pattern, forward)
                           : plain_engine<CaseSensitive>(pattern, forward);
  }
  // regex_ still points into the inner engine, which the check owns.
  if (whole_word_) engine_ = std::make_unique<WholeWordSearch>(std::move(engine_), forward);
  changed_ = false;
  return true;
}

}  // namespace lumora
