// The open file's life outside the window: which file a save writes (its
// full name, character set and line end), what the reader found when it was
// read, and what the user has already answered about it since the load. The
// main window shows the questions and the status bar; this class decides
// what to ask, what an answer means and what a load, a save or a Save As
// leaves. Window-free: tests drive it without a window.
//
//   load:     begin_load (what the reader detected) ─► loaded (its findings)
//                                                   └► load_failed (untitled)
//   save:     next_question ─► answer ─► ... kNone ─► the checked write
//               ─► (characters lost) after_loss ─► saved
//   Save As:  retarget ─► the save ─► (it did not happen) put_back
//   restore:  restored (the copy's target, after a crash)
//
// The state comes in three parts, each a member of its own: the target
// (what a save writes), the reading (what the file held when it was read)
// and the answers (what was asked since the load). What the file is on disk
// beyond its name (its size, time and identity when it was last read or
// written: the stamp) is part of the target, and so is whether it may be
// written.
#pragma once

#include "base/file_stamp.h"
#include "base/path.h"
#include "base/string.h"
#include "base/text/charset_list.h"
#include "base/text/text_file_r.h"
#include "base/text/unwritable.h"

namespace lumora {

// The character set and line end a new or empty file takes ("NewfileCharset",
// "NewfileLB").
struct NewFileSettings {
  int charset;   // identifier
  int line_end;  // 0 CR, 1 LF, 2 CRLF
};

// What the reader detected when it opened the file, before any text was read.
struct Detected {
  bool empty;        // the file has no bytes
  int charset;       // identifier of the character set in use
  int line_end;      // 0 CR, 1 LF, 2 CRLF: the style detection chose
  bool no_line_end;  // its first 16384 bytes hold none: the counts decide at loaded()
};

class FileSession {
 public:
  // The file a save writes.
  struct Target {
    zevo::Path name;         // full path; empty: untitled
    int charset_index = 0;   // into the list, of the next save's character set
    int line_end = 2;        // 0 CR, 1 LF, 2 CRLF
    zevo::FileStamp stamp;   // of name, at the load or the last save
    bool read_only = false;  // name may not be written (write_access.h)
  };

  // What the window asks before a save, in this order, each once per load.
  enum class Question {
    kNone,       // nothing (more) to ask: write
    kInexact,    // the file did not decode exactly: save anyway, reopen, Cancel
    kMixedEnds,  // its line ends are mixed and the save changes some: save anyway, Cancel
  };
  // What an answer to a question means.
  enum class Answer {
    kGoOn,    // ask the next question, or write
    kStop,    // no save
    kReopen,  // no save; the reopen dialog instead
  };
  // What the answer to the loss question (characters the character set
  // cannot hold; the checked write wrote nothing) means.
  enum class AfterLoss {
    kWriteAnyway,    // write again without the check
    kChooseCharset,  // Save As, with its own checked save
    kStop,           // no save; the caret goes to the first lost character
  };

  // Untitled, in the new-file settings. charsets is not owned and must
  // outlive the session.
  FileSession(const zevo::CharSetList& charsets, const NewFileSettings& new_file);
  FileSession(const FileSession&) = delete;
  FileSession& operator=(const FileSession&) = delete;

  // A load whose reader opened the file at name (full, long form): the
  // target becomes the file, in the character set detected (the new-file
  // one for an empty file) and the line end detected (the new-file one when
  // the file has none); nothing is asked yet. Call before the document reads.
  void begin_load(const zevo::Path& name, const Detected& detected,
                  const NewFileSettings& new_file);
  // The document read it all; found is what the reader found beside the
  // text.
  void loaded(const zevo::ReadFindings& found);
  // The document could not hold the text: the window is untitled, so that a
  // save never writes the empty text over the file.
  void load_failed();
  // The text of a recovery copy is the document (modified): the target is
  // the file the copy came from (name, empty for untitled; character set
  // identifier; line end, 0 to 2, else the new-file one; its stamp when it
  // was loaded or saved), so that Save writes where it came from. The text
  // was no file's reading: nothing is asked about it before a save.
  void restored(const zevo::Path& name, int charset, int line_end, const zevo::FileStamp& stamp,
                const NewFileSettings& new_file);

  // Before a save: the next question, given the answers so far.
  Question next_question() const;
  // The user's choice for q (the index of the answer, -1 Cancel): what it
  // means, and, for "save anyway", that q is not asked again until the next
  // load.
  Answer answer(Question q, int choice);
  // The loss question's choice: 0 save anyway, 1 another character set,
  // anything else Cancel. Asked at every save.
  static AfterLoss after_loss(int choice);
  // The file on disk is now the text as shown, in one character set and one
  // line end: it decodes exactly, and why it was read as it was no longer
  // matters.
  void saved();

  // Save As: the dialog's name, and its character set and line end where
  // they are valid (an index in the list, a line end 0 to 2), become the
  // target. Returns the target before, which a Save As that did not happen
  // puts back.
  Target retarget(const zevo::Path& name, int charset_index, int line_end);
  void put_back(const Target& before);

  // The texts of the questions, from the string table in the user's
  // language: q's (not kNone), and the loss question for a report of lost
  // characters.
  zevo::String question_text(Question q) const;
  zevo::String loss_question_text(const zevo::UnwritableReport& lost) const;

  // The status bar: the character set's short name, with "!" while the text
  // is the one read in it and that did not decode exactly; why it was read
  // in it (empty when unknown: untitled, empty, or saved since); the line
  // end a save writes with the others the file holds ("CRLF+LF").
  zevo::String charset_status() const;
  zevo::String reason_text() const;
  zevo::String line_end_status() const;

  // The file's stamp as the window took it right after the load or the
  // last save; exists false while untitled, or when it could not be taken.
  // begin_load, load_failed and retarget forget it: it belongs to the
  // name.
  void set_stamp(const zevo::FileStamp& stamp) { target_.stamp = stamp; }
  const zevo::FileStamp& stamp() const { return target_.stamp; }

  // Whether the file at the target's name may not be written: its
  // attribute, or this user's rights. The window finds it with the stamp and
  // again at each save (it can change while the file is open); the title
  // shows it, and a save asks for Save As in place of writing. Forgotten
  // with the stamp: it belongs to the name.
  void set_read_only(bool read_only) { target_.read_only = read_only; }
  bool read_only() const { return target_.read_only; }

  const Target& target() const { return target_; }

  // All of it, for a reopen that may be stopped: taken before the load
  // begins, put back when it is stopped or fails.
  struct Snapshot;
  Snapshot snapshot() const;
  void restore(const Snapshot& before);
  const zevo::Path& name() const { return target_.name; }
  bool untitled() const { return target_.name.length() == 0; }
  int charset_index() const { return target_.charset_index; }
  int line_end() const { return target_.line_end; }
  // What the reader found in the open file; after a save, what is on disk.
  const zevo::ReadFindings& findings() const { return reading_.found; }
  // The list index of a character set, or of the nearest sensible entry when
  // the list does not hold it: the ANSI code page's, else the first one that
  // can be saved.
  int index_of(int charset) const;

 private:
  // What the file held when it was read.
  struct Reading {
    zevo::ReadFindings found;
    int charset_index = 0;  // the index it was read as
    bool empty = false;     // it had no bytes and took the new-file settings
    // Detection saw no line end in the file's first bytes (a longer first
    // line, or none at all): the style waits for the whole file's counts.
    bool no_line_end = false;
    bool reason_known = false;  // found.reason tells why charset_index is what it is
  };
  // What the user answered since the load.
  struct Answers {
    bool inexact = false;  // save the inexact text as shown
    bool mixture = false;  // unify the mixed line ends
  };

  const zevo::CharSetList& charsets_;  // not owned
  Target target_;
  Reading reading_;
  Answers answers_;

 public:
  struct Snapshot {
    Target target;
    Reading reading;
    Answers answers;
  };
};

}  // namespace lumora
