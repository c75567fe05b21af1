/*
 * Runs edits, undo and redo on a document and checks three things against each other: the text,
 * the modified flag and the events a registered Recorder receives. Edits enter through insert or
 * as command objects passed to execute, and undo and redo then walk the steps these leave. Whether
 * the document counts as modified depends on where that walk stands relative to the last save, so
 * several tests save part way through. Positions are written as offset in the line first, then the
 * line number.
 */
#include "tests/editor/doc/doc_test_util.h"
#include "base/text/charset_id.h"

#include "base/text/text_file_w.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace doc_test;
using scrivel::doc::Delete;
using scrivel::doc::Insert;
using scrivel::doc::MacroCommand;
using scrivel::doc::Replace;
using Lines = std::vector<std::wstring>;

// Marks the current state as saved by really saving it.
bool save(Document& d, const lumora_test::TempDir& dir) {
  // UTF-16 can hold any text these tests insert, so the encoding cannot make a save fail or lose
  // characters.
  zevo::TextFileW w(zevo::kCsUtf16Le, zevo::kLineEndCrLf);
  if (!w.open((dir / L"saved.txt").c_str())) return false;
  return d.save_file(w);
}

// With room for one step, the third insert pushes out the first two. One undo gives "ab", and a
// second must leave it there rather than go on to "a".
TEST(UndoChain, LimitKeepsTheNewestSteps) {
  for (uint32_t limit : {0u, 1u}) {  // 0 is taken as 1
    Document d;
    d.set_undo_limit(limit);
    insert(d, DPos(0, 0), L"a");
    insert(d, DPos(1, 0), L"b");
    insert(d, DPos(2, 0), L"c");
    ASSERT_TRUE(d.can_undo());
    d.undo();
    EXPECT_EQ(line(d, 0), L"ab");
    EXPECT_FALSE(d.can_undo());
    d.undo();
    EXPECT_EQ(line(d, 0), L"ab");
    d.redo();
    EXPECT_EQ(line(d, 0), L"abc");
    EXPECT_FALSE(d.can_redo());
  }
}

TEST(UndoChain, UndoingBackToTheSavedStateClearsModified) {
  lumora_test::TempDir dir;
  Document d;
  Recorder r;
  d.add_handler(&r);
  insert(d, DPos(0, 0), L"one");
  // The flag is reported only when it changes, so this vector lists transitions, not edits.
  EXPECT_EQ(r.dirty, (std::vector<bool>{true}));
  ASSERT_TRUE(save(d, dir));
  EXPECT_FALSE(d.is_modified());
  EXPECT_EQ(r.dirty.size(), 1u);  // saving sends nothing
  // The save cleared the flag silently, so this edit is a fresh change and adds a second true.
  insert(d, DPos(3, 0), L" two");
  d.undo();
  EXPECT_FALSE(d.is_modified());
  EXPECT_EQ(r.dirty, (std::vector<bool>{true, true, false}));
  d.redo();
  EXPECT_TRUE(d.is_modified());
  EXPECT_EQ(r.dirty, (std::vector<bool>{true, true, false, true}));
  d.undo();
  d.undo();  // before the saved state: modified again
  EXPECT_TRUE(d.is_modified());
  d.redo();
  EXPECT_FALSE(d.is_modified());
}

TEST(UndoChain, ATextThatMatchesNoSavedStateStaysModifiedUntilASave) {
  lumora_test::TempDir dir;
  Document d;
  Recorder r;
  d.add_handler(&r);
  d.forget_saved();  // an empty document restored from elsewhere
  EXPECT_TRUE(d.is_modified());
  EXPECT_EQ(r.dirty, (std::vector<bool>{true}));
  // The undo below returns to the same empty text, yet that must not count as saved, since
  // forget_saved left no step to match.
  insert(d, DPos(0, 0), L"one");
  d.undo();
  EXPECT_TRUE(d.is_modified());
  d.forget_saved();  // already modified: nothing more is told
  EXPECT_EQ(r.dirty, (std::vector<bool>{true}));
  ASSERT_TRUE(save(d, dir));
  EXPECT_FALSE(d.is_modified());
  insert(d, DPos(0, 0), L"two");
  d.undo();
  EXPECT_FALSE(d.is_modified());
}

TEST(UndoChain, AnEditAfterUndoingPastTheSaveMakesItUnreachable) {
  lumora_test::TempDir dir;
  Document d;
  insert(d, DPos(0, 0), L"a");
  insert(d, DPos(1, 0), L"b");
  ASSERT_TRUE(save(d, dir));
  d.undo();
  // Drops the undone "b" step, and with it the only way back to the saved "ab".
  insert(d, DPos(1, 0), L"x");
  // Checks "ax", "a" and "" in turn; the third undo finds nothing left and changes nothing.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(d.is_modified());
    d.undo();
  }
  EXPECT_EQ(line(d, 0), L"");
  while (d.can_redo()) {
    d.redo();
    EXPECT_TRUE(d.is_modified());
  }
  EXPECT_EQ(line(d, 0), L"ax");
}

TEST(UndoChain, TrimmingTheOldestStepCanLoseTheSavedState) {
  lumora_test::TempDir dir;
  Document d;
  d.set_undo_limit(2);
  ASSERT_TRUE(save(d, dir));  // the empty text is saved
  insert(d, DPos(0, 0), L"1");
  insert(d, DPos(1, 0), L"2");
  insert(d, DPos(2, 0), L"3");  // the first step is trimmed
  // Two kept steps lead from "123" back to "1". The saved empty text lay before the trimmed step,
  // so no undo can reach it.
  d.undo();
  d.undo();
  EXPECT_FALSE(d.can_undo());
  EXPECT_EQ(line(d, 0), L"1");
  EXPECT_TRUE(d.is_modified());

  // When the saved step itself is trimmed, the state before the oldest kept
  // step stands for it.
  Document e;
  e.set_undo_limit(2);
  insert(e, DPos(0, 0), L"1");
  ASSERT_TRUE(save(e, dir));
  insert(e, DPos(1, 0), L"2");
  insert(e, DPos(2, 0), L"3");
  e.undo();
  e.undo();
  EXPECT_EQ(line(e, 0), L"1");
  EXPECT_FALSE(e.is_modified());
}

TEST(UndoChain, NothingToUndoOrRedoChangesAndSendsNothing) {
  Document d;
  Recorder r;
  d.add_handler(&r);
  d.undo();
  d.redo();
  EXPECT_TRUE(r.text.empty());
  EXPECT_TRUE(r.dirty.empty());
}

TEST(UndoChain, ReplaceAllIsOneStepWithOneEventPerReplacement) {
  Document d;
  insert(d, DPos(0, 0), L"cat cat\ncat");
  Recorder r(&d);
  // Added after the first insert, so that only the macro's events are counted.
  d.add_handler(&r);
  MacroCommand all;
  // From the end backwards, as replace-all does, so earlier positions stay valid.
  all.add(std::make_unique<Replace>(DPos(0, 1), DPos(3, 1), L"dog", 3));
  all.add(std::make_unique<Replace>(DPos(4, 0), DPos(7, 0), L"dog", 3));
  all.add(std::make_unique<Replace>(DPos(0, 0), DPos(3, 0), L"dog", 3));
  EXPECT_EQ(all.size(), 3u);
  d.execute(all);
  EXPECT_EQ(lines(d), (Lines{L"dog dog", L"dog"}));
  ASSERT_EQ(r.text.size(), 3u);
  for (const TextEvent& ev : r.text)
    EXPECT_TRUE(ev.busy);
  EXPECT_FALSE(d.is_busy());
  EXPECT_EQ(r.busy_ends, 1);  // once, after the last replacement
  // Reset so that the counts below belong to the undo alone: it too sends three events and a
  // single end of busy.
  r.clear();
  d.undo();
  EXPECT_EQ(lines(d), (Lines{L"cat cat", L"cat"}));
  EXPECT_EQ(r.text.size(), 3u);
  EXPECT_EQ(r.busy_ends, 1);
  d.redo();
  EXPECT_FALSE(d.can_redo());
  EXPECT_EQ(lines(d), (Lines{L"dog dog", L"dog"}));
}

TEST(UndoChain, AMacroInsideAMacroKeepsTheDocumentBusyToTheOuterEnd) {
  Document d;
  insert(d, DPos(0, 0), L"abc");
  Recorder r(&d);
  d.add_handler(&r);
  MacroCommand outer;
  auto inner = std::make_unique<MacroCommand>();
  inner->add(std::make_unique<Insert>(DPos(0, 0), L"1", 1));
  outer.add(std::move(inner));
  outer.add(std::make_unique<Insert>(DPos(0, 0), L"2", 1));
  // The inner macro runs first and gives "1abc"; the second insert at the same place then gives
  // "21abc".
  d.execute(outer);
  EXPECT_EQ(lines(d), (Lines{L"21abc"}));
  ASSERT_EQ(r.text.size(), 2u);
  EXPECT_TRUE(r.text[0].busy);
  EXPECT_TRUE(r.text[1].busy);  // after the inner macro ended
  EXPECT_EQ(r.busy_ends, 1);
  EXPECT_FALSE(d.is_busy());
}

TEST(UndoChain, ReplaceReportsOneEventAndUndoesToTheOldText) {
  Document d;
  insert(d, DPos(0, 0), L"hello world");
  Recorder r;
  d.add_handler(&r);
  // The command is a temporary and is gone before the undo below, so the undo cannot depend on it.
  // The 12 counts the line break: 5 + 1 + 6.
  d.execute(Replace(DPos(6, 0), DPos(11, 0), L"there\nfriend", 12));
  EXPECT_EQ(lines(d), (Lines{L"hello there", L"friend"}));
  ASSERT_EQ(r.text.size(), 1u);
  EXPECT_EQ(r.text[0].s, DPos(6, 0));
  EXPECT_EQ(r.text[0].e, DPos(11, 0));
  EXPECT_EQ(r.text[0].e2, DPos(6, 1));
  d.undo();
  EXPECT_EQ(lines(d), (Lines{L"hello world"}));
  ASSERT_EQ(r.text.size(), 2u);
  EXPECT_EQ(r.text[1].s, DPos(6, 0));
  EXPECT_EQ(r.text[1].e, DPos(6, 1));
  EXPECT_EQ(r.text[1].e2, DPos(11, 0));
}

}  // namespace
