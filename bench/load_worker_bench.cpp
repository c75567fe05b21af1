// A file loaded into the document at once on the calling thread, beside the
// same file read by a LoadWorker and added chunk after chunk as the window
// does: the whole time of each, and of the worker's load the part the main
// thread spends adding chunks (what the window cannot answer during), taken
// in turn, best of five. The view is left out: it measures the same lines
// either way (view_bench has its figures).
//
// Usage: load_worker_bench [MB] (default 100)
#include "base/app.h"
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "editor/doc/load_worker.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

namespace {

class EventListener : public scrivel::doc::LoadWorker::Listener {
 public:
  EventListener() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~EventListener() override { CloseHandle(event_); }
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;
  void chunks_waiting() override { SetEvent(event_); }
  void wait() const { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;  // owned
};

struct Times {
  double whole = 1e9;
  double main = 1e9;  // the worker's load only: adding chunks
  uint32_t lines = 0;
};

bool load_at_once(const std::wstring& name, Times& best) {
  scrivel::doc::Document doc;
  const double t0 = now_seconds();
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8);
  if (!reader->open(name.c_str()) || !doc.open_file(std::move(reader)).text_in) return false;
  best.whole = std::min(best.whole, now_seconds() - t0);
  best.lines = doc.line_count();
  return true;
}

bool load_by_worker(const std::wstring& name, Times& best) {
  scrivel::doc::Document doc;
  const double t0 = now_seconds();
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8);
  if (!reader->open(name.c_str())) return false;
  EventListener listener;
  scrivel::doc::LoadWorker worker(std::move(reader), listener, doc);
  if (!worker.start()) return false;
  double main = 0;
  bool first = true;
  for (;;) {
    const double m0 = now_seconds();
    bool took = false;
    while (std::unique_ptr<scrivel::doc::LoadChunk> chunk = worker.take()) {
      if (!doc.append_loaded(*chunk, first)) return false;
      first = false;
      took = true;
    }
    if (took) main += now_seconds() - m0;
    if (worker.done()) break;
    listener.wait();
  }
  if (worker.failed()) return false;
  best.whole = std::min(best.whole, now_seconds() - t0);
  best.main = std::min(best.main, main);
  best.lines = doc.line_count();
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  const std::wstring name = temp_path(L"lumora-load-worker-bench.c");
  const std::string text = make_c_like_lines(static_cast<size_t>(megabytes * 1048576), 20261226u);
  if (!write_file(name, text)) {
    std::printf("cannot write the file\n");
    return 1;
  }
  std::printf("loading %.1f MB of C-like lines (UTF-8): at once, and by the worker in chunks\n",
              static_cast<double>(text.size()) / 1048576.0);
  Times at_once, by_worker;
  for (int round = 0; round < 5; ++round) {
    if (!load_at_once(name, at_once) || !load_by_worker(name, by_worker)) {
      std::printf("a load failed\n");
      DeleteFileW(name.c_str());
      return 1;
    }
  }
  DeleteFileW(name.c_str());
  if (at_once.lines != by_worker.lines) {
    std::printf("the loads disagree: %u lines against %u\n", at_once.lines, by_worker.lines);
    return 1;
  }
  std::printf("  %u lines; best of 5 each, taken in turn\n", at_once.lines);
  std::printf("  at once:           %.3f s\n", at_once.whole);
  std::printf("  by the worker:     %.3f s (%.2f of at once)\n", by_worker.whole,
              by_worker.whole / at_once.whole);
  std::printf("  of it, the main thread adding chunks: %.3f s (%.2f of at once)\n", by_worker.main,
              by_worker.main / at_once.whole);
  return 0;
}
