// The open file's session without a window: which question comes next
// before a save given the findings and the answers since the load, what an
// answer means, what a load, a failed load, a save and a Save As leave, and
// the status bar's and the questions' texts (from the program's string
// table, compiled in).
#include "app/main/file_session.h"

#include "base/text/charset_id.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>
#include <string>

namespace {

using lumora::Detected;
using lumora::FileSession;
using lumora::NewFileSettings;
using Question = FileSession::Question;
using Answer = FileSession::Answer;
using AfterLoss = FileSession::AfterLoss;

constexpr int kCr = 0, kLf = 1, kCrLf = 2;

// Every entry, as on a machine with every code page, in English.
const zevo::CharSetList& charsets() {
  static const zevo::CharSetList list(false, [](unsigned) { return true; });
  return list;
}

// New files: Latin-1 with CRLF.
const NewFileSettings kNewFile = {zevo::kCsLatin1, kCrLf};

std::wstring text_of(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

const wchar_t* short_name(int charset) {
  return charsets()[charsets().find_index(charset)].short_name;
}

// What the reader found: "exact" or "inexact" (the first bad bytes on line
// 2), and the line ends of the file by kind.
zevo::ReadFindings findings(const char* decoded, uint32_t cr, uint32_t lf, uint32_t crlf) {
  zevo::ReadFindings f;
  f.read_to_end = true;
  f.exact = std::string(decoded) == "exact";
  f.first_bad.line = 1;
  f.line_ends = {cr, lf, crlf};
  f.reason = zevo::kReasonByteOrderMark;
  return f;
}

// A.txt read as UTF-8N with `line_end` detected.
void load(FileSession& s, const zevo::ReadFindings& found, int line_end) {
  s.begin_load(zevo::Path(L"C:\\a.txt"), {false, zevo::kCsUtf8, line_end, false}, kNewFile);
  s.loaded(found);
}

// Plays the steps, separated by blanks, on a session:
//   save-anyway  answers the question now asked with its first answer
//   cancel       answers it with Cancel
//   reload       loads the same file again
//   saved        the save wrote the file
void play(FileSession& s, const std::string& steps, const zevo::ReadFindings& found, int line_end) {
  std::istringstream in(steps);
  for (std::string step; in >> step;) {
    if (step == "save-anyway" || step == "cancel") {
      const Question q = s.next_question();
      ASSERT_NE(Question::kNone, q) << step << ": nothing was asked";
      s.answer(q, step == "cancel" ? -1 : 0);
    } else if (step == "reload") {
      load(s, found, line_end);
    } else if (step == "saved") {
      s.saved();
    } else {
      FAIL() << "unknown step " << step;
    }
  }
}

// A line end by its name: "CR", "LF" or "CRLF".
int line_end_named(const std::string& name) {
  return name == "CR" ? kCr : name == "LF" ? kLf : kCrLf;
}

// The line ends of a file drawn one by one ("CRLF CRLF LF"), counted.
zevo::LineEndCounts counted(const char* drawn) {
  zevo::LineEndCounts c;
  std::istringstream in(drawn);
  for (std::string name; in >> name;) {
    const int kind = line_end_named(name);
    ++(kind == kCr ? c.cr : kind == kLf ? c.lf : c.crlf);
  }
  return c;
}

TEST(FileSessionQuestions, EachIsAskedOncePerLoadAndInTurn) {
  struct Case {
    const char* decoded;    // "exact" or "inexact"
    const char* line_ends;  // the file's, in turn
    const char* save_with;  // the line end chosen
    const char* steps;      // the answers since the load (see play)
    Question next;
  } cases[] = {
      // clang-format off
      // decoded   line ends of the file  save with  answers so far             next
      {"exact",   "CRLF CRLF CRLF",     "CRLF",    "",                         Question::kNone},
      {"inexact", "CRLF CRLF CRLF",     "CRLF",    "",                         Question::kInexact},
      {"inexact", "CRLF CRLF CRLF",     "CRLF",    "cancel",                   Question::kInexact},
      {"inexact", "CRLF CRLF CRLF",     "CRLF",    "save-anyway",              Question::kNone},
      {"inexact", "CRLF LF CRLF LF",    "CRLF",    "save-anyway",              Question::kMixedEnds},
      {"inexact", "CRLF LF CRLF LF",    "CRLF",    "save-anyway save-anyway",  Question::kNone},
      {"exact",   "CRLF LF CRLF LF",    "CRLF",    "",                         Question::kMixedEnds},
      {"exact",   "CRLF LF CRLF LF",    "LF",      "",                         Question::kMixedEnds},
      {"exact",   "CR LF",              "CR",      "",                         Question::kMixedEnds},
      {"exact",   "CRLF LF CRLF LF",    "CRLF",    "cancel",                   Question::kMixedEnds},
      {"exact",   "CRLF LF CRLF LF",    "CRLF",    "save-anyway",              Question::kNone},
      {"exact",   "LF LF LF LF",        "CRLF",    "",                         Question::kNone},
      {"exact",   "",                   "CRLF",    "",                         Question::kNone},
      // A new load asks again; after a save the file on disk has nothing to ask.
      {"inexact", "CRLF CRLF CRLF",     "CRLF",    "save-anyway reload",       Question::kInexact},
      {"exact",   "CRLF LF CRLF LF",    "CRLF",    "save-anyway reload",       Question::kMixedEnds},
      {"inexact", "CRLF LF CRLF LF",    "CRLF",    "saved",                    Question::kNone},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.decoded << " [" << c.line_ends << "] with " << c.save_with
                                    << " after \"" << c.steps << "\"");
    FileSession s(charsets(), kNewFile);
    const zevo::LineEndCounts ends = counted(c.line_ends);
    const zevo::ReadFindings found = findings(c.decoded, ends.cr, ends.lf, ends.crlf);
    const int save_with = line_end_named(c.save_with);
    load(s, found, save_with);
    play(s, c.steps, found, save_with);
    EXPECT_EQ(c.next, s.next_question());
  }
}

TEST(FileSessionQuestions, WhatAnAnswerMeans) {
  struct Case {
    Question question;
    int choice;  // the answer's index; -1 Cancel
    Answer means;
  } cases[] = {
      {Question::kInexact, 0, Answer::kGoOn},     // save anyway
      {Question::kInexact, 1, Answer::kReopen},   // reopen in another character set
      {Question::kInexact, -1, Answer::kStop},    // Cancel
      {Question::kMixedEnds, 0, Answer::kGoOn},   // save anyway
      {Question::kMixedEnds, -1, Answer::kStop},  // Cancel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.question) << " answered " << c.choice);
    FileSession s(charsets(), kNewFile);
    load(s, findings("inexact", 0, 2, 2), kCrLf);
    EXPECT_EQ(c.means, s.answer(c.question, c.choice));
  }
  // The loss question comes at every save; its answer holds for that save.
  EXPECT_EQ(AfterLoss::kWriteAnyway, FileSession::after_loss(0));
  EXPECT_EQ(AfterLoss::kChooseCharset, FileSession::after_loss(1));
  EXPECT_EQ(AfterLoss::kStop, FileSession::after_loss(-1));
  EXPECT_EQ(AfterLoss::kStop, FileSession::after_loss(2));
}

TEST(FileSessionLoads, TheTargetFollowsWhatWasDetectedOrTheNewFileSettings) {
  struct Case {
    const char* file;
    Detected detected;  // empty, character set, line end, no line end found
    int charset;        // the target's afterwards
    int line_end;
    bool reason_shown;
  } cases[] = {
      {"Shift_JIS, CR LF",
       {false, zevo::kCsShiftJis, kCrLf, false},
       zevo::kCsShiftJis,
       kCrLf,
       true},
      {"UTF-8N, LF", {false, zevo::kCsUtf8, kLf, false}, zevo::kCsUtf8, kLf, true},
      {"UTF-8N, one line",
       {false, zevo::kCsUtf8, kCrLf, true},
       zevo::kCsUtf8,
       kNewFile.line_end,
       true},
      {"empty", {true, zevo::kCsUtf8, kLf, true}, kNewFile.charset, kNewFile.line_end, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FileSession s(charsets(), kNewFile);
    s.begin_load(zevo::Path(L"C:\\a.txt"), c.detected, kNewFile);
    s.loaded(findings("exact", 0, 0, 0));
    EXPECT_STREQ(L"C:\\a.txt", s.name().c_str());
    EXPECT_EQ(c.charset, charsets()[s.charset_index()].id);
    EXPECT_EQ(c.line_end, s.line_end());
    EXPECT_EQ(c.reason_shown, s.reason_text().length() > 0);
  }
}

// A first line longer than the detection window: detection found no line
// end, so the style comes from the whole file's counts once the text is in,
// and a save writes the ends the file has (not the new-file setting's CRLF).
TEST(FileSessionLoads, AFileWhoseFirstBytesHoldNoLineEndTakesTheStyleOfItsCounts) {
  struct Case {
    const char* file;
    zevo::ReadFindings found;
    int line_end;  // the target's afterwards
    const wchar_t* status;
  } cases[] = {
      {"LF", findings("exact", 0, 2, 0), kLf, L"LF"},
      {"CR", findings("exact", 3, 0, 0), kCr, L"CR"},
      {"CR LF", findings("exact", 0, 0, 1), kCrLf, L"CRLF"},
      {"mostly LF", findings("exact", 0, 9, 1), kLf, L"LF+CRLF"},
      {"none at all", findings("exact", 0, 0, 0), kNewFile.line_end, L"CRLF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FileSession s(charsets(), kNewFile);
    s.begin_load(zevo::Path(L"C:\\a.txt"), {false, zevo::kCsUtf8, kCrLf, true}, kNewFile);
    s.loaded(c.found);
    EXPECT_EQ(c.line_end, s.line_end());
    EXPECT_EQ(c.status, text_of(s.line_end_status()));
  }
  // Where detection saw a line end, its style stands.
  FileSession s(charsets(), kNewFile);
  s.begin_load(zevo::Path(L"C:\\a.txt"), {false, zevo::kCsUtf8, kCrLf, false}, kNewFile);
  s.loaded(findings("exact", 0, 9, 1));
  EXPECT_EQ(kCrLf, s.line_end());
}

TEST(FileSessionLoads, ACharacterSetTheListLacksTakesTheAnsiCodePagesEntry) {
  FileSession s(charsets(), kNewFile);
  s.begin_load(zevo::Path(L"C:\\a.txt"), {false, 12345, kCrLf, false}, kNewFile);
  EXPECT_EQ(s.index_of(static_cast<int>(GetACP())), s.charset_index());
  EXPECT_LE(0, s.charset_index());
}

TEST(FileSessionLoads, AFailedLoadLeavesTheWindowUntitledWithNothingFound) {
  FileSession s(charsets(), kNewFile);
  load(s, findings("exact", 0, 0, 3), kCrLf);
  s.begin_load(zevo::Path(L"C:\\big.txt"), {false, zevo::kCsShiftJis, kLf, false}, kNewFile);
  s.load_failed();
  EXPECT_TRUE(s.untitled());
  EXPECT_TRUE(s.findings().exact);
  EXPECT_EQ(0u, s.findings().line_ends.crlf);
  EXPECT_EQ(L"", text_of(s.reason_text()));
  EXPECT_EQ(Question::kNone, s.next_question());
  // The character set and line end stay those the load detected.
  EXPECT_EQ(zevo::kCsShiftJis, charsets()[s.charset_index()].id);
  EXPECT_EQ(kLf, s.line_end());
}

TEST(FileSessionLoads, ARestoredCopyTargetsItsFileAndAsksNothing) {
  zevo::FileStamp stamp;
  stamp.exists = true;
  stamp.size = 42;
  const struct {
    const char* what;
    const wchar_t* name;
    int charset;
    int line_end;
    int target_charset;
    int target_line_end;
  } cases[] = {
      {"a Shift_JIS file with LF", L"C:\\j.txt", zevo::kCsShiftJis, kLf, zevo::kCsShiftJis, kLf},
      {"untitled", L"", zevo::kCsUtf8, kCr, zevo::kCsUtf8, kCr},
      {"a line end out of range", L"C:\\x.txt", zevo::kCsUtf8, 7, zevo::kCsUtf8, kCrLf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FileSession s(charsets(), kNewFile);
    // After an inexact load with mixed line ends: none of it stays.
    load(s, findings("inexact", 1, 2, 3), kCrLf);
    s.restored(zevo::Path(c.name), c.charset, c.line_end, stamp, kNewFile);
    EXPECT_STREQ(c.name, s.name().c_str());
    EXPECT_EQ(c.name[0] == 0, s.untitled());
    EXPECT_EQ(c.target_charset, charsets()[s.charset_index()].id);
    EXPECT_EQ(c.target_line_end, s.line_end());
    EXPECT_EQ(42u, s.stamp().size);
    EXPECT_EQ(Question::kNone, s.next_question());
    EXPECT_EQ(short_name(c.target_charset), text_of(s.charset_status()));
    EXPECT_EQ(L"", text_of(s.reason_text()));
  }
}

TEST(FileSessionSaves, AfterASaveTheFindingsAreThoseOfTheFileOnDisk) {
  FileSession s(charsets(), kNewFile);
  load(s, findings("inexact", 0, 2, 2), kCrLf);
  EXPECT_EQ(std::wstring(short_name(zevo::kCsUtf8)) + L"!", text_of(s.charset_status()));
  EXPECT_EQ(L"CRLF+LF", text_of(s.line_end_status()));
  s.saved();
  EXPECT_TRUE(s.findings().exact);
  EXPECT_TRUE(s.findings().read_to_end);
  EXPECT_EQ(short_name(zevo::kCsUtf8), text_of(s.charset_status()));
  EXPECT_EQ(L"CRLF", text_of(s.line_end_status()));
  EXPECT_EQ(L"", text_of(s.reason_text()));
  EXPECT_STREQ(L"C:\\a.txt", s.name().c_str());
}

TEST(FileSessionSaves, SaveAsTakesTheValidChoicesAndOneThatDidNotHappenPutsAllBack) {
  struct Case {
    const char* choice;
    int charset_index;  // from the dialog; -1: none chosen
    int line_end;       // from the dialog; outside 0 to 2: none chosen
    int charset;        // the target's afterwards
    int target_line_end;
  } cases[] = {
      {"UTF-8N, LF", charsets().find_index(zevo::kCsUtf8), kLf, zevo::kCsUtf8, kLf},
      {"no character set", -1, kCr, zevo::kCsShiftJis, kCr},
      {"an index past the list", static_cast<int>(charsets().size()), kLf, zevo::kCsShiftJis, kLf},
      {"no line end", charsets().find_index(zevo::kCsUtf8), 3, zevo::kCsUtf8, kCrLf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    FileSession s(charsets(), kNewFile);
    s.begin_load(zevo::Path(L"C:\\a.txt"), {false, zevo::kCsShiftJis, kCrLf, false}, kNewFile);
    s.loaded(findings("exact", 0, 0, 3));
    const FileSession::Target before =
        s.retarget(zevo::Path(L"C:\\b.txt"), c.charset_index, c.line_end);
    EXPECT_STREQ(L"C:\\b.txt", s.name().c_str());
    EXPECT_EQ(c.charset, charsets()[s.charset_index()].id);
    EXPECT_EQ(c.target_line_end, s.line_end());
    s.put_back(before);
    EXPECT_STREQ(L"C:\\a.txt", s.name().c_str());
    EXPECT_EQ(zevo::kCsShiftJis, charsets()[s.charset_index()].id);
    EXPECT_EQ(kCrLf, s.line_end());
  }
}

TEST(FileSessionSaves, TheStampBelongsToTheNameItWasTakenFor) {
  zevo::FileStamp stamp;
  stamp.exists = true;
  stamp.size = 42;
  FileSession s(charsets(), kNewFile);
  EXPECT_FALSE(s.stamp().exists);
  s.begin_load(zevo::Path(L"C:\\a.txt"), {false, zevo::kCsShiftJis, kCrLf, false}, kNewFile);
  s.loaded(findings("exact", 0, 0, 3));
  s.set_stamp(stamp);
  EXPECT_EQ(42u, s.stamp().size);
  // Save As to another name forgets it; one that did not happen brings it back.
  const FileSession::Target before = s.retarget(zevo::Path(L"C:\\b.txt"), -1, -1);
  EXPECT_FALSE(s.stamp().exists);
  s.put_back(before);
  EXPECT_EQ(42u, s.stamp().size);
  // A new load and a failed one start without one.
  s.begin_load(zevo::Path(L"C:\\c.txt"), {false, zevo::kCsShiftJis, kCrLf, false}, kNewFile);
  EXPECT_FALSE(s.stamp().exists);
  s.set_stamp(stamp);
  s.load_failed();
  EXPECT_FALSE(s.stamp().exists);
}

TEST(FileSessionSaves, ReadOnlyBelongsToTheNameItWasFoundFor) {
  FileSession s(charsets(), kNewFile);
  EXPECT_FALSE(s.read_only());
  load(s, findings("exact", 0, 0, 3), kCrLf);
  s.set_read_only(true);
  EXPECT_TRUE(s.read_only());
  // A save does not change it: the file is still the one found read-only.
  s.saved();
  EXPECT_TRUE(s.read_only());
  // Save As to another name starts writable; one that did not happen brings
  // the mark back with the name.
  const FileSession::Target before = s.retarget(zevo::Path(L"C:\b.txt"), -1, -1);
  EXPECT_FALSE(s.read_only());
  s.put_back(before);
  EXPECT_TRUE(s.read_only());
  // A new load and a failed one start without it.
  load(s, findings("exact", 0, 0, 3), kCrLf);
  EXPECT_FALSE(s.read_only());
  s.set_read_only(true);
  s.load_failed();
  EXPECT_FALSE(s.read_only());
}

TEST(FileSessionTexts, TheMarkerStaysWithTheCharacterSetTheTextWasReadIn) {
  FileSession s(charsets(), kNewFile);
  load(s, findings("inexact", 0, 0, 3), kCrLf);
  EXPECT_EQ(std::wstring(short_name(zevo::kCsUtf8)) + L"!", text_of(s.charset_status()));
  s.retarget(s.name(), charsets().find_index(zevo::kCsShiftJis), kCrLf);
  EXPECT_EQ(short_name(zevo::kCsShiftJis), text_of(s.charset_status()));
  // Untitled: the new-file character set, no marker and no reason.
  FileSession blank(charsets(), kNewFile);
  EXPECT_EQ(short_name(zevo::kCsLatin1), text_of(blank.charset_status()));
  EXPECT_EQ(L"", text_of(blank.reason_text()));
  EXPECT_EQ(L"CRLF", text_of(blank.line_end_status()));
}

TEST(FileSessionTexts, EachReasonHasItsOwnText) {
  struct Case {
    zevo::CharsetReason reason;
    const wchar_t* text;
  };
  const Case cases[] = {
      {zevo::kReasonValidUtf8, L"UTF-8N, its bytes are valid UTF-8"},
      {zevo::kReasonDamagedUtf8, L"UTF-8N, valid UTF-8 but for a few bytes"},
      {zevo::kReasonGuess, L"UTF-8N, guessed from the content"},
      {zevo::kReasonEscape, L"UTF-8N, by its escape sequences"},
  };
  for (const Case& c : cases) {
    FileSession s(charsets(), kNewFile);
    zevo::ReadFindings found = findings("exact", 0, 1, 0);
    found.reason = c.reason;
    load(s, found, kLf);
    EXPECT_EQ(c.text, text_of(s.reason_text())) << c.reason;
  }
}

TEST(FileSessionTexts, TheQuestionsAndTheReasonNameWhatTheFileWasReadAs) {
  FileSession s(charsets(), kNewFile);
  load(s, findings("inexact", 0, 2, 2), kCrLf);
  EXPECT_EQ(L"UTF-8N, by its byte-order mark", text_of(s.reason_text()));
  EXPECT_EQ(0u, text_of(s.question_text(Question::kInexact))
                    .rfind(L"This file was read as UTF-8N, but not all of its bytes were valid "
                           L"there (the first at line 2).",
                           0));
  EXPECT_EQ(L"This file mixes line ends (CRLF 2, LF 2). A save with CRLF changes 2 of them.",
            text_of(s.question_text(Question::kMixedEnds)));
  EXPECT_EQ(L"", text_of(s.question_text(Question::kNone)));

  zevo::UnwritableReport lost;
  lost.count = 1;
  lost.listed = 1;
  lost.first[0] = {0, 3, 0x1F600};
  s.retarget(s.name(), charsets().find_index(zevo::kCsLatin1), kCrLf);
  EXPECT_EQ(
      L"1 character cannot be written as Latin-1; the save would put something else in "
      L"its place:\nU+1F600 \"\U0001F600\" at line 1, column 4",
      text_of(s.loss_question_text(lost)));
}

}  // namespace
