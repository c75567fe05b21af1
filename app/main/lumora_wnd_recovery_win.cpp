// LumoraWnd: the recovery copy of the modified document (the keeper's
// timer, and its end when the document no longer needs a copy), and at
// start-up the copies of ended processes offered and restored.
#include "app/main/lumora_wnd.h"

#include "app/main/resource_text.h"
#include "app/recovery/recovery_dlg_win.h"
#include "app/recovery/recovery_folder.h"
#include "app/res/resource_ids.h"
#include "base/app.h"
#include "editor/doc/commands.h"

#include <cwchar>
#include <string>
#include <vector>

namespace lumora {

void LumoraWnd::keep_recovery_copies(const std::wstring& folder) {
  if (!edit_.document()) return;
  recovery_ = std::make_unique<RecoveryKeeper>(*edit_.document(), folder, this_process());
  if (edit_.document()->is_modified()) recovery_changed();
}

void LumoraWnd::on_text_update(const scrivel::DPos& s, const scrivel::DPos& e,
                               const scrivel::DPos& e2, bool, bool normal) {
  if (!recovery_) return;
  recovery_->on_text_update(s, e, e2);
  if (normal && edit_.document()->is_modified()) recovery_changed();
}

void LumoraWnd::recovery_changed() {
  if (!recovery_) return;
  recovery_->on_change(GetTickCount());
  if (recovery_timer_) return;
  // The first tick waits the quiet spell; each tick then names the next.
  recovery_timer_ = SetTimer(wnd_, kRecoveryTimer, RecoveryKeeper::kQuietMs, nullptr) != 0;
}

void LumoraWnd::recovery_tick() {
  if (!recovery_) return;
  CopyFacts facts;
  if (!session_.untitled())
    facts.file_name.assign(session_.name().c_str(), session_.name().length());
  facts.charset = (*charsets_)[session_.charset_index()].id;
  facts.line_end = session_.line_end();
  facts.stamp = session_.stamp();
  // Slices back to back while no key or click waits, for 50 ms at most so
  // that paint and timer messages still come; one slice a tick as soon as
  // the user types.
  const DWORD start = GetTickCount();
  uint32_t next;
  do {
    next = recovery_->tick(GetTickCount(), facts, edit_.document()->is_modified());
  } while (next == RecoveryKeeper::kSliceMs && HIWORD(GetQueueStatus(QS_INPUT)) == 0 &&
           GetTickCount() - start < 50);
  if (next == 0) {
    KillTimer(wnd_, kRecoveryTimer);
    recovery_timer_ = false;
  } else {
    recovery_timer_ = SetTimer(wnd_, kRecoveryTimer, next, nullptr) != 0;
  }
}

void LumoraWnd::discard_recovery() {
  if (!recovery_) return;
  recovery_->discard();
  if (recovery_timer_ && wnd_) KillTimer(wnd_, kRecoveryTimer);
  recovery_timer_ = false;
}

bool LumoraWnd::restore_copy(const std::wstring& path) {
  CopyHeader header;
  std::wstring text;
  if (read_copy(path, &header, &text) != CopyRead::kRead) {
    const zevo::String format = resource_text(IDS_RECOVERY_READ_FAILED);
    std::vector<wchar_t> message(format.length() + path.size() + 1);
    std::swprintf(message.data(), message.size(), format.c_str(), path.c_str());
    tell(message.data());
    return false;
  }
  session_.restored(zevo::Path(header.file_name.c_str()), header.charset, header.line_end,
                    header.stamp, {cfg_.new_file_charset(), cfg_.newfile_lb});
  reload_doctype(false);
  scrivel::doc::Document& doc = *edit_.document();
  doc.clear_all();
  // One insertion, which undo takes back; but the document stays modified
  // whatever undo does, as no state of it is the file on disk: an undo to
  // "unmodified" would delete the copy and let a save write the empty text.
  if (!doc.execute(scrivel::doc::Insert(scrivel::DPos(0, 0), text.data(),
                                        static_cast<uint32_t>(text.size())))) {
    // The copy stays in its folder for the next start.
    tell(resource_text(IDS_EDIT_NO_MEMORY).c_str());
    return false;
  }
  doc.forget_saved();
  edit_.view()->cursor()->move_cur(scrivel::DPos(0, 0), false);
  // The file on disk is watched as after a load; the stamp is the copy's, so
  // a change since the copy is asked about.
  outside_.forget();
  watch_.follow(wnd_, kOutsideCheck, session_.name().c_str());
  update_title();
  // The restored copy goes once this process's own copy of the text is
  // written (or the text is saved); until then a crash still finds it.
  if (recovery_) recovery_->adopt(path);
  return true;
}

void LumoraWnd::start_recovery(const zevo::Path& restore) {
  const std::wstring folder = recovery_folder();
  if (folder.empty()) return;  // no per-user folder: no copies
  keep_recovery_copies(folder);
  if (restore.length() > 0) {
    restore_copy(std::wstring(restore.c_str(), restore.length()));
    return;
  }
  offer_copies(folder);
}

void LumoraWnd::offer_copies(const std::wstring& folder) {
  std::vector<FoundCopy> found = find_orphans(folder);
  std::vector<FoundCopy> offered;
  unsigned damaged = 0;
  for (FoundCopy& copy : found) {
    if (copy.result == CopyRead::kRead) {
      offered.push_back(std::move(copy));
    } else if (copy.result != CopyRead::kUnreadable && move_aside(folder, copy.path)) {
      // Told once for all; an unreadable one (in use, say) is tried at the
      // next start.
      ++damaged;
    }
  }
  if (damaged > 0) {
    const zevo::String format = resource_text(IDS_RECOVERY_DAMAGED);
    const std::wstring aside = folder + L"\\damaged";
    std::vector<wchar_t> message(format.length() + aside.size() + 16);
    std::swprintf(message.data(), message.size(), format.c_str(), damaged, aside.c_str());
    tell(message.data());
  }
  if (offered.empty()) return;

  std::vector<OfferedCopy> rows;
  for (const FoundCopy& copy : offered)
    rows.push_back({copy.header.file_name, copy.header.copy_time, copy.bytes});
  RecoveryDlg dialog(std::move(rows));
  const INT_PTR choice = dialog.go_modal(wnd_);
  if (choice != IDOK && choice != IDC_RECOVERY_DISCARD) return;  // Later
  // This window takes the first copy restored while it shows an unchanged
  // untitled document; each other one opens in a process of its own.
  bool window_free = session_.untitled() && !edit_.document()->is_modified();
  for (size_t i = 0; i < offered.size(); ++i) {
    if (!dialog.checked()[i]) continue;
    const std::wstring& path = offered[i].path;
    if (choice == IDC_RECOVERY_DISCARD) {
      DeleteFileW(path.c_str());
    } else if (window_free) {
      window_free = !restore_copy(path);
    } else {
      zevo::String arguments(L"\"-r");
      arguments.append(path.c_str(), static_cast<int>(path.size()));
      arguments.append(L'"');
      zevo::launch_new_process(arguments);
    }
  }
}

}  // namespace lumora
