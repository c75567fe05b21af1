// LumoraWnd: a large file loaded on a worker while the window goes on. The
// worker decodes; this side adds its chunks to the document in slices of at
// most kLoadSliceMs, so that painting, scrolling and other messages come in
// between, shows the progress in the status bar, holds the typing until the
// end, and stops the load on Esc, on a close and on another file's load.
#include "app/main/lumora_wnd.h"

#include "app/main/resource_text.h"
#include "app/res/resource_ids.h"
#include "editor/view/cursor.h"
#include "editor/view/view_impl.h"

#include <cwchar>
#include <utility>

namespace lumora {

namespace {

// A slice of chunks taken at a time: the window answers a message within
// this and one chunk (a few milliseconds), well inside 100 ms.
constexpr DWORD kLoadSliceMs = 40;
// The progress and the scroll bars follow the growing text four times a
// second: setting a bar or a status text costs a few milliseconds under
// Wine, and a chunk comes every few milliseconds.
constexpr DWORD kProgressEveryMs = 250;

}  // namespace

void LumoraWnd::chunks_waiting() {
  PostMessageW(wnd_, kLoadChunks, 0, 0);
}

bool LumoraWnd::start_load(std::unique_ptr<zevo::TextFileR> reader, const zevo::Path& name) {
  scrivel::doc::LoadWorker::Listener& listener = *this;
  load_ =
      std::make_unique<scrivel::doc::LoadWorker>(std::move(reader), listener, *edit_.document());
  load_first_ = true;
  load_name_ = name;
  if (load_->start()) {
    if (scrivel::view::ViewImpl* view = edit_.view()->impl()) view->hold_scroll_bars(true);
    // A search dialog left open would search and replace in half a file.
    if (search_.hwnd()) EnableWindow(search_.hwnd(), FALSE);
    show_load_progress();
    return true;
  }
  load_.reset();
  return false;
}

void LumoraWnd::take_loaded() {
  if (!load_) return;  // a message posted before the load ended
  KillTimer(wnd_, kLoadTimer);
  scrivel::doc::Document& doc = *edit_.document();
  const DWORD begun = GetTickCount();
  while (std::unique_ptr<scrivel::doc::LoadChunk> chunk = load_->take()) {
    if (!doc.append_loaded(*chunk, load_first_)) {
      end_load(false);
      return;
    }
    if (load_first_) {
      // The first screen at once, before the next chunks.
      load_first_ = false;
      UpdateWindow(edit_.view()->hwnd());
    }
    if (GetTickCount() - begun >= kLoadSliceMs) {
      // More may wait: the next slice comes after what is queued now. Input
      // and painting come before a timer, not before a posted message.
      if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0) {
        SetTimer(wnd_, kLoadTimer, USER_TIMER_MINIMUM, nullptr);
      } else {
        PostMessageW(wnd_, kLoadChunks, 0, 0);
      }
      show_load_progress();
      return;
    }
  }
  if (load_->done()) {
    end_load(!load_->failed());
    return;
  }
  show_load_progress();
}

void LumoraWnd::show_load_progress() {
  if (!load_) return;
  // The first call shows it at once; then four times a second.
  const DWORD now = GetTickCount();
  if (stb_.shows_progress() && now - progress_shown_ < kProgressEveryMs) return;
  progress_shown_ = now;
  if (scrivel::view::ViewImpl* view = edit_.view()->impl()) view->show_scroll_bars();
  const uint64_t size = load_->file_size();
  const unsigned percent = size ? static_cast<unsigned>(load_->bytes_read() * 100 / size) : 0;
  const zevo::String format = resource_text(IDS_LOADING_PROGRESS);
  wchar_t text[128];
  swprintf(text, 128, format.c_str(), percent);
  stb_.set_progress(text);
}

void LumoraWnd::end_load(bool whole) {
  const zevo::ReadFindings findings = load_->findings();
  stop_loading();
  if (!whole) {
    held_typing_.drop();
    load_jump_ = -1;
    load_failed();
    tell(resource_text(IDS_OPEN_FAILED).c_str());
    return;
  }
  loaded(load_name_, findings);
  if (load_jump_ != -1) jump_to_line(load_jump_);
  load_jump_ = -1;
  scrivel::view::Cursor* cursor = edit_.view()->cursor();
  if (!cursor) return;
  held_typing_.replay(
      [this, cursor](int vk, bool shift, bool control) { on_key(*cursor, vk, shift, control); });
}

void LumoraWnd::cancel_load() {
  if (!load_) return;
  load_->cancel();
  stop_loading();
  held_typing_.drop();
  load_jump_ = -1;
  // As after a load that failed: untitled and empty, and nothing written.
  load_failed();
}

void LumoraWnd::stop_loading() {
  load_.reset();
  KillTimer(wnd_, kLoadTimer);
  if (scrivel::view::ViewImpl* view = edit_.view()->impl()) view->hold_scroll_bars(false);
  if (search_.hwnd()) EnableWindow(search_.hwnd(), TRUE);
  stb_.end_progress();
}

void LumoraWnd::load_failed() {
  scrivel::doc::Document& doc = *edit_.document();
  const std::unique_ptr<FileSession::Snapshot> before = std::move(reopen_before_);
  if (before && doc.put_text_back()) {
    // A reopen: the text and the session as they were before it.
    session_.restore(*before);
    update_title();
    return;
  }
  if (doc.has_text_aside()) doc.drop_text_aside();
  doc.clear_all();
  session_.load_failed();
  update_title();
}

void LumoraWnd::jump_when_loaded(int line) {
  if (load_) {
    load_jump_ = line;
  } else {
    jump_to_line(line);
  }
}

bool LumoraWnd::hold_while_loading(MSG* msg) {
  if (!load_ || (msg->hwnd != wnd_ && !IsChild(wnd_, msg->hwnd))) return false;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    cancel_load();
    return true;
  }
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  return held_typing_.hold(*msg, shift, control);
}

bool LumoraWnd::needs_whole_text(UINT command) {
  switch (command) {
    case IDM_REOPEN:
    case IDM_SAVE:
    case IDM_SAVE_AS:
    case IDM_UNDO:
    case IDM_REDO:
    case IDM_CUT:
    case IDM_PASTE:
    case IDM_DELETE:
    case IDM_FIND:
    case IDM_REPLACE:
    case IDM_FIND_NEXT:
    case IDM_FIND_PREV:
    case IDM_JUMP:
    case IDM_INSERT_DATE_TIME:
      return true;
    default:
      return false;
  }
}

}  // namespace lumora
