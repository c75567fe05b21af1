// LumoraWnd: opening, loading, saving and reopening files through the
// session's decisions, and the document type that follows from a file's
// name.
#include "app/main/lumora_wnd.h"

#include "app/dialogs/filter_block.h"
#include "app/dialogs/open_file_dlg.h"
#include "app/dialogs/reopen_dlg.h"
#include "app/dialogs/save_file_dlg.h"
#include "app/main/full_path.h"
#include "app/main/resource_text.h"
#include "app/main/save_error_text.h"
#include "app/res/resource_ids.h"
#include "base/app.h"
#include "base/file_r.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include <shellapi.h>

#include <memory>
#include <utility>

namespace lumora {

void LumoraWnd::open(const zevo::Path& given, int charset) {
  const zevo::Path path = full_path(given.c_str());
  scrivel::doc::Document& doc = *edit_.document();
  if (session_.untitled() && !doc.is_modified()) {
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

bool LumoraWnd::load_file(const zevo::Path& path, int charset, bool rematch, bool reopening) {
  // A load under way ends first: its file is not wanted any more.
  cancel_load();
  // The reader: made and opened here, handed to the document below.
  auto reader = std::make_unique<zevo::TextFileR>(charset, cfg_.detection());
  if (!reader->open(path.c_str())) {
    tell(resource_text(IDS_OPEN_FAILED).c_str());
    return false;
  }
  zevo::Path name = path;
  name.to_long_form();
  const Detected detected = {reader->size() == 0, reader->codepage(), reader->line_end(),
                             reader->no_line_end_found()};
  scrivel::doc::Document& doc = *edit_.document();
  // A reopen of an unchanged text keeps it, and the session, until the file
  // is in again: a reopen that is stopped or fails leaves both as they were.
  if (reopening && !doc.is_modified()) {
    reopen_before_ = std::make_unique<FileSession::Snapshot>(session_.snapshot());
  }
  session_.begin_load(name, detected, {cfg_.new_file_charset(), cfg_.newfile_lb});
  // The file's folder stays free to be renamed or removed while it is open.
  zevo::Path root = name;
  root.strip_to_root();
  SetCurrentDirectoryW(root.c_str());
  if (rematch) reload_doctype(false);
  if (!reopen_before_ || !doc.set_text_aside()) {
    reopen_before_.reset();
    doc.clear_all();
  }
  // A large file goes on loading after this returns; the name is shown
  // meanwhile, and the rest follows at the load's end (end_load).
  if (reader->size() > kLoadAtOnceBytes) {
    update_title();
    if (start_load(std::move(reader), name)) return true;
    load_failed();
    tell(resource_text(IDS_OPEN_FAILED).c_str());
    return false;
  }
  // The document takes the reader over and ends it, and returns what the
  // reader found beside the text.
  const scrivel::doc::LoadResult loaded_now = doc.open_file(std::move(reader));
  if (!loaded_now.text_in) {
    // A text too large for memory leaves the document empty: the session
    // forgets the file's name, or a save would write the empty text over
    // the file.
    load_failed();
    tell(resource_text(IDS_OPEN_FAILED).c_str());
    return false;
  }
  loaded(name, loaded_now.findings);
  return true;
}

void LumoraWnd::loaded(const zevo::Path& name, const zevo::ReadFindings& findings) {
  scrivel::doc::Document& doc = *edit_.document();
  if (doc.has_text_aside()) doc.drop_text_aside();
  reopen_before_.reset();
  session_.loaded(findings);
  restamp(name);
  note_read_only();
  update_title();
  cfg_.add_mru(session_.name().c_str());
}

bool LumoraWnd::save_file() {
  // Nothing is tried over a file that may not be written; checked now, as
  // it may have become writable (or read-only) since the load. That comes
  // before the question about a file changed outside: no write would follow.
  const zevo::Path name = session_.name();
  if (target_read_only()) return offer_save_as(read_only_text(name.c_str()));
  switch (confirm_overwrite()) {
    case OverwriteAnswer::kOverwrite:
      break;
    case OverwriteAnswer::kSaveAs:
      return save_as();
    case OverwriteAnswer::kStop:
      return false;
  }
  if (!confirm_save()) return false;
  const int charset = (*charsets_)[session_.charset_index()].id;
  const int line_end = session_.line_end();
  // The save counts only when the document reports that all of the text
  // reached the disk; then the title, the recent files and the other
  // windows learn of it, and not before.
  zevo::UnwritableReport lost;
  zevo::TextFileW checked(charset, line_end);
  scrivel::doc::SaveResult result = save_in_steps(checked, name, &lost);
  DWORD error = checked.error();  // of the last write tried: why it failed
  if (result == scrivel::doc::SaveResult::kLost) {
    // Nothing was written. The user decides; saving anyway writes again
    // without the check.
    switch (confirm_loss(lost)) {
      case FileSession::AfterLoss::kWriteAnyway:
        break;
      case FileSession::AfterLoss::kStop:
        return false;
      case FileSession::AfterLoss::kChooseCharset:
        // Another character set, through the Save As dialog; its save is
        // checked again in the one chosen there.
        return save_as();
    }
    zevo::TextFileW writer(charset, line_end);
    result = save_in_steps(writer, name, nullptr);
    error = writer.error();
  }
  if (result == scrivel::doc::SaveResult::kStopped) {
    // The user's own Esc: the old file is untouched and the text stays
    // modified, which a quiet note says; no box.
    work_.note(resource_text(IDS_SAVE_STOPPED));
    return false;
  }
  if (result != scrivel::doc::SaveResult::kSaved) {
    // The document keeps the text and stays modified; Save As is the way on.
    return offer_save_as(save_error_text(error, name.c_str()));
  }
  session_.saved();
  discard_recovery();
  restamp(name);
  note_read_only();
  update_title();
  cfg_.add_mru(name.c_str());
  return true;
}

scrivel::doc::SaveResult LumoraWnd::save_in_steps(zevo::TextFileW& writer, const zevo::Path& name,
                                                  zevo::UnwritableReport* lost) {
  scrivel::doc::Document& doc = *edit_.document();
  // The writer tells its lines every 16,384 (about 0.8 MB of C source):
  // the window paints between them and Esc abandons the temporary file.
  LongWork saving(work_, resource_text(IDS_WORK_SAVING), doc.line_count());
  writer.set_progress(&saving);
  const scrivel::doc::SaveResult result = lost ? doc.save_checked(writer, name.c_str(), lost)
                                               : doc.save_unchecked(writer, name.c_str());
  writer.set_progress(nullptr);
  return result;
}

bool LumoraWnd::save() {
  if (session_.untitled()) return save_as();
  return save_file();
}

bool LumoraWnd::save_as() {
  FileSession::Target before;
  if (!ask_save(&before)) return false;
  if (save_file()) {
    reload_doctype(false);
    return true;
  }
  // Nothing was written (the user cancelled a question, or the disk
  // refused): the window goes on showing the file, character set and line
  // end it had, so that its title and status bar do not name a file that
  // does not hold this text.
  session_.put_back(before);
  update_title();
  return false;
}

bool LumoraWnd::ask_to_save() {
  if (!unsaved()) return true;
  const zevo::String text = resource_text(IDS_ASK_SAVE);
  const zevo::String caption = resource_text(IDS_APP_NAME);
  switch (ask_yes_no_cancel(text.c_str(), caption.c_str())) {
    case IDYES:
      return save();
    case IDNO:
      discard_recovery();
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
  if (!dialog.do_modal(wnd_, filter.c_str(), session_.name().c_str())) return false;
  // Made full once, by open.
  *path = zevo::Path(dialog.file_name());
  const int index = dialog.charset_index();
  *charset = index >= 0 && index < static_cast<int>(charsets_->size()) ? (*charsets_)[index].id : 0;
  return true;
}

bool LumoraWnd::ask_save(FileSession::Target* before) {
  const zevo::String all_files = resource_text(IDS_FILTER_ALL_FILES);
  const wchar_t* texts[] = {all_files.c_str(), L"*.*"};
  const zevo::String filter = make_filter_block(texts, 2);
  SaveFileDlg dialog(*charsets_, session_.charset_index(), session_.line_end());
  if (!dialog.do_modal(wnd_, filter.c_str(), session_.name().c_str())) return false;
  *before =
      session_.retarget(full_path(dialog.file_name()), dialog.charset_index(), dialog.line_end());
  return true;
}

void LumoraWnd::reopen() {
  if (session_.untitled()) return;
  const zevo::String reason = session_.reason_text();
  ReopenDlg dialog(*charsets_, session_.charset_index(), reason.c_str());
  if (dialog.go_modal(wnd_) != IDOK) return;
  const int index = dialog.charset_index();
  if (index < 0 || index >= static_cast<int>(charsets_->size())) return;
  if (!ask_to_save()) return;
  // A copy: loading replaces the session's name.
  const zevo::Path path = session_.name();
  load_file(path, (*charsets_)[index].id, false, true);
}

void LumoraWnd::reload_doctype(bool keep) {
  if (!keep) {
    const int index = cfg_.set_doctype_by_filename(session_.name().c_str());
    HMENU view_menu = GetSubMenu(GetMenu(wnd_), MENU_POS_VIEW);
    HMENU types = view_menu ? GetSubMenu(view_menu, MENU_POS_DOCUMENT_TYPE) : nullptr;
    if (types) cfg_.check_doctype_menu(types, index);
  }
  const ConfigManager::DocType& type = cfg_.current();
  // -1 keeps every step; the document takes the setting as unsigned.
  edit_.document()->set_undo_limit(static_cast<uint32_t>(cfg_.undo_limit));
  scrivel::view::View& view = *edit_.view();
  view.set_line_numbers(type.show_ln);
  view.set_break_words(cfg_.break_words);  // the settings dialog reads the file again
  wrap_ = type.wrap_type > 0 ? type.wrap_width : type.wrap_type;
  view.set_wrap_type(wrap_);
  apply_view_config();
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
