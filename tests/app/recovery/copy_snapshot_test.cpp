// The snapshot taken in slices while the document changes: whatever the
// edits between the slices (typing, new lines, joins, pastes across
// pieces, deletions past the copied lines, undo), the complete snapshot is
// the document's text as it is then, lines separated by LF.
#include "app/recovery/copy_snapshot.h"

#include "editor/doc/commands.h"
#include "editor/doc/document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using lumora::CopySnapshot;
using scrivel::DPos;
using scrivel::doc::Document;

// Hands every change of the document to the snapshot, as the window does.
class Feed : public scrivel::doc::DocEvHandler {
 public:
  CopySnapshot* snapshot = nullptr;  // not owned
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool, bool) override {
    if (snapshot) snapshot->on_text_update(s, e, e2);
  }
};

std::wstring text_of(const Document& doc) {
  std::wstring text;
  for (uint32_t i = 0; i < doc.line_count(); ++i) {
    if (i > 0) text.push_back(L'\n');
    text.append(doc.line_text(i), doc.line_length(i));
  }
  return text;
}

std::wstring joined(std::vector<std::wstring> pieces) {
  std::wstring text;
  for (const std::wstring& p : pieces)
    text += p;
  return text;
}

void insert(Document& doc, DPos at, const std::wstring& text) {
  doc.execute(scrivel::doc::Insert(at, text.data(), static_cast<uint32_t>(text.size())));
}

// Ten lines "line 0" .. "line 9".
void fill(Document& doc) {
  std::wstring text;
  for (int i = 0; i < 10; ++i)
    text += L"line " + std::to_wstring(i) + (i < 9 ? L"\n" : L"");
  insert(doc, DPos(0, 0), text);
}

// Takes the snapshot with one change between its first and second slice;
// pieces of about 14 units: two lines each.
std::wstring snapshot_with(Document& doc, Feed& feed, void (*change)(Document&)) {
  CopySnapshot snapshot(doc, 14);
  feed.snapshot = &snapshot;
  EXPECT_FALSE(snapshot.step(28));  // lines 0 to 3 copied
  change(doc);
  int slices = 0;
  while (!snapshot.step(14))
    EXPECT_LT(++slices, 100) << "the snapshot never completes";
  feed.snapshot = nullptr;
  return joined(snapshot.take_text());
}

TEST(CopySnapshot, ChangesBetweenSlices) {
  const struct {
    const char* what;
    void (*change)(Document&);
  } cases[] = {
      // Positions are (column, line); lines 0 to 3 are copied when the
      // change comes.
      {"nothing", [](Document&) {}},
      {"a letter typed in a copied line", [](Document& d) { insert(d, DPos(1, 2), L"X"); }},
      {"a letter typed in a line not yet copied", [](Document& d) { insert(d, DPos(2, 7), L"Y"); }},
      {"a new line in the copied part", [](Document& d) { insert(d, DPos(0, 1), L"\n"); }},
      {"lines pasted into a copied line",
       [](Document& d) { insert(d, DPos(1, 3), L"a\nb\nc\nd\ne"); }},
      {"a paste larger than four pieces into a copied line",
       [](Document& d) {
         insert(d, DPos(2, 1), std::wstring(30, L'p') + L"\n" + std::wstring(40, L'q'));
       }},
      {"a paste of one long line into a copied line",
       [](Document& d) { insert(d, DPos(2, 1), std::wstring(100, L'p')); }},
      {"letters of a copied line deleted",
       [](Document& d) { d.execute(scrivel::doc::Delete(DPos(1, 2), DPos(4, 2))); }},
      {"copied lines of two pieces joined",
       [](Document& d) { d.execute(scrivel::doc::Delete(DPos(3, 0), DPos(2, 2))); }},
      {"from a copied line to one not yet copied",
       [](Document& d) { d.execute(scrivel::doc::Delete(DPos(1, 2), DPos(3, 8))); }},
      {"everything deleted",
       [](Document& d) { d.execute(scrivel::doc::Delete(DPos(0, 0), DPos(6, 9))); }},
      {"a line added at the end", [](Document& d) { insert(d, DPos(6, 9), L"\nlast"); }},
      {"typed, then undone",
       [](Document& d) {
         insert(d, DPos(0, 1), L"\nnew\n");
         d.undo();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    Feed feed;
    doc.add_handler(&feed);
    fill(doc);
    const std::wstring snap = snapshot_with(doc, feed, c.change);
    EXPECT_EQ(text_of(doc), snap);
    doc.del_handler(&feed);
  }
}

TEST(CopySnapshot, AnEmptyDocumentIsOneEmptyLine) {
  Document doc;
  CopySnapshot snapshot(doc);
  EXPECT_TRUE(snapshot.step(1));
  const std::vector<std::wstring> text = snapshot.take_text();
  EXPECT_EQ(L"", joined(text));
}

// A line longer than a slice's budget is copied a part at a time; a
// change in it starts it again, one before it moves it along.
TEST(CopySnapshot, ALongLineIsCopiedAcrossSlices) {
  const std::wstring long_line(200, L'L');
  const struct {
    const char* what;
    void (*change)(Document&);
  } cases[] = {
      {"nothing", [](Document&) {}},
      {"typed into the long line", [](Document& d) { insert(d, DPos(5, 3), L"Q"); }},
      {"a line added before it", [](Document& d) { insert(d, DPos(0, 0), L"new\n"); }},
      {"a line before it removed",
       [](Document& d) { d.execute(scrivel::doc::Delete(DPos(0, 0), DPos(0, 1))); }},
      {"typed after it", [](Document& d) { insert(d, DPos(1, 4), L"z"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    Feed feed;
    doc.add_handler(&feed);
    // Three lines of 15 units (a piece each), the long one, a short one.
    insert(doc, DPos(0, 0),
           L"aaaaaaaaaaaaaaa\nbbbbbbbbbbbbbbb\nccccccccccccccc\n" + long_line + L"\nend");
    CopySnapshot snapshot(doc, 14);
    feed.snapshot = &snapshot;
    int slices = 0;
    // Up to the middle of the long line: 48 units of short lines, 52 of it.
    for (; slices < 5; ++slices)
      ASSERT_FALSE(snapshot.step(20));
    c.change(doc);
    while (!snapshot.step(20))
      ASSERT_LT(++slices, 100);
    EXPECT_GE(slices, 12) << "the long line was not copied a part at a time";
    feed.snapshot = nullptr;
    EXPECT_EQ(text_of(doc), joined(snapshot.take_text()));
    doc.del_handler(&feed);
  }
}

// Random edits between slices of random sizes, compared with the document
// itself whenever the snapshot completes.
TEST(CopySnapshot, RandomEditsWhileCopying) {
  std::mt19937 random(20261226);
  Document doc;
  Feed feed;
  doc.add_handler(&feed);
  std::wstring start;
  for (int i = 0; i < 200; ++i)
    start += L"row " + std::to_wstring(i) + L"\n";
  insert(doc, DPos(0, 0), start);
  int completed = 0;
  for (int round = 0; round < 60; ++round) {
    CopySnapshot snapshot(doc, 1 + random() % 40);
    feed.snapshot = &snapshot;
    int slices = 0;
    while (!snapshot.step(1 + random() % 60)) {
      ASSERT_LT(++slices, 10000);
      const uint32_t line = random() % doc.line_count();
      const DPos at(random() % (doc.line_length(line) + 1), line);
      switch (random() % 4) {
        case 0:
          insert(doc, at, L"k");
          break;
        case 1:
          insert(doc, at, random() % 2 ? L"\n" : L"p\nq\nr");
          break;
        case 2: {
          const uint32_t to = std::min<uint32_t>(doc.line_count() - 1, line + random() % 3);
          doc.execute(scrivel::doc::Delete(at, DPos(random() % (doc.line_length(to) + 1), to)));
          break;
        }
        default:
          if (doc.can_undo()) doc.undo();
      }
    }
    feed.snapshot = nullptr;
    ASSERT_EQ(text_of(doc), joined(snapshot.take_text())) << "round " << round;
    ++completed;
  }
  EXPECT_EQ(60, completed);
  doc.del_handler(&feed);
}

}  // namespace
