#include "tests/editor/doc/doc_test_util.h"
#include "base/text/charset_id.h"

#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "editor/doc/doc_impl.h"
#include "editor/doc/line_arena.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>

namespace {

using namespace zevo::charset_ids;

using namespace doc_test;
using Lines = std::vector<std::wstring>;

// Loads a file into the document as the main window does (clear, then load).
void load(Document& d, const std::wstring& name, int charset = 0) {
  d.clear_all();
  auto reader = std::make_unique<zevo::TextFileR>(charset);
  ASSERT_TRUE(reader->open(name.c_str()));
  EXPECT_TRUE(d.open_file(std::move(reader)).text_in);
  EXPECT_EQ(reader, nullptr);  // the document took it
}

bool save(Document& d, const std::wstring& name, int charset, zevo::LineEnd line_end) {
  zevo::TextFileW writer(charset, line_end);
  if (!writer.open(name.c_str())) return false;
  return d.save_file(writer);
}

TEST(Document, LoadingSendsOneLoaderEvent) {
  struct Case {
    std::string bytes;
    Lines lines;
    DPos end;
  };
  const std::string long_line(2500, 'q');
  const Case cases[] = {
      {"", {L""}, DPos(0, 0)},
      {"one\r\ntwo", {L"one", L"two"}, DPos(3, 1)},
      {"one\r\ntwo\r\n", {L"one", L"two", L""}, DPos(0, 2)},
      {"\n\n", {L"", L"", L""}, DPos(0, 2)},
      {long_line + "\nz", {std::wstring(2500, L'q'), L"z"}, DPos(1, 1)},
  };
  lumora_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 20)));
    ASSERT_TRUE(dir.write_file(L"in.txt", c.bytes));
    Document d;
    Recorder r;
    d.add_handler(&r);
    load(d, dir / L"in.txt", kCsLatin1);
    EXPECT_EQ(lines(d), c.lines);
    // clear_all's delete, then the loader's one event.
    ASSERT_EQ(r.text.size(), 2u);
    EXPECT_TRUE(r.text[0].normal);
    const TextEvent& ev = r.text[1];
    EXPECT_EQ(ev.s, DPos(0, 0));
    EXPECT_EQ(ev.e, DPos(0, 0));
    EXPECT_EQ(ev.e2, c.end);
    EXPECT_TRUE(ev.reparsed);
    EXPECT_FALSE(ev.normal);
    EXPECT_FALSE(d.is_modified());
    EXPECT_FALSE(d.can_undo());
    // clear_all keeps no step of what it deleted, so the document never
    // counts as modified on the way: only the unmodified state is told.
    EXPECT_EQ(r.dirty, (std::vector<bool>{false}));
  }
}

TEST(Document, LoadingReturnsWhatTheReaderFound) {
  struct Case {
    const char* what;
    std::string bytes;
    int asked;
    bool exact;
    zevo::BadSequence first_bad;  // when not exact
    zevo::LineEndCounts ends;
    zevo::CharsetReason reason;
  };
  // clang-format off
  const Case cases[] = {
      {"clean, asked",          "a\r\nb\nc",       kCsLatin1, true,  {},        {0, 1, 1}, zevo::kReasonRequested},
      // "\xFF" is no UTF-8: byte 5, line 1 (from 0), column 2.
      {"bad byte on line 2",    "ab\ncd\xFF\r\r", kCsUtf8,   false, {5, 1, 2}, {2, 1, 0}, zevo::kReasonRequested},
      {"signature, detected",   "\xEF\xBB\xBFx\n", kCsAuto,   true,  {},        {0, 1, 0}, zevo::kReasonByteOrderMark},
  };
  // clang-format on
  lumora_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dir.write_file(L"in.txt", c.bytes));
    Document d;
    auto reader = std::make_unique<zevo::TextFileR>(c.asked);
    ASSERT_TRUE(reader->open((dir / L"in.txt").c_str()));
    const scrivel::doc::LoadResult got = d.open_file(std::move(reader));
    EXPECT_TRUE(got.text_in);
    EXPECT_TRUE(got.findings.read_to_end);
    EXPECT_EQ(got.findings.exact, c.exact);
    if (!c.exact) {
      EXPECT_EQ(got.findings.first_bad.byte, c.first_bad.byte);
      EXPECT_EQ(got.findings.first_bad.line, c.first_bad.line);
      EXPECT_EQ(got.findings.first_bad.column, c.first_bad.column);
    }
    EXPECT_EQ(got.findings.line_ends.cr, c.ends.cr);
    EXPECT_EQ(got.findings.line_ends.lf, c.ends.lf);
    EXPECT_EQ(got.findings.line_ends.crlf, c.ends.crlf);
    EXPECT_EQ(got.findings.reason, c.reason);
  }
}

std::vector<std::vector<uint8_t>> all_attrs(Document& d) {
  std::vector<std::vector<uint8_t>> out;
  for (uint32_t i = 0; i < d.line_count(); ++i) {
    const uint8_t* a = d.line_attrs(i);
    out.emplace_back(a, a + d.line_length(i));
  }
  return out;
}

TEST(Document, LoadingColoursEveryLineAsAFullPassDoes) {
  lumora_test::TempDir dir;
  std::string source = "int a; /* a comment\n that goes on\n\n and ends */ int b;\n";
  source += "char *s = \"/* not a comment */\"; // line comment\n";
  source += "/* " + std::string(3000, 'x') + "\n" + std::string(2100, 'y') + " */ return 0;\n";
  source += "/* open at the end";
  ASSERT_TRUE(dir.write_file(L"in.c", source));
  Document d;
  std::wstring kw = c_keywords();
  d.set_keywords(kw.data(), kw.size());
  load(d, dir / L"in.c", kCsLatin1);
  ASSERT_EQ(d.line_count(), 8u);
  std::vector<std::vector<uint8_t>> loaded = all_attrs(d);
  EXPECT_EQ(loaded[2].size(), 0u);
  EXPECT_EQ(loaded[3][0] & 1, 1);        // still inside the comment
  EXPECT_EQ(loaded[3].back() & 3, 0);    // b after it is ordinary text
  d.set_keywords(kw.data(), kw.size());  // colours every line again from the top
  EXPECT_EQ(all_attrs(d), loaded);
}

// A file large enough to be read in parts on several threads: block
// comments that open in one part and close parts later, and lines that end
// inside one, come out with the lines and colours of one pass from the top.
TEST(Document, LoadingInPartsGivesTheLinesAndColoursOfOnePass) {
  lumora_test::TempDir dir;
  std::mt19937 rng(7);
  std::string source;
  Lines expected;
  while (source.size() < (5u << 20)) {
    std::string line = "int value = " + std::to_string(rng() % 1000) + ";";
    const unsigned r = rng() % 40000;
    if (r < 2) line += r == 0 ? " /* opens" : " closes */";
    source += line + "\n";
    expected.emplace_back(line.begin(), line.end());
  }
  expected.emplace_back();
  ASSERT_TRUE(dir.write_file(L"in.c", source));
  const size_t slabs_before = scrivel::doc::line_slabs_held();
  {
    Document d;
    std::wstring kw = c_keywords();
    d.set_keywords(kw.data(), kw.size());
    load(d, dir / L"in.c", kCsLatin1);
    EXPECT_TRUE(lines(d) == expected);
    const std::vector<std::vector<uint8_t>> loaded = all_attrs(d);
    size_t commented = 0;
    for (const std::vector<uint8_t>& a : loaded)
      commented += !a.empty() && (a[0] & 1);
    EXPECT_GT(commented, 10000u);
    d.set_keywords(kw.data(), kw.size());  // colours every line again from the top
    EXPECT_TRUE(all_attrs(d) == loaded);
  }
  // With the lines gone, so are the slabs of the parts' carvers: only the
  // arena's own carving may hold one more than before (its current slab).
  EXPECT_LE(scrivel::doc::line_slabs_held(), slabs_before + 1);
}

TEST(Document, LoadingIntoADocumentOfSeveralLinesAppendsAfterTheFirstPiece) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"in.txt", "a\nb"));
  Document d;
  insert(d, DPos(0, 0), L"x\ny");
  auto reader = std::make_unique<zevo::TextFileR>(kCsLatin1);
  ASSERT_TRUE(reader->open((dir / L"in.txt").c_str()));
  Recorder r;
  d.add_handler(&r);
  EXPECT_TRUE(d.open_file(std::move(reader)).text_in);
  // The first piece goes to the end of line 0; after it, everything goes to
  // the end of the last line.
  EXPECT_EQ(lines(d), (Lines{L"xa", L"y", L"b"}));
  ASSERT_EQ(r.text.size(), 1u);
  EXPECT_EQ(r.text[0].e2, DPos(1, 2));
}

TEST(Document, SavingWritesTheLinesBack) {
  lumora_test::TempDir dir;
  struct Case {
    std::string bytes;
    int charset;
    zevo::LineEnd line_end;
  };
  const Case cases[] = {
      {"", kCsLatin1, zevo::kLineEndCrLf},
      {"last line ends\r\n", kCsLatin1, zevo::kLineEndCrLf},
      {"no end on the last line\r\nx", kCsLatin1, zevo::kLineEndCrLf},
      {"lf\nonly\n", kCsUtf8, zevo::kLineEndLf},
      {"cr\ronly", kCsLatin1, zevo::kLineEndCr},
      {std::string(3000, 'w') + "\n" + std::string(1024, 'v') + "\n", kCsLatin1, zevo::kLineEndLf},
      {"\xE6\x97\xA5\xE6\x9C\xAC\r\n\xF0\x9F\x98\x80\r\n", kCsUtf8, zevo::kLineEndCrLf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 20)));
    ASSERT_TRUE(dir.write_file(L"in.txt", c.bytes));
    Document d;
    load(d, dir / L"in.txt", c.charset);
    ASSERT_TRUE(save(d, dir / L"out.txt", c.charset, c.line_end));
    EXPECT_EQ(dir.read_file(L"out.txt"), c.bytes);
  }
}

TEST(Document, AFailedSaveKeepsTheDocumentModified) {
  lumora_test::TempDir dir;
  Document d;
  insert(d, DPos(0, 0), L"precious");
  ASSERT_TRUE(dir.write_file(L"locked.txt", "old"));
  const std::wstring name = dir / L"locked.txt";
  HANDLE lock = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(save(d, name, kCsLatin1, zevo::kLineEndCrLf));
  CloseHandle(lock);
  EXPECT_TRUE(d.is_modified());
  EXPECT_TRUE(d.can_undo());
  EXPECT_EQ(dir.read_file(L"locked.txt"), "old");
  ASSERT_TRUE(save(d, name, kCsLatin1, zevo::kLineEndCrLf));
  EXPECT_FALSE(d.is_modified());
  EXPECT_TRUE(d.can_undo());  // saving leaves the undo steps
  EXPECT_EQ(dir.read_file(L"locked.txt"), "precious");
}

TEST(Document, ClearAllLeavesOneEmptyUnmodifiedLine) {
  Document d;
  insert(d, DPos(0, 0), L"a\nb\nc");
  d.undo();
  d.redo();
  Recorder r;
  d.add_handler(&r);
  d.clear_all();
  EXPECT_EQ(lines(d), (Lines{L""}));
  EXPECT_FALSE(d.is_modified());
  EXPECT_FALSE(d.can_undo());
  EXPECT_FALSE(d.can_redo());
  ASSERT_EQ(r.text.size(), 1u);
  EXPECT_EQ(r.text[0].e, DPos(1, 2));
  EXPECT_EQ(r.dirty.back(), false);
}

// Appends its id to a shared log at every text event.
class OrderRecorder : public scrivel::doc::DocEvHandler {
 public:
  OrderRecorder(std::vector<int>* log, int id) : log_(log), id_(id) {}
  void on_text_update(const DPos&, const DPos&, const DPos&, bool, bool) override {
    log_->push_back(id_);
  }
  void on_keyword_change() override { log_->push_back(100 + id_); }

 private:
  std::vector<int>* log_;
  int id_;
};

TEST(Document, ListenersInOrderAndRemoval) {
  Document d;
  std::vector<int> log;
  OrderRecorder a(&log, 1), b(&log, 2), c(&log, 3), never(&log, 9);
  d.add_handler(&a);
  d.add_handler(&b);
  d.add_handler(&c);
  insert(d, DPos(0, 0), L"x");
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  d.del_handler(&never);  // not added: nothing changes
  d.del_handler(&a);      // the last moves into first place
  log.clear();
  insert(d, DPos(0, 0), L"y");
  EXPECT_EQ(log, (std::vector<int>{3, 2}));
  // Everyone hears of a new keyword set.
  log.clear();
  std::wstring kw = c_keywords();
  d.set_keywords(kw.data(), kw.size());
  EXPECT_EQ(log, (std::vector<int>{103, 102}));
}

TEST(Document, KeywordSetColoursEveryLine) {
  Document d;
  insert(d, DPos(0, 0), L"int x;\n/* int */");
  std::wstring kw = c_keywords();
  d.set_keywords(kw.data(), kw.size());
  const uint8_t* first = d.line_attrs(0);
  EXPECT_EQ(first[0] & 3, 2);  // keyword
  EXPECT_EQ(first[4] & 3, 0);  // x: ordinary text
  const uint8_t* second = d.line_attrs(1);
  EXPECT_EQ(second[3] & 3, 3);  // keyword inside a comment
  d.set_keywords(nullptr, 0);
  EXPECT_EQ(d.line_attrs(0)[0] & 3, 0);
}

// The colours of line i beside those of a document that holds the same
// text and has never been edited, whose lines are read here for the first
// time.
testing::AssertionResult colours_as_fresh(Document& d, uint32_t i, const std::wstring& keywords) {
  Document fresh;
  fresh.set_keywords(keywords.data(), keywords.size());
  insert(fresh, DPos(0, 0), all_text(d));
  const uint8_t* got = d.line_attrs(i);
  const uint8_t* want = fresh.line_attrs(i);
  if (!got || !want) return testing::AssertionFailure() << "no attribute bytes";
  if (std::vector<uint8_t>(got, got + d.line_length(i)) !=
      std::vector<uint8_t>(want, want + d.line_length(i)))
    return testing::AssertionFailure() << "line " << i << " coloured otherwise";
  return testing::AssertionSuccess();
}

// A line has attribute bytes only once it has been read; they are kept
// right while it is edited and grown, and go back with the line or when a
// new keyword set comes. Lines that are edited or made without being read
// get none.
TEST(Document, OnlyLinesThatAreReadHaveAttributeBytes) {
  Document d;
  const std::wstring kw = c_keywords();
  d.set_keywords(kw.data(), kw.size());
  std::wstring text;
  for (int i = 0; i < 100; ++i)
    text += L"int a; /* x */ \"\" // y\n";
  insert(d, DPos(0, 0), text);
  const scrivel::doc::DocImpl& impl = d.impl();
  EXPECT_EQ(impl.lines_with_attrs(), 0u);

  EXPECT_TRUE(colours_as_fresh(d, 5, kw));
  EXPECT_EQ(impl.lines_with_attrs(), 1u);
  // Typing into it, past its capacity; a block comment opened above it
  // on a line nobody reads; another keyword set.
  const std::wstring typed = L"while (x) " + std::wstring(300, L'q');
  ASSERT_TRUE(d.execute(scrivel::doc::Insert(DPos(3, 5), typed.data(), typed.size())));
  EXPECT_TRUE(colours_as_fresh(d, 5, kw));
  insert(d, DPos(0, 2), L"/*");
  EXPECT_EQ(impl.lines_with_attrs(), 1u);
  EXPECT_TRUE(colours_as_fresh(d, 5, kw));
  const std::wstring other = L"0000\n{\n}\n#\nint\nwhile\n";
  // A new keyword set takes them back, and the line's next read makes them.
  d.set_keywords(other.data(), other.size());
  EXPECT_EQ(impl.lines_with_attrs(), 0u);
  EXPECT_TRUE(colours_as_fresh(d, 5, other));
  EXPECT_EQ(impl.lines_with_attrs(), 1u);

  // The line goes, and comes back by undo as a new line without bytes.
  ASSERT_TRUE(
      d.execute(scrivel::doc::Delete(DPos(d.line_length(4), 4), DPos(d.line_length(5), 5))));
  EXPECT_EQ(impl.lines_with_attrs(), 0u);
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(impl.lines_with_attrs(), 0u);
  EXPECT_TRUE(colours_as_fresh(d, 5, other));
}

}  // namespace
