// A file that does not fit in memory: the load reports failure and the
// document keeps exactly what it held, whatever the load had added when the
// memory ran out. An edit, an undo or a redo that does not fit fails the same
// way: the document, its colouring and its undo chain stay as they were, and
// go on once memory is back. The address space is really used up (reserved,
// which costs no memory), so every allocation meets a real failure.
#include "tests/editor/doc/doc_test_util.h"

#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "editor/doc/attributes.h"
#include "editor/doc/doc_impl.h"
#include "tests/support/address_space_hog.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace doc_test;
using Lines = std::vector<std::wstring>;
using lumora_test::AddressSpaceHog;

// 48 MB of lines: about 150 MB as a document, more than twice what is left.
std::string big_text() {
  std::string text;
  const std::string line(99, 'x');
  while (text.size() < (48u << 20))
    text += line + "\n";
  return text;
}

TEST(Document, ALoadThatDoesNotFitLeavesTheDocumentAsItWas) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"big.txt", big_text()));
  const std::wstring name = dir / L"big.txt";
  // A first line of the file continues the document's line 0, and the rest
  // follows: both must be undone.
  Document kept;
  insert(kept, DPos(0, 0), L"keep\nthis");
  Document fresh;
  Recorder heard;
  kept.add_handler(&heard);
  fresh.add_handler(&heard);
  {
    AddressSpaceHog hog(48u << 20);
    for (Document* d : {&kept, &fresh}) {
      auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsLatin1);
      ASSERT_TRUE(reader->open(name.c_str()));
      EXPECT_FALSE(d->open_file(std::move(reader)).text_in);
      EXPECT_EQ(reader, nullptr);  // taken and destroyed as after a load
    }
  }
  EXPECT_EQ(lines(kept), (Lines{L"keep", L"this"}));
  EXPECT_EQ(lines(fresh), (Lines{L""}));
  EXPECT_TRUE(heard.text.empty());  // nothing was shown to anybody

  // With the memory back, the same file loads whole.
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsLatin1);
  ASSERT_TRUE(reader->open(name.c_str()));
  EXPECT_TRUE(fresh.open_file(std::move(reader)).text_in);
  EXPECT_EQ(fresh.line_count(), 48u * 1024 * 1024 / 100 + 2);
  EXPECT_EQ(line(fresh, 0), std::wstring(99, L'x'));
}

// Everything a failed edit must leave alone: the text, the colouring and
// the undo chain.
struct DocState {
  Lines text;
  std::vector<std::string> attrs;
  bool can_undo, can_redo, modified;
  uint32_t steps;
  bool operator==(const DocState& o) const {
    return text == o.text && attrs == o.attrs && can_undo == o.can_undo && can_redo == o.can_redo &&
           modified == o.modified && steps == o.steps;
  }
};

DocState state_of(Document& d) {
  DocState s{lines(d), {}, d.can_undo(), d.can_redo(), d.is_modified(), d.impl().chain().size()};
  for (uint32_t i = 0; i < d.line_count(); ++i) {
    const uint8_t* a = d.line_attrs(i);
    s.attrs.emplace_back(reinterpret_cast<const char*>(a), d.line_length(i));
  }
  return s;
}

// A C document with a block comment open across its lines, so that a change
// that went wrong would show in the colouring of the lines below, and one
// step to undo.
void fill(Document& d) {
  const std::wstring keywords = c_keywords();
  d.set_keywords(keywords.data(), keywords.size());
  insert(d, DPos(0, 0), L"int a; /* open\nstill in it\nint b; */ return\nwhile");
}

// 8 M units in one line: 24 MB as a line, more than the hog leaves.
std::wstring huge_line() {
  return std::wstring(8u << 20, L'q');
}

// 400,000 short lines: about 10 MB of lines from the line arena's slabs.
std::wstring many_lines() {
  std::wstring text;
  for (int i = 0; i < 400000; ++i)
    text += L"char x;\r\n";
  return text;
}

TEST(Document, AnEditThatDoesNotFitChangesNothingAndTheChainGoesOn) {
  const std::wstring line_text = huge_line();
  const std::wstring lines_text = many_lines();
  const uint32_t one = static_cast<uint32_t>(line_text.size());
  const uint32_t many = static_cast<uint32_t>(lines_text.size());
  using scrivel::doc::Delete;
  using scrivel::doc::Insert;
  using scrivel::doc::MacroCommand;
  using scrivel::doc::Replace;
  struct Case {
    const char* name;
    std::unique_ptr<scrivel::doc::Command> command;
  };
  Case cases[] = {
      {"a long line typed into a line",
       std::make_unique<Insert>(DPos(3, 1), line_text.data(), one)},
      {"many lines pasted", std::make_unique<Insert>(DPos(7, 0), lines_text.data(), many)},
      {"a selection replaced by many lines",
       std::make_unique<Replace>(DPos(2, 0), DPos(4, 2), lines_text.data(), many)},
      {"lines joined into a long line",
       std::make_unique<Replace>(DPos(4, 0), DPos(0, 2), line_text.data(), one)},
  };
  // A macro whose first steps fit and whose last does not: the first are
  // taken back, the delete's lines made again in the room held for them.
  // The hog leaves 64 MB this time, and the last step wants a line of
  // 120 MB.
  const std::wstring giant(40u << 20, L'g');
  auto macro = std::make_unique<MacroCommand>();
  macro->add(std::make_unique<Insert>(DPos(0, 0), L"x\ny", 3));
  macro->add(std::make_unique<Delete>(DPos(0, 2), DPos(5, 3)));
  macro->add(std::make_unique<Replace>(DPos(0, 1), DPos(1, 1), L"/* ", 3));
  macro->add(
      std::make_unique<Insert>(DPos(1, 2), giant.data(), static_cast<uint32_t>(giant.size())));
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    fill(d);
    const DocState before = state_of(d);
    Recorder heard(&d);
    d.add_handler(&heard);
    {
      AddressSpaceHog hog(0);
      EXPECT_FALSE(d.execute(*c.command));
    }
    EXPECT_EQ(state_of(d), before);
    EXPECT_TRUE(heard.text.empty());
    EXPECT_TRUE(heard.dirty.empty());
    // With the memory back the same command is one more step, and undoing
    // it gives the text before.
    ASSERT_TRUE(d.execute(*c.command));
    EXPECT_EQ(d.impl().chain().size(), before.steps + 1);
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(state_of(d).text, before.text);
    EXPECT_EQ(state_of(d).attrs, before.attrs);
  }
  // With no room at all the delete's room for making its line again cannot
  // be held, and the macro stops there; with 64 MB of room the last step
  // is the one that fails. The steps that fitted are taken back either way,
  // with the document busy, and one end lets the listeners catch up.
  const struct {
    size_t room;
    size_t steps_done;
  } macro_cases[] = {{0, 1}, {64u << 20, 3}};
  for (const auto& c : macro_cases) {
    SCOPED_TRACE(testing::Message() << "a macro failing half-way, room " << c.room);
    Document d;
    fill(d);
    const DocState before = state_of(d);
    Recorder heard(&d);
    d.add_handler(&heard);
    {
      AddressSpaceHog hog(c.room);
      EXPECT_FALSE(d.execute(*macro));
    }
    EXPECT_EQ(state_of(d), before);
    EXPECT_FALSE(d.is_busy());
    EXPECT_EQ(heard.text.size(), 2 * c.steps_done);  // each step and its take-back
    for (const TextEvent& ev : heard.text)
      EXPECT_TRUE(ev.busy);
    EXPECT_EQ(heard.busy_ends, 1);
    ASSERT_TRUE(d.execute(*macro));
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(state_of(d).text, before.text);
  }
}

// A line whose attribute bytes cannot be had when it is first read has no
// colours that time: line_attrs gives null and word steps are character
// steps. With the memory back the same read makes its tokens.
TEST(Document, ALineReadWithoutMemoryForItsColoursIsUncolouredThatTime) {
  Document d;
  fill(d);
  insert(d, DPos(5, 3), L"\nint " + huge_line());  // line 4, never read
  {
    AddressSpaceHog hog(0);
    EXPECT_EQ(d.line_attrs(4), nullptr);
    EXPECT_EQ(d.right_of(DPos(0, 4), true), DPos(1, 4));
    EXPECT_EQ(d.left_of(DPos(2, 4), true), DPos(1, 4));
    EXPECT_EQ(d.word_start_of(DPos(2, 4)), DPos(2, 4));
  }
  const uint8_t* attrs = d.line_attrs(4);
  ASSERT_NE(attrs, nullptr);
  EXPECT_EQ(attrs[0] & scrivel::doc::kColourMask, 2);  // the keyword int
  EXPECT_EQ(d.right_of(DPos(0, 4), true), DPos(3, 4));
  EXPECT_EQ(d.left_of(DPos(2, 4), true), DPos(0, 4));
  EXPECT_EQ(d.word_start_of(DPos(2, 4)), DPos(0, 4));
}

TEST(Document, AnUndoOrRedoThatDoesNotFitStaysToBeTriedAgain) {
  const std::wstring lines_text = many_lines();
  Document d;
  fill(d);
  const Lines original = lines(d);
  ASSERT_TRUE(d.execute(scrivel::doc::Insert(DPos(0, 1), lines_text.data(),
                                             static_cast<uint32_t>(lines_text.size()))));
  const Lines pasted = lines(d);
  // The undo of this delete makes the 400,000 lines again; its redo copies
  // them once more.
  ASSERT_TRUE(d.execute(scrivel::doc::Delete(DPos(0, 1), DPos(0, 400001))));
  const DocState deleted = state_of(d);
  Recorder heard(&d);
  d.add_handler(&heard);
  {
    AddressSpaceHog hog(0);
    EXPECT_FALSE(d.undo());
    EXPECT_FALSE(d.undo());  // still there to be tried again
  }
  EXPECT_EQ(state_of(d), deleted);
  EXPECT_TRUE(heard.text.empty());
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(lines(d), pasted);
  // Now the redo: deleting the lines again keeps a copy of them.
  const DocState undone = state_of(d);
  {
    AddressSpaceHog hog(0);
    EXPECT_FALSE(d.redo());
  }
  EXPECT_EQ(state_of(d), undone);
  ASSERT_TRUE(d.redo());
  EXPECT_EQ(state_of(d).text, deleted.text);
  ASSERT_TRUE(d.undo());
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(lines(d), original);
}

// A listener that has no room for new lines (a view out of memory): it is
// asked before anything changes, and then nothing changes.
class NoRoom final : public Recorder {
 public:
  bool reserve_lines(uint32_t at, uint32_t count) override {
    asked.push_back({at, count});
    return false;
  }
  std::vector<std::pair<uint32_t, uint32_t>> asked;  // at, count
};

TEST(Document, AListenerWithoutRoomForNewLinesStopsTheChange) {
  Document d;
  fill(d);
  const DocState before = state_of(d);
  NoRoom listener;
  d.add_handler(&listener);
  // Lines 2 and 3 would be new: a break in the text and one after it.
  EXPECT_FALSE(d.execute(scrivel::doc::Replace(DPos(2, 1), DPos(0, 3), L"x\r\ny\nz", 6)));
  EXPECT_EQ(listener.asked, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 2}}));
  EXPECT_EQ(state_of(d), before);
  EXPECT_TRUE(listener.text.empty());
  // A change that adds no line asks nothing.
  EXPECT_TRUE(d.execute(scrivel::doc::Replace(DPos(2, 1), DPos(0, 3), L"xyz", 3)));
  EXPECT_EQ(listener.asked.size(), 1u);
  EXPECT_EQ(listener.text.size(), 1u);
  // Nor does a load go in that the listener could not show.
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"two.txt", "one\ntwo\n"));
  const Lines kept = lines(d);
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsLatin1);
  ASSERT_TRUE(reader->open((dir / L"two.txt").c_str()));
  EXPECT_FALSE(d.open_file(std::move(reader)).text_in);
  EXPECT_EQ(lines(d), kept);
  EXPECT_EQ(listener.text.size(), 1u);
  d.del_handler(&listener);
}

}  // namespace
