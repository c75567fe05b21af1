// Find and replace over the edit control's document, and the modeless
// find/replace dialog (resource 108) that drives them.
//
//   main window ──commands──► SearchManager ──owns──► engine (Searchable)
//                                  │  ├──reads lines──► Document
//                                  │  ├──Replace, ReplaceAllRecord──► Document (undo steps)
//                                  │  └──selection──► the view's Cursor
//                                  └──► SearchMessages ("Not Found.", "%d times Replaced.",
//                                                      out of memory)
//
// The engine is built for the find text, the options that shape a match
// (ignore case, regular expression, whole word) and one direction, and kept
// (also while the dialog is closed) until one of them changes. An empty
// find text is no search: it drops the engine and the command does nothing,
// so no engine built for another pattern or direction is ever used for it
// (F3 then opens the dialog, as before the first search). Wrap-around and
// "In selection" only say where a search goes on: the engine stays.
//
// Implemented in two files: search_manager_find_replace_win.cpp (the
// searches and replacements) and search_manager_win.cpp (the dialog and the
// commands).
#pragma once

#include "app/main/long_work.h"
#include "app/search/search_messages.h"
#include "app/search/searchable.h"
#include "base/ini_file.h"
#include "base/string.h"
#include "base/win/dlg_impl.h"
#include "editor/doc/dpos.h"

#include <cstdint>
#include <memory>

#include <windows.h>

namespace scrivel {
class SvEdit;
namespace doc {
class Document;
class ReplaceAllRecord;
}  // namespace doc
namespace view {
class Cursor;
}
}  // namespace scrivel

namespace lumora {

class RSearch;

class SearchManager : public zevo::DlgImpl {
 public:
  // Neither is owned. main_window.hwnd() is the dialog's parent.
  SearchManager(zevo::Window& main_window, scrivel::SvEdit& edit);
  SearchManager(const SearchManager&) = delete;
  SearchManager& operator=(const SearchManager&) = delete;
  // Ends a dialog still open, so that on_destroy runs.
  ~SearchManager() override;

  // Shows the dialog, or brings an open one to the front (menu Find, Ctrl+F).
  void open_dialog();
  // The same with the replacement field focused and its text selected, ready
  // to be typed over (menu Replace, Ctrl+H).
  void open_replace_dialog();
  // Repeats the last search forward or backward with the last pattern and
  // options, without reading the dialog; opens the dialog when there has
  // been no search yet (F3, Shift+F3).
  void find_next_cmd();
  void find_prev_cmd();
  // Lets the open modeless dialog take its keyboard messages.
  bool pre_translate(MSG* msg) override;

  // The options (search_options.h) in the current section of the settings
  // file, which the caller has turned to the settings section.
  void load_settings(const zevo::IniFile& settings);
  void save_settings(zevo::IniFile& settings);

  // Where the messages go (not owned); null restores the message boxes.
  void set_messages(SearchMessages* messages) { messages_ = messages ? messages : &message_boxes_; }
  // Where Replace All and the searches show their progress and hear Esc
  // (not owned); null: nowhere, and nothing stops them.
  void set_work_surface(LongWork::Surface* surface) {
    work_surface_ = surface ? surface : &no_surface_;
  }

 protected:
  void on_init() override;
  void on_destroy() override;
  bool on_command(UINT code, UINT id, HWND control) override;

 private:
  struct Match {
    scrivel::DPos begin, end;
  };

  // The dialog's options and texts into the fields.
  void read_dialog();
  // The find text to show when the dialog opens: the selection when it lies
  // on one line and is not already a match of the current search.
  zevo::String initial_find_text();
  // Ticks "In selection" when the selection spans more than one line.
  void preset_in_selection();
  // Makes the engine fit the find text, the options and the direction; false
  // when there is none (the find text is empty).
  bool build_engine(bool forward);

  // search_manager_find_replace_win.cpp.
  void find_next();
  void find_prev();
  void replace_one();
  void replace_all();
  // How Replace All's finding and changing of the places ended.
  enum class Outcome { kDone, kStopped, kFailed, kNoMemory };
  // Where Replace All replaces: the matches from begin that end by end, in
  // the unchanged text; after collect_places, end is where the range ends
  // in the changed text.
  struct Range {
    scrivel::DPos begin, end;
  };
  // Both parts under one long work; where the last replacement ends (for
  // the caret) in *last_end.
  Outcome replace_places(scrivel::doc::ReplaceAllRecord& record, Range& range,
                         scrivel::DPos* last_end);
  // The first part: every place of the range of the unchanged text into
  // record.
  Outcome collect_places(scrivel::doc::ReplaceAllRecord& record, Range& range,
                         scrivel::DPos* last_end, LongWork& replacing);
  // The first match at or after p, line by line up to line `last` (or,
  // backward, at or before p down to line `first`). A long walk shows its
  // progress and may be stopped (`stopped`), under `work` when one is given
  // (its done counting `before` plus the lines walked), else under one of
  // its own.
  SearchResult search_forward(const scrivel::DPos& p, Match* m, LongWork* work = nullptr,
                              uint64_t before = 0, uint32_t last = UINT32_MAX);
  SearchResult search_backward(const scrivel::DPos& p, Match* m, LongWork* work = nullptr,
                               uint64_t before = 0, uint32_t first = 0);
  // Forward from p to the text's end (nothing when p is past it) and, with
  // wrap-around and a p after the text's start, on from the start up to
  // p's line; one long work for both. skip_empty_at: an empty match there
  // is passed over (by one character). *wrapped: the match came from the
  // start.
  SearchResult search_around_forward(const scrivel::DPos& p, const scrivel::DPos* skip_empty_at,
                                     Match* m, bool* wrapped);
  // Backward from p to the start (nothing when at_start) and, with
  // wrap-around, on from the text's end down to p's line.
  SearchResult search_around_backward(const scrivel::DPos& p, bool at_start, Match* m,
                                      bool* wrapped);
  // A match found from the other end: said in the status bar.
  void note_wrapped(bool forward);
  // The note after a stopped command (IDS_SEARCH_STOPPED, ...).
  void note_stopped(unsigned text_id);
  // The replacement for the match just found on line `line`: the expanded
  // template for a regular expression, the replace text as it is otherwise.
  zevo::String replacement_for(uint32_t line);
  // Selects the match, brought to the middle of the view when out of sight,
  // and moves the open dialog off it.
  void select(const Match& m);
  void keep_dialog_off(const Match& m);

  scrivel::SvEdit& edit_;               // not owned
  zevo::Window& main_window_;           // not owned
  std::unique_ptr<Searchable> engine_;  // null until the first build
  // Not owned: the regular-expression engine in engine_ (engine_ itself, or
  // the one its whole-word check holds), else null.
  RSearch* regex_ = nullptr;
  bool ignore_case_ = true;
  bool use_regexp_ = false;
  bool whole_word_ = false;
  bool wrap_around_ = true;
  bool in_selection_ = false;  // Replace All within a selection; not kept in the settings
  bool forward_ = true;        // the direction engine_ was built for
  bool changed_ = false;       // the find text or an option changed since engine_ was built
  zevo::String find_text_;
  zevo::String replace_text_;
  MessageBoxMessages message_boxes_;
  SearchMessages* messages_ = &message_boxes_;  // not owned
  LongWork::NoSurface no_surface_;
  LongWork::Surface* work_surface_ = &no_surface_;  // not owned
};

}  // namespace lumora
