// LumoraWnd: opening, loading, saving and reopening files, the document type
// that follows from a file's name, and telling the other windows.
#include "app/dialogs/filter_block.h"
#include "app/dialogs/open_file_dlg.h"
#include "app/dialogs/reopen_dlg.h"
#include "app/dialogs/save_file_dlg.h"
#include "app/main/full_path.h"
#include "app/main/lumora_wnd.h"
#include "app/main/resource_text.h"
#include "app/res/resource_ids.h"
#include "base/app.h"
#include "base/file_r.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include <shellapi.h>

namespace lumora {

void LumoraWnd::open(const zevo::Path& given, int charset) {
  const zevo::Path path = full_path(given.c_str());
  scrivel::doc::Document& doc = *edit_.document();
  if (filename_.length() == 0 && !doc.is_modified()) {
    load_file(path, charset, true);
    return;
  }
  if (!cfg_.open_same) {
    // -c<identifier> "<path>": the new process reads the file as asked.
    zevo::String arguments(L"-c");
    zevo::String number;
    number.set_int(charset);
    arguments.append(number.c_str(), number.length());
    arguments.append(L" \"", 2);
    arguments.append(path.c_str(), path.length());
    arguments.append(L'"');
    zevo::launch_new_process(arguments);
    return;
  }
  if (!ask_to_save()) return;
  load_file(path, charset, true);
}

bool LumoraWnd::load_file(const zevo::Path& given, int charset, bool rematch) {
  const zevo::Path path = full_path(given.c_str());
  zevo::TextFileR* reader = new zevo::TextFileR(charset, cfg_.detection());
  if (!reader->open(path.c_str())) {
    delete reader;
    tell(resource_text(IDS_OPEN_FAILED).c_str());
    return false;
  }
  filename_ = path;
  if (reader->size() != 0) {
    csi_ = charset_index_of(reader->codepage());
    lb_ = reader->no_line_end_found() ? cfg_.newfile_lb : reader->line_end();
  } else {
    csi_ = charset_index_of(cfg_.newfile_charset);
    lb_ = cfg_.newfile_lb;
  }
  filename_.to_long_form();
  // The file's folder stays free to be renamed or removed while it is open.
  zevo::Path root = filename_;
  root.strip_to_root();
  SetCurrentDirectoryW(root.c_str());
  if (rematch) reload_doctype(false);
  scrivel::doc::Document& doc = *edit_.document();
  doc.clear_all();
  // The document takes the reader and ends it; what the reader found beside
  // the text outlives it here. A text too large for memory leaves it empty:
  // it must not keep the file's name, or a save would write the empty text
  // over the file.
  zevo::ReadFindings found;
  reader->keep_findings_in(&found);
  const bool empty = reader->size() == 0;
  read_csi_ = csi_;
  inexact_confirmed_ = mixture_confirmed_ = false;
  if (!doc.open_file(reader)) {
    filename_ = zevo::Path();
    read_ = zevo::ReadFindings();
    reason_known_ = false;
    update_title();
    tell(resource_text(IDS_OPEN_FAILED).c_str());
    return false;
  }
  read_ = found;
  // An empty file takes the new-file settings, not what detection chose.
  reason_known_ = !empty;
  update_title();
  cfg_.add_mru(filename_.c_str());
  notify_all_windows();
  return true;
}

void LumoraWnd::notify_all_windows() {
  // SendMessageW: each window has rebuilt its menu before this one goes on.
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, kClassName, nullptr)) != nullptr)
    SendMessageW(w, WM_APP, 0, 0);
}

bool LumoraWnd::save_file() {
  if (!confirm_save()) return false;
  scrivel::doc::Document& doc = *edit_.document();
  const int charset = (*charsets_)[csi_].id;
  // The save counts only when the document reports that all of the text
  // reached the disk; then the title, the recent files and the other
  // windows learn of it, and not before.
  zevo::UnwritableReport lost;
  zevo::TextFileW checked(charset, lb_);
  scrivel::doc::SaveResult result = doc.save_checked(checked, filename_.c_str(), &lost);
  if (result == scrivel::doc::SaveResult::kLost) {
    // Nothing was written. The user decides; saving anyway writes again
    // without the check.
    switch (confirm_loss(lost)) {
      case SaveGo::kWrite:
        break;
      case SaveGo::kStop:
        return false;
      case SaveGo::kSaveAs:
        // Another character set, through the Save As dialog; its save is
        // checked again in the one chosen there.
        return save_as();
    }
    zevo::TextFileW writer(charset, lb_);
    result = doc.save_unchecked(writer, filename_.c_str());
  }
  if (result != scrivel::doc::SaveResult::kSaved) {
    tell(resource_text(IDS_SAVE_FAILED).c_str());
    return false;
  }
  // The file on disk is now the text as shown, in one character set and one
  // line-end style; why it was read as it was no longer matters.
  read_ = zevo::ReadFindings();
  read_.read_to_end = true;
  read_csi_ = csi_;
  reason_known_ = false;
  update_title();
  cfg_.add_mru(filename_.c_str());
  notify_all_windows();
  return true;
}

bool LumoraWnd::save() {
  if (filename_.length() == 0) return save_as();
  return save_file();
}

bool LumoraWnd::save_as() {
  const zevo::Path old_name = filename_;
  const int old_csi = csi_, old_lb = lb_;
  if (!ask_save()) return false;
  if (save_file()) {
    reload_doctype(false);
    return true;
  }
  // Nothing was written (the user cancelled a question, or the disk
  // refused): the window goes on showing the file, character set and line
  // end it had, so that its title and status bar do not name a file that
  // does not hold this text.
  filename_ = old_name;
  csi_ = old_csi;
  lb_ = old_lb;
  update_title();
  return false;
}

bool LumoraWnd::ask_to_save() {
  if (!edit_.document()->is_modified()) return true;
  const zevo::String text = resource_text(IDS_ASK_SAVE);
  const zevo::String caption = resource_text(IDS_APP_NAME);
  switch (ask_yes_no_cancel(text.c_str(), caption.c_str())) {
    case IDYES:
      return save();
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool LumoraWnd::ask_open(zevo::Path* path, int* charset) {
  const zevo::String text_files = resource_text(IDS_FILTER_TEXT_FILES);
  const zevo::String all_files = resource_text(IDS_FILTER_ALL_FILES);
  const wchar_t* texts[] = {text_files.c_str(), cfg_.txt_filter.c_str(), all_files.c_str(), L"*.*"};
  const zevo::String filter = make_filter_block(texts, 4);
  OpenFileDlg dialog(*charsets_);
  if (!dialog.do_modal(wnd_, filter.c_str(), filename_.c_str())) return false;
  *path = full_path(dialog.file_name());
  const int index = dialog.charset_index();
  *charset = index >= 0 && index < static_cast<int>(charsets_->size()) ? (*charsets_)[index].id : 0;
  return true;
}

bool LumoraWnd::ask_save() {
  const zevo::String all_files = resource_text(IDS_FILTER_ALL_FILES);
  const wchar_t* texts[] = {all_files.c_str(), L"*.*"};
  const zevo::String filter = make_filter_block(texts, 2);
  SaveFileDlg dialog(*charsets_, csi_, lb_);
  if (!dialog.do_modal(wnd_, filter.c_str(), filename_.c_str())) return false;
  filename_ = full_path(dialog.file_name());
  const int index = dialog.charset_index();
  if (index >= 0 && index < static_cast<int>(charsets_->size())) csi_ = index;
  const int line_end = dialog.line_end();
  if (line_end >= 0 && line_end <= 2) lb_ = line_end;
  return true;
}

void LumoraWnd::reopen() {
  if (filename_.length() == 0) return;
  const zevo::String reason = reason_text();
  ReopenDlg dialog(*charsets_, csi_, reason.c_str());
  if (dialog.go_modal(wnd_) != IDOK) return;
  const int index = dialog.charset_index();
  if (index < 0 || index >= static_cast<int>(charsets_->size())) return;
  if (!ask_to_save()) return;
  // A copy: loading replaces filename_.
  const zevo::Path path = filename_;
  load_file(path, (*charsets_)[index].id, false);
}

void LumoraWnd::reload_doctype(bool keep) {
  if (!keep) {
    const int index = cfg_.set_doctype_by_filename(filename_.c_str());
    HMENU view_menu = GetSubMenu(GetMenu(wnd_), MENU_POS_VIEW);
    HMENU types = view_menu ? GetSubMenu(view_menu, MENU_POS_DOCUMENT_TYPE) : nullptr;
    if (types) cfg_.check_doctype_menu(types, index);
  }
  const ConfigManager::DocType& type = cfg_.current();
  // -1 keeps every step; the document takes the setting as unsigned.
  edit_.document()->set_undo_limit(static_cast<uint32_t>(cfg_.undo_limit));
  scrivel::view::View& view = *edit_.view();
  view.set_line_numbers(type.show_ln);
  wrap_ = type.wrap_type > 0 ? type.wrap_width : type.wrap_type;
  view.set_wrap_type(wrap_);
  view.set_config(type.vc);
  load_keywords();
}

void LumoraWnd::load_keywords() {
  const ConfigManager::DocType& type = cfg_.current();
  scrivel::doc::Document& doc = *edit_.document();
  if (type.kwdfile.length() == 0) {
    doc.set_keywords(nullptr, 0);
    return;
  }
  zevo::String path = cfg_.program_dir();
  path.append(L"type\\", 5);
  path.append(type.kwdfile.c_str(), type.kwdfile.length());
  zevo::FileR file;
  if (file.open(path.c_str()) && file.base()) {
    doc.set_keywords(reinterpret_cast<const wchar_t*>(file.base()), file.size() / 2);
  } else {
    doc.set_keywords(nullptr, 0);
  }
}

void LumoraWnd::open_dropped(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    wchar_t name[MAX_PATH];
    if (DragQueryFileW(drop, i, name, MAX_PATH) == 0) continue;
    open(zevo::Path(name), 0);
  }
  DragFinish(drop);
}

}  // namespace lumora
