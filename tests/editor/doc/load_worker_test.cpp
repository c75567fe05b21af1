// Loading on a worker thread: the chunks a LoadWorker reads, added to a
// document in order, give the text, colours and findings that the loading
// on the calling thread gives, whatever the file's shape; every chunk is an
// event of text added at the end; and a cancelled reading hands over no more.
#include "editor/doc/load_worker.h"

#include "editor/doc/doc_impl.h"
#include "tests/editor/doc/doc_test_util.h"

#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace doc_test;
using scrivel::doc::LoadChunk;
using scrivel::doc::LoadWorker;

// Signals an event for every piece of news, as the window's posted message.
class EventListener : public LoadWorker::Listener {
 public:
  EventListener() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~EventListener() override { CloseHandle(event_); }
  void chunks_waiting() override {
    ++told;
    SetEvent(event_);
  }
  bool wait() const { return WaitForSingleObject(event_, 30000) == WAIT_OBJECT_0; }
  std::atomic<int> told{0};

 private:
  HANDLE event_;  // owned
};

struct Loaded {
  bool done = false;
  bool failed = false;
  int chunks = 0;
  zevo::ReadFindings findings;
};

// Runs a worker over the file and adds its chunks to d, as the window does.
Loaded load_in_background(Document& d, const std::wstring& name, int charset) {
  Loaded result;
  d.clear_all();
  auto reader = std::make_unique<zevo::TextFileR>(charset);
  if (!reader->open(name.c_str())) return result;
  EventListener listener;
  LoadWorker worker(std::move(reader), listener, d);
  if (!worker.start()) return result;
  for (;;) {
    while (std::unique_ptr<LoadChunk> chunk = worker.take()) {
      if (!d.append_loaded(*chunk, result.chunks == 0)) return result;
      ++result.chunks;
    }
    if (worker.done()) break;
    if (!listener.wait()) return result;
  }
  result.done = true;
  result.failed = worker.failed();
  result.findings = worker.findings();
  return result;
}

zevo::ReadFindings load_at_once(Document& d, const std::wstring& name, int charset) {
  d.clear_all();
  auto reader = std::make_unique<zevo::TextFileR>(charset);
  EXPECT_TRUE(reader->open(name.c_str()));
  const scrivel::doc::LoadResult loaded = d.open_file(std::move(reader));
  EXPECT_TRUE(loaded.text_in);
  return loaded.findings;
}

std::vector<std::vector<uint8_t>> attrs_of(Document& d) {
  std::vector<std::vector<uint8_t>> all;
  for (uint32_t i = 0; i < d.line_count(); ++i) {
    const uint8_t* a = d.line_attrs(i);
    all.emplace_back(a, a + d.line_length(i));
  }
  return all;
}

std::string many_lines(int n, const std::string& each) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += each + std::to_string(i) + "\r\n";
  return s;
}

TEST(LoadWorker, GivesTheTextColoursAndFindingsOfALoadAtOnce) {
  const size_t chunk = LoadWorker::kChunkUnits;
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one line without an end", "abc"},
      {"one line with an end", "abc\r\n"},
      {"CR only", "a\rb\rc"},
      {"LF and CRLF mixed", "a\nb\r\n\nc\n"},
      // Many chunks, the last line ending with the file.
      {"lines over several chunks", many_lines(150000, "line number ") + "tail"},
      // A line longer than a chunk, right after the small first chunk.
      {"a line longer than a chunk",
       many_lines(2000, "x") + std::string(chunk + chunk / 2, 'q') + "\r\nend\r\n"},
      // A block comment opened in the first chunk and closed chunks later:
      // the lines in between are coloured as comment.
      {"a comment across chunks", "int a; /* open\r\n" + many_lines(120000, "inside ") +
                                      "closed */ int b;\r\n" + many_lines(1000, "after ")},
  };
  const std::wstring kw = c_keywords();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumora_test::TempDir dir;
    ASSERT_TRUE(dir.write_file(L"in.c", c.bytes));
    Document at_once;
    at_once.set_keywords(kw.data(), kw.size());
    const zevo::ReadFindings expected = load_at_once(at_once, dir / L"in.c", 0);
    Document background;
    background.set_keywords(kw.data(), kw.size());
    Recorder events(&background);
    background.add_handler(&events);
    const Loaded got = load_in_background(background, dir / L"in.c", 0);
    ASSERT_TRUE(got.done);
    EXPECT_FALSE(got.failed);
    ASSERT_EQ(lines(background), lines(at_once));
    EXPECT_EQ(attrs_of(background), attrs_of(at_once));
    EXPECT_EQ(got.findings.read_to_end, expected.read_to_end);
    EXPECT_EQ(got.findings.reason, expected.reason);
    EXPECT_EQ(got.findings.exact, expected.exact);
    EXPECT_EQ(got.findings.line_ends.crlf, expected.line_ends.crlf);
    EXPECT_EQ(got.findings.line_ends.lf, expected.line_ends.lf);
    EXPECT_EQ(got.findings.line_ends.cr, expected.line_ends.cr);
    EXPECT_FALSE(background.is_modified());
    EXPECT_FALSE(background.can_undo());
    // One event per chunk after the clearing's, each adding at the end of
    // the text the one before left.
    ASSERT_EQ(events.text.size(), static_cast<size_t>(got.chunks) + 1);
    DPos end(0, 0);
    for (size_t i = 1; i < events.text.size(); ++i) {
      const TextEvent& e = events.text[i];
      EXPECT_EQ(e.s, end);
      EXPECT_EQ(e.e, end);
      EXPECT_FALSE(e.normal);
      end = e.e2;
    }
    EXPECT_EQ(end, DPos(background.line_length(background.line_count() - 1),
                        background.line_count() - 1));
    background.del_handler(&events);
  }
}

TEST(LoadWorker, ACancelledReadingHandsOverNothingMore) {
  lumora_test::TempDir dir;
  // Far more than the chunks that may wait, so that the worker is held
  // waiting for room when the reading is cancelled.
  ASSERT_TRUE(dir.write_file(L"big.txt", many_lines(400000, "a line of text ")));
  auto reader = std::make_unique<zevo::TextFileR>(0);
  ASSERT_TRUE(reader->open((dir / L"big.txt").c_str()));
  EventListener listener;
  Document d;
  LoadWorker worker(std::move(reader), listener, d);
  ASSERT_TRUE(worker.start());
  ASSERT_TRUE(listener.wait());
  ASSERT_NE(worker.take(), nullptr);
  worker.cancel();
  EXPECT_FALSE(worker.is_running());
  const int told = listener.told.load();
  EXPECT_EQ(worker.take(), nullptr);
  EXPECT_FALSE(worker.done());  // it never reached the end
  EXPECT_EQ(listener.told.load(), told);
  // The file is free again: the worker's reader and its mapping are gone.
  EXPECT_TRUE(DeleteFileW((dir / L"big.txt").c_str()));
}

// The store of a file read over several views of the reader grows at most
// once after the first forecast, to the whole file's lines: no doubling
// near the end, when both arrays would be held beside all the text.
TEST(LoadWorker, TheLineStoreIsReservedForTheWholeFileOnce) {
  lumora_test::TempDir dir;
  // 700,000 lines of 20 bytes: 14 MB, four views of the reader. Doubling
  // would grow the store from 327,680 to 655,360 slots and again near the
  // end, to 1,310,720.
  const int count = 700000;
  ASSERT_TRUE(dir.write_file(L"long.txt", many_lines(count, "line number ")));
  auto reader = std::make_unique<zevo::TextFileR>(0);
  ASSERT_TRUE(reader->open((dir / L"long.txt").c_str()));
  EventListener listener;
  Document d;
  LoadWorker worker(std::move(reader), listener, d);
  ASSERT_TRUE(worker.start());
  const scrivel::doc::DocImpl& impl = d.impl();
  bool first = true;
  bool foreseen = false;
  std::vector<uint32_t> capacities;  // after each chunk since the first forecast
  while (!worker.done()) {
    while (std::unique_ptr<LoadChunk> chunk = worker.take()) {
      foreseen = foreseen || chunk->lines_foreseen > 0;
      ASSERT_TRUE(d.append_loaded(*chunk, first));
      first = false;
      if (foreseen && (capacities.empty() || capacities.back() != impl.line_store_capacity()))
        capacities.push_back(impl.line_store_capacity());
    }
    if (!worker.done()) {
      ASSERT_TRUE(listener.wait());
    }
  }
  EXPECT_FALSE(worker.failed());
  ASSERT_EQ(d.line_count(), static_cast<uint32_t>(count + 1));
  ASSERT_TRUE(foreseen);
  // The capacity when the forecast came, and at most one after it.
  EXPECT_LE(capacities.size(), 2u);
  EXPECT_GT(capacities.back(), d.line_count());
  // A forecast an eighth over at most, and the reader's lag on top.
  EXPECT_LT(capacities.back(), d.line_count() / 2 * 3);
}

}  // namespace
