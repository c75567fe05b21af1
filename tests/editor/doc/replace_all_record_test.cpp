// The Replace All record: every place changed in one step against the text
// as it was, its undo and redo, out-of-order places refused, random records
// against the same replacements made one by one, a million places, and out
// of memory leaving the document as it was.
#include "editor/doc/replace_all_record.h"

#include "editor/doc/doc_impl.h"
#include "tests/editor/doc/doc_test_util.h"
#include "tests/support/address_space_hog.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace doc_test;
using scrivel::doc::Replace;
using scrivel::doc::ReplaceAllRecord;

// A document holding text (LF between lines), its undo chain empty.
void set_text(Document& d, const std::wstring& text) {
  insert(d, DPos(0, 0), text);
  d.impl().chain().clear();
}

// The whole text with LF between lines.
std::wstring joined(Document& d) {
  const std::vector<std::wstring> all = lines(d);
  std::wstring out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i) out += L'\n';
    out += all[i];
  }
  return out;
}

struct Place {
  DPos start, end;
  const wchar_t* text;  // null: the shared text
};

struct Case {
  const char* name;
  const wchar_t* before;
  const wchar_t* shared;  // null: each place has its own text
  std::vector<Place> places;
  const wchar_t* after;
};

// Positions are (column, line) in the text before.
const Case kCases[] = {
    {"two on a line, one on the next",
     L"a-a\nxa",
     L"bb",
     {{{0, 0}, {1, 0}, nullptr}, {{2, 0}, {3, 0}, nullptr}, {{1, 1}, {2, 1}, nullptr}},
     L"bb-bb\nxbb"},
    {"adjacent places and empty ones",
     L"aab",
     L"x",
     {{{0, 0}, {2, 0}, nullptr}, {{2, 0}, {2, 0}, nullptr}, {{3, 0}, {3, 0}, nullptr}},
     L"xxbx"},
    {"to nothing",
     L"abcabc\nabc",
     L"",
     {{{0, 0}, {3, 0}, nullptr}, {{3, 0}, {6, 0}, nullptr}, {{0, 1}, {3, 1}, nullptr}},
     L"\n"},
    {"line breaks of each kind come in",
     L"a-b-c-d",
     nullptr,
     {{{1, 0}, {2, 0}, L"\r\n"}, {{3, 0}, {4, 0}, L"\n"}, {{5, 0}, {6, 0}, L"\r"}},
     L"a\nb\nc\nd"},
    {"a text that ends with a break",
     L"ab",
     L"\n",
     {{{1, 0}, {1, 0}, nullptr}, {{2, 0}, {2, 0}, nullptr}},
     L"a\nb\n"},
    {"places across lines go, lines and all",
     L"ab\ncd\nef\ngh",
     nullptr,
     {{{1, 0}, {1, 1}, L"<"}, {{2, 1}, {0, 3}, L">"}},
     L"a<d>gh"},
    {"own texts of different lengths",
     L"1 2 3",
     nullptr,
     {{{0, 0}, {1, 0}, L"one"}, {{2, 0}, {3, 0}, L""}, {{4, 0}, {5, 0}, L"three"}},
     L"one  three"},
    {"no places", L"abc", L"x", {}, L"abc"},
};

std::unique_ptr<ReplaceAllRecord> record_of(const Case& c) {
  std::unique_ptr<ReplaceAllRecord> r =
      c.shared ? ReplaceAllRecord::with_shared_text(c.shared, std::wstring(c.shared).size())
               : ReplaceAllRecord::with_own_texts();
  for (const Place& p : c.places) {
    const bool added = c.shared ? r->add(p.start, p.end)
                                : r->add(p.start, p.end, p.text, std::wstring(p.text).size());
    EXPECT_TRUE(added);
  }
  return r;
}

TEST(ReplaceAllRecord, ChangesEveryPlaceAsOneStepThatUndoesAndRedoes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Document d;
    set_text(d, c.before);
    std::unique_ptr<ReplaceAllRecord> r = record_of(c);
    EXPECT_EQ(r->size(), c.places.size());
    ASSERT_TRUE(d.execute(*r));
    EXPECT_EQ(joined(d), c.after);
    EXPECT_EQ(d.impl().chain().size(), 1u);
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(joined(d), c.before);
    ASSERT_TRUE(d.redo());
    EXPECT_EQ(joined(d), c.after);
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(joined(d), c.before);
  }
}

TEST(ReplaceAllRecord, TellsTheListenersWhileBusyAndOnceAtTheEnd) {
  Document d;
  set_text(d, L"a\nb\na");
  Recorder heard(&d);
  d.add_handler(&heard);
  std::unique_ptr<ReplaceAllRecord> r = ReplaceAllRecord::with_shared_text(L"x\ny", 3);
  ASSERT_TRUE(r->add(DPos(0, 0), DPos(1, 0)));
  ASSERT_TRUE(r->add(DPos(0, 2), DPos(1, 2)));
  ASSERT_TRUE(d.execute(*r));
  EXPECT_EQ(joined(d), L"x\ny\nb\nx\ny");
  // One event per run of lines, each where the lines stood at that moment.
  ASSERT_EQ(heard.text.size(), 2u);
  EXPECT_EQ(heard.text[0].s, DPos(0, 0));
  EXPECT_EQ(heard.text[0].e, DPos(1, 0));
  EXPECT_EQ(heard.text[0].e2, DPos(1, 1));
  EXPECT_EQ(heard.text[1].s, DPos(0, 3));
  EXPECT_EQ(heard.text[1].e, DPos(1, 3));
  EXPECT_EQ(heard.text[1].e2, DPos(1, 4));
  EXPECT_TRUE(heard.text[0].busy && heard.text[1].busy);
  EXPECT_EQ(heard.busy_ends, 1);
  EXPECT_FALSE(d.is_busy());
}

TEST(ReplaceAllRecord, RefusesPlacesOutOfOrderAndOutsideTheText) {
  std::unique_ptr<ReplaceAllRecord> r = ReplaceAllRecord::with_shared_text(L"x", 1);
  ASSERT_TRUE(r->add(DPos(2, 1), DPos(4, 1)));
  EXPECT_FALSE(r->add(DPos(3, 1), DPos(5, 1)));          // overlaps the one before
  EXPECT_FALSE(r->add(DPos(0, 0), DPos(1, 0)));          // before it
  EXPECT_FALSE(r->add(DPos(6, 1), DPos(5, 1)));          // ends before it starts
  EXPECT_FALSE(r->add(DPos(5, 1), DPos(6, 1), L"", 0));  // an own text in a shared record
  EXPECT_TRUE(r->add(DPos(4, 1), DPos(4, 1)));
  EXPECT_EQ(r->size(), 2u);

  // Line 1 of a one-line text: refused, nothing changed, nothing recorded.
  Document d;
  set_text(d, L"abcdef");
  EXPECT_FALSE(d.execute(*r));
  EXPECT_EQ(joined(d), L"abcdef");
  EXPECT_FALSE(d.can_undo());
  // A column past the line's end likewise.
  std::unique_ptr<ReplaceAllRecord> past = ReplaceAllRecord::with_shared_text(L"x", 1);
  ASSERT_TRUE(past->add(DPos(7, 0), DPos(7, 0)));
  EXPECT_FALSE(d.execute(*past));
  EXPECT_EQ(joined(d), L"abcdef");
}

// Random records against the same replacements made one by one with Replace
// from the last place back to the first (so that none shifts another).
TEST(ReplaceAllRecord, MatchesReplacementsMadeOneByOne) {
  std::mt19937 rng(20261226u);
  const wchar_t alphabet[] = L"ab \t/*x";
  const wchar_t* const texts[] = {L"", L"q", L"qq", L"\n", L"a\r\nb", L"\r", L"/*", L"*/z"};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::wstring before;
    const int length = static_cast<int>(rng() % 60);
    for (int i = 0; i < length; ++i)
      before += rng() % 6 == 0 ? L'\n' : alphabet[rng() % 7];
    Document d, model;
    set_text(d, before);
    set_text(model, before);
    model.set_keywords(c_keywords().data(), c_keywords().size());
    d.set_keywords(c_keywords().data(), c_keywords().size());
    const bool shared = rng() % 2 == 0;
    const wchar_t* shared_text = texts[rng() % 8];
    std::unique_ptr<ReplaceAllRecord> r =
        shared ? ReplaceAllRecord::with_shared_text(shared_text, std::wstring(shared_text).size())
               : ReplaceAllRecord::with_own_texts();
    struct Made {
      DPos s, e;
      const wchar_t* text;
    };
    std::vector<Made> made;
    DPos at(0, 0);
    for (;;) {
      // On by 0 to 3 units, to the next line now and then, the place 0 to
      // 2 units long or, rarely, into a later line.
      for (int step = static_cast<int>(rng() % 4); step > 0; --step)
        at = d.right_of(at);
      if (rng() % 5 == 0) at = DPos(0, at.line + 1);
      if (at.line >= d.line_count()) break;
      DPos end = at;
      for (int step = static_cast<int>(rng() % 3); step > 0; --step)
        end = d.right_of(end);
      if (rng() % 8 == 0 && end.line + 1 < d.line_count()) end = DPos(0, end.line + 1);
      const wchar_t* text = shared ? shared_text : texts[rng() % 8];
      ASSERT_TRUE(shared ? r->add(at, end) : r->add(at, end, text, std::wstring(text).size()));
      made.push_back({at, end, text});
      if (end == at && at == d.right_of(at)) break;  // the end of the text
      at = end;
    }
    for (size_t i = made.size(); i-- > 0;) {
      model.execute(Replace(made[i].s, made[i].e, made[i].text, std::wstring(made[i].text).size()));
    }
    // Every other line read, as painting does, so that the record meets
    // lines with their tokens made beside lines without attribute bytes.
    for (uint32_t i = 0; i < d.line_count(); i += 2)
      d.line_attrs(i);
    const uint32_t read = d.impl().lines_with_attrs();
    ASSERT_TRUE(d.execute(*r));
    EXPECT_LE(d.impl().lines_with_attrs(), read);  // the record makes no bytes of its own
    ASSERT_EQ(lines(d), lines(model));
    // The colours too: the comment states follow the changed text.
    for (uint32_t i = 0; i < d.line_count(); ++i) {
      const uint32_t n = d.line_length(i);
      const std::vector<uint8_t> got(d.line_attrs(i), d.line_attrs(i) + n);
      const std::vector<uint8_t> want(model.line_attrs(i), model.line_attrs(i) + n);
      ASSERT_EQ(got, want) << "line " << i;
    }
    ASSERT_TRUE(d.undo());
    ASSERT_EQ(joined(d), before);
    ASSERT_TRUE(d.redo());
    ASSERT_EQ(lines(d), lines(model));
  }
}

// A million places on a million short lines, each run of lines done in a
// loop: the depth of nothing grows with the places.
TEST(ReplaceAllRecord, AMillionPlacesReplaceUndoAndRedo) {
  const uint32_t n = 1000000;
  std::wstring text;
  text.reserve(3 * n);
  for (uint32_t i = 0; i < n; ++i)
    text += i + 1 < n ? L"xa\n" : L"xa";
  Document d;
  set_text(d, text);
  std::unique_ptr<ReplaceAllRecord> r = ReplaceAllRecord::with_shared_text(L"bb", 2);
  for (uint32_t i = 0; i < n; ++i)
    ASSERT_TRUE(r->add(DPos(1, i), DPos(2, i)));
  ASSERT_TRUE(d.execute(*r));
  r.reset();
  ASSERT_EQ(d.line_count(), n);
  EXPECT_EQ(line(d, 0), L"xbb");
  EXPECT_EQ(line(d, n - 1), L"xbb");
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(line(d, n / 2), L"xa");
  EXPECT_EQ(all_text(d).size(), 4 * n - 2);
  ASSERT_TRUE(d.redo());
  EXPECT_EQ(line(d, n / 2), L"xbb");
  EXPECT_EQ(all_text(d).size(), 5 * n - 2);
}

// Out of memory: where the removed texts do not fit (before anything has
// changed), and where the lines run out half-way through the change (which
// then goes back). Either way the document, its chain and its listeners are
// as before, and with the memory back the same record is done whole.
TEST(ReplaceAllRecord, OutOfMemoryLeavesTheDocumentAsItWas) {
  struct Shape {
    const char* name;
    std::wstring line;  // each line of the text, numbered at its start
    uint32_t lines;
    bool whole_lines;          // each place is a whole line (else the "a" at its end)
    std::wstring replacement;  // for every place
  };
  const Shape shapes[] = {
      // 24 M units of removed texts, each different: 48 MB and more to keep.
      {"the removed texts do not fit", std::wstring(90, L'x'), 250000, true, L"-"},
      // 100,000 places of 5 bytes fit; the new lines (100 times longer) do not.
      {"the new lines do not fit", std::wstring(40, L'x') + L"a", 100000, false,
       std::wstring(4000, L'b')},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::wstring text;
    text.reserve(shape.lines * (shape.line.size() + 8));
    for (uint32_t i = 0; i < shape.lines; ++i) {
      text += std::to_wstring(i) + shape.line;
      if (i + 1 < shape.lines) text += L'\n';
    }
    Document d;
    set_text(d, text);
    const std::wstring before = all_text(d);
    std::unique_ptr<ReplaceAllRecord> r = ReplaceAllRecord::with_shared_text(
        shape.replacement.data(), static_cast<uint32_t>(shape.replacement.size()));
    for (uint32_t i = 0; i < shape.lines; ++i) {
      const uint32_t n = d.line_length(i);
      ASSERT_TRUE(shape.whole_lines ? r->add(DPos(0, i), DPos(n, i))
                                    : r->add(DPos(n - 1, i), DPos(n, i)));
    }
    Recorder heard(&d);
    d.add_handler(&heard);
    {
      lumora_test::AddressSpaceHog hog(24u << 20);
      EXPECT_FALSE(d.execute(*r));
    }
    EXPECT_EQ(all_text(d), before);
    EXPECT_FALSE(d.can_undo());
    EXPECT_FALSE(d.is_modified());
    EXPECT_FALSE(d.is_busy());
    heard.clear();

    ASSERT_TRUE(d.execute(*r));
    EXPECT_EQ(line(d, 7), shape.whole_lines ? shape.replacement
                                            : L"7" + std::wstring(40, L'x') + shape.replacement);
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(all_text(d), before);
    d.del_handler(&heard);
  }
}

// Uses up the address space at its nth event: the change then runs out of
// lines part of the way, after many runs have changed.
class Hogger final : public scrivel::doc::DocEvHandler {
 public:
  explicit Hogger(int nth) : left_(nth) {}
  void on_text_update(const DPos&, const DPos&, const DPos&, bool, bool) override {
    if (--left_ == 0) hog = std::make_unique<lumora_test::AddressSpaceHog>(0);
    ++events;
  }
  void on_keyword_change() override {}
  void on_dirtyflag_change(bool) override {}
  void on_busy_end() override {}

  std::unique_ptr<lumora_test::AddressSpaceHog> hog;
  int events = 0;

 private:
  int left_;
};

TEST(ReplaceAllRecord, AChangeThatRunsOutHalfWayGoesBack) {
  const uint32_t n = 200000;
  std::wstring text;
  for (uint32_t i = 0; i < n; ++i)
    text += std::to_wstring(i) + (i + 1 < n ? L"a\n" : L"a");
  Document d;
  set_text(d, text);
  const std::wstring before = all_text(d);
  // Each line grows by 100 bytes: the old lines' memory, which goes back as
  // the change passes, is not enough for the new ones.
  const std::wstring longer(40, L'b');
  std::unique_ptr<ReplaceAllRecord> r = ReplaceAllRecord::with_shared_text(longer.data(), 40);
  for (uint32_t i = 0; i < n; ++i)
    ASSERT_TRUE(r->add(DPos(d.line_length(i) - 1, i), DPos(d.line_length(i), i)));
  Hogger hogger(1000);
  d.add_handler(&hogger);
  EXPECT_FALSE(d.execute(*r));
  ASSERT_NE(hogger.hog, nullptr);
  // More than the thousand runs before the memory went, and as many again
  // going back: the failure came half-way, not before the change.
  EXPECT_GT(hogger.events, 2000);
  hogger.hog.reset();
  EXPECT_EQ(all_text(d), before);
  EXPECT_FALSE(d.can_undo());
  EXPECT_FALSE(d.is_busy());
  d.del_handler(&hogger);

  ASSERT_TRUE(d.execute(*r));
  EXPECT_EQ(line(d, 12345), L"12345" + longer);
}

// The user stops the change after its first runs of lines (the record's
// observer asks to stop): the runs changed go back, the perform fails with
// stopped() true, and the text, the undo chain and the modified state are as
// before; told of the places done, rising, between runs only.
TEST(ReplaceAllRecord, AChangeStoppedHalfWayGoesBack) {
  struct StopAfter : zevo::ProgressObserver {
    uint32_t runs;
    std::vector<uint64_t> told;
    explicit StopAfter(uint32_t n) : runs(n) {}
    void advanced(uint64_t done) override { told.push_back(done); }
    bool stop_requested() const override { return told.size() >= runs; }
  };
  const uint32_t n = 1000;
  std::wstring text;
  for (uint32_t i = 0; i < n; ++i)
    text += L"a" + std::to_wstring(i) + (i + 1 < n ? L"a\n" : L"a");
  Document d;
  set_text(d, text);
  const std::wstring before = all_text(d);
  const bool can_undo = d.can_undo();
  const bool modified = d.is_modified();
  std::unique_ptr<ReplaceAllRecord> r = ReplaceAllRecord::with_shared_text(L"bb", 2);
  // Two places a line, so that each run (a line) changes two.
  for (uint32_t i = 0; i < n; ++i) {
    ASSERT_TRUE(r->add(DPos(0, i), DPos(1, i)));
    ASSERT_TRUE(r->add(DPos(d.line_length(i) - 1, i), DPos(d.line_length(i), i)));
  }
  StopAfter stop(3);
  r->set_progress(&stop);
  EXPECT_FALSE(d.execute(*r));
  EXPECT_TRUE(r->stopped());
  EXPECT_EQ(stop.told, (std::vector<uint64_t>{2, 4, 6}));
  EXPECT_EQ(all_text(d), before);
  EXPECT_EQ(d.can_undo(), can_undo);
  EXPECT_EQ(d.is_modified(), modified);
  EXPECT_FALSE(d.is_busy());

  // Not stopped, the same record changes every place and is told of all
  // but the last run.
  StopAfter never(UINT32_MAX);
  r->set_progress(&never);
  ASSERT_TRUE(d.execute(*r));
  EXPECT_FALSE(r->stopped());
  EXPECT_EQ(never.told.size(), n - 1);
  EXPECT_EQ(line(d, 7), L"bb7bb");
}

}  // namespace
