// The view's layout engine on a large document: building the rows, re-wrapping
// everything at the window edge (a resize) and at N letters, rows broken
// between words beside rows broken at any unit (in the same run, in turns,
// on this text and on a Japanese one), how that grows with the number of
// lines and with their length, the memory of the wrap records, and
// converting positions and scrolling at the end of the text.
//
//   view_bench [MEGABYTES]   (default 100: about 2 million lines of C-like text)
//
// Memory is the working set the view adds; "view" is all of it over the
// document alone, per byte of text (the goal: at most 0.6).
//
// Widths come from a fixed table (8 px for ASCII, 16 for the rest), filled
// once and then looked up, as a font's cached table is; the window is a
// surface that does nothing.
#include "bench/bench_clock.h"
#include "bench/bench_support.h"
#include "base/app.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/view/view_impl.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using scrivel::DPos;
using scrivel::doc::Document;
using scrivel::view::ViewImpl;
using scrivel::view::VPos;

size_t working_set() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.WorkingSetSize;
}

class TableMeasurer : public scrivel::view::UnitMeasurer {
 public:
  void measure_units(wchar_t first, wchar_t last, int* widths, uint8_t* slots) override {
    for (unsigned u = first; u <= static_cast<unsigned>(last); ++u) {
      *widths++ = u < 0x80 ? 8 : 16;
      *slots++ = 0;
    }
  }
  scrivel::view::Glyph measure_pair(uint32_t) override { return {16, 0}; }
};

class TableMetrics : public scrivel::view::TextMetrics {
 public:
  TableMetrics() : TextMetrics(measurer_) { measure_basics(4, 16); }

 private:
  TableMeasurer measurer_;
};

class TableFactory : public scrivel::view::PainterFactory {
 public:
  std::unique_ptr<scrivel::view::TextMetrics> make_painter(const scrivel::VConfig&) override {
    return std::make_unique<TableMetrics>();
  }
};

// Hands the document's events to the view, as the view window does.
class Listener final : public scrivel::doc::DocEvHandler {
 public:
  explicit Listener(ViewImpl& view) : view_(view) {}
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                      bool normal) override {
    view_.on_text_update(s, e, e2, reparsed, normal);
  }
  void on_busy_end() override { view_.on_busy_end(); }

 private:
  ViewImpl& view_;
};

class NoSurface : public scrivel::view::ViewSurface {
 public:
  void invalidate(const RECT*) override {}
  void validate(const RECT&) override {}
  void update() override {}
  void set_scroll_info(int, const SCROLLINFO&) override {}
  int track_pos(int) override { return 0; }
  void scroll_content(int, int, const RECT*) override {}
};

// Lines of 0 to 99 letters (49.5 on average, plus LF), indented with tabs
// now and then, or of exactly `length` letters when length is given.
std::string make_text(size_t bytes, unsigned seed, int length = -1) {
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(bytes + 128);
  while (out.size() < bytes) {
    int n = length >= 0 ? length : static_cast<int>(rng() % 100);
    if (length < 0 && rng() % 4 == 0) out += '\t', --n;
    for (int i = 0; i < n; ++i)
      out += static_cast<char>(i % 7 == 6 ? ' ' : 'a' + rng() % 26);
    out += '\n';
  }
  return out;
}

struct Timed {
  double seconds;
  size_t bytes;  // working set added
};

template <class F>
Timed timed(F&& f) {
  size_t before = working_set();
  double t0 = now_seconds();
  f();
  return {now_seconds() - t0, working_set() - before};
}

// Lines of 0 to 99 characters of Japanese prose (kana and ideographs, a
// comma, full stop or bracket every few), in UTF-8.
std::string make_japanese_text(size_t bytes, unsigned seed) {
  static const char* const kWords[] = {"ねこ", "いぬ", "本日", "は",         "の", "を",
                                       "吾輩", "ある", "です", "ウィンドウ", "ッ", "ー"};
  static const char* const kMarks[] = {"、", "。", "「", "」", "（", "）"};
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(bytes + 128);
  while (out.size() < bytes) {
    const size_t line_end = out.size() + 3 * (rng() % 100);  // 3 bytes a character
    while (out.size() < line_end)
      out += rng() % 4 == 0 ? kMarks[rng() % 6] : kWords[rng() % 12];
    out += '\n';
  }
  return out;
}

// One re-wrap of everything at wrap_type, from no wrapping.
double rewrap_once(ViewImpl& view, int wrap_type) {
  view.canvas().on_config_change(scrivel::view::kNoWrap, false);
  view.relayout();
  double t0 = now_seconds();
  view.canvas().on_config_change(wrap_type, false);
  view.relayout();
  return now_seconds() - t0;
}

// Best of three: re-wrapping everything at wrap_type in a view of width px.
double best_rewrap(ViewImpl& view, int wrap_type) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i)
    best = std::min(best, rewrap_once(view, wrap_type));
  return best;
}

// Re-wrapping everything at wrap_type with rows broken at any unit and
// between words, in turns (any, words, any, words ...) so that both see the
// same machine load; the median and the best of seven of each, and the ratio
// of the medians. The view is left breaking at any unit.
void compare_word_breaking(ViewImpl& view, int wrap_type, const char* what) {
  constexpr int kRounds = 7;
  std::vector<double> any, words;
  for (int i = 0; i < kRounds; ++i) {
    view.set_break_words(false);
    any.push_back(rewrap_once(view, wrap_type));
    view.set_break_words(true);
    words.push_back(rewrap_once(view, wrap_type));
  }
  const uint32_t word_rows = view.row_count();
  view.set_break_words(false);
  view.relayout();
  std::sort(any.begin(), any.end());
  std::sort(words.begin(), words.end());
  std::printf(
      "%-28s at any unit %.3f s (best %.3f), between words %.3f s (best %.3f), %u rows against "
      "%u; medians of %d in turns, ratio %.2f\n",
      what, any[kRounds / 2], any[0], words[kRounds / 2], words[0], word_rows, view.row_count(),
      kRounds, words[kRounds / 2] / any[kRounds / 2]);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  const std::wstring name = temp_path(L"lumora-view-bench.txt");
  TableFactory factory;
  NoSurface surface;
  const scrivel::VConfig config = scrivel::VConfig::built_in(96);

  size_t bytes;
  uint32_t lines;
  {
    Document doc;
    {
      std::string text = make_text(static_cast<size_t>(megabytes * 1048576), 20261222u);
      bytes = text.size();
      if (!load(doc, text, name)) {
        std::printf("cannot load the text\n");
        return 1;
      }
    }
    lines = doc.line_count();
    const double mb = static_cast<double>(bytes) / 1048576.0;
    const double mlines = lines / 1e6;
    std::printf("view benchmark: %.1f MB, %u lines (%.1f bytes per line)\n", mb, lines,
                static_cast<double>(bytes) / lines);

    ViewImpl* view = nullptr;
    const size_t without_view = working_set();
    // Everything the view holds now, per byte of text, over the document alone.
    auto view_total = [&] {
      size_t now = working_set();
      return static_cast<double>(now > without_view ? now - without_view : 0) / bytes;
    };
    Timed built =
        timed([&] { view = new ViewImpl(doc.impl(), factory, config, surface, 1024, 768); });
    std::printf("rows built, no wrapping      %.3f s (%.3f s per million lines)\n", built.seconds,
                built.seconds / mlines);
    std::printf(
        "memory, no wrapping          %.2f bytes per line, %.3f bytes per byte (pool %.1f MB, "
        "pointers %.1f MB)\n",
        static_cast<double>(built.bytes) / lines, static_cast<double>(built.bytes) / bytes,
        view->wraps().pool_bytes() / 1048576.0, view->wraps().pointer_capacity() * 4 / 1048576.0);

    Timed edge = timed([&] {
      view->canvas().on_config_change(scrivel::view::kWrapAtEdge, false);
      view->relayout();
    });
    std::printf(
        "wrap at the edge (1021 px)   %.3f s, %u rows; memory +%.3f bytes per byte, view %.3f\n",
        edge.seconds, view->row_count(), static_cast<double>(edge.bytes) / bytes, view_total());
    double resize = 1e9;
    for (int width : {800, 1024, 800}) {
      double t0 = now_seconds();
      view->on_resized(view->canvas().on_view_resize(width, 768));
      resize = std::min(resize, now_seconds() - t0);
    }
    std::printf("resize, re-wrap at the edge  %.3f s (%.3f s per million lines), %u rows\n", resize,
                resize / mlines, view->row_count());

    for (int letters : {80, 20}) {
      size_t before = working_set();
      double s = best_rewrap(*view, letters);
      size_t after = working_set();
      std::printf(
          "wrap at %2d letters          %.3f s (%.3f s per million lines), %u rows; memory +%.3f "
          "bytes per byte, view %.3f\n",
          letters, s, s / mlines, view->row_count(),
          static_cast<double>(after > before ? after - before : 0) / bytes, view_total());
    }

    compare_word_breaking(*view, scrivel::view::kWrapAtEdge, "words, at the edge");
    compare_word_breaking(*view, 20, "words, at 20 letters");

    // At the end of the text, wrapped at 20 letters (every line has rows of
    // its own): converting and scrolling use the end and the top as bases.
    view->canvas().on_config_change(20, false);
    view->relayout();
    const int calls = 1000;
    double t0 = now_seconds();
    VPos v;
    for (int i = 0; i < calls; ++i) {
      DPos end(0xFFFFFFFF, 0xFFFFFFFF);
      view->to_vpos(end, v);
    }
    double to_end = (now_seconds() - t0) / calls;
    t0 = now_seconds();
    view->on_vscroll(SB_BOTTOM);
    double bottom = now_seconds() - t0;
    t0 = now_seconds();
    VPos back;
    for (int i = 0; i < calls; ++i)
      view->point_to_vpos(v.x, 0, back, false);
    double to_point = (now_seconds() - t0) / calls;
    t0 = now_seconds();
    uint32_t walked = view->row_of_line(lines / 2);  // the longest walk there is
    double middle = now_seconds() - t0;
    std::printf(
        "end of the text: to_vpos %.2f us, point_to_vpos %.2f us (row %u of %u, %s), "
        "scroll to the last line %.2f ms; a walk to the middle line takes %.2f ms (row %u)\n",
        to_end * 1e6, to_point * 1e6, back.view_row, view->row_count(),
        back.view_row == v.view_row ? "same row" : "ROW DIFFERS", bottom * 1e3, middle * 1e3,
        walked);
    delete view;

    // A view that wraps at 20 letters from the start: its memory without
    // the free slots that switching modes leaves in the pools for reuse.
    size_t before = working_set();
    view = new ViewImpl(doc.impl(), factory, config, surface, 1024, 768);
    view->canvas().on_config_change(20, false);
    view->relayout();
    size_t after = working_set();
    std::printf("memory, a new view at 20 letters: %.2f bytes per line, %.3f bytes per byte\n",
                static_cast<double>(after > before ? after - before : 0) / lines,
                static_cast<double>(after > before ? after - before : 0) / bytes);
    delete view;
  }

  // Japanese prose, a quarter of the size: the marks that bind to their
  // neighbours are looked up in tables, where a Latin text mostly finds
  // spaces.
  {
    Document doc;
    if (!load(doc, make_japanese_text(static_cast<size_t>(megabytes * 1048576 / 4), 5u), name))
      return 1;
    ViewImpl view(doc.impl(), factory, config, surface, 1024, 768);
    std::printf("Japanese text: %u lines\n", doc.line_count());
    compare_word_breaking(view, scrivel::view::kWrapAtEdge, "Japanese, at the edge");
    compare_word_breaking(view, 20, "Japanese, at 20 letters");
  }

  // A macro of 100,000 replacements with the window-free view attached and
  // on the document alone: what the view's bookkeeping costs per change.
  {
    std::string text = make_text(static_cast<size_t>(megabytes * 1048576), 99u);
    auto macro_on = [&](Document& doc) {
      const uint32_t replacements = 100000;
      auto all = std::make_unique<scrivel::doc::MacroCommand>(replacements);
      uint32_t step = std::max<uint32_t>(1, doc.line_count() / replacements);
      for (uint32_t i = 0, line = 0; i < replacements && line < doc.line_count(); ++i, line += step)
        all->add(std::make_unique<scrivel::doc::Replace>(DPos(0, line), DPos(1, line), L"ZZ", 2));
      double t0 = now_seconds();
      doc.execute(*all);
      double s = now_seconds() - t0;
      all.reset();
      return s;
    };
    double alone = 1e9, attached = 1e9;
    for (int round = 0; round < 3; ++round) {
      {
        Document doc;
        if (!load(doc, text, name)) return 1;
        alone = std::min(alone, macro_on(doc));
      }
      Document doc;
      if (!load(doc, text, name)) return 1;
      ViewImpl view(doc.impl(), factory, config, surface, 1024, 768);
      view.canvas().on_config_change(scrivel::view::kWrapAtEdge, false);
      view.relayout();
      Listener listener(view);
      doc.add_handler(&listener);
      attached = std::min(attached, macro_on(doc));
      doc.del_handler(&listener);
    }
    std::printf(
        "macro of 100000 replacements (best of 3): %.3f s with the view, %.3f s alone, "
        "ratio %.2f\n",
        attached, alone, attached / alone);
  }

  // Growth: with the number of lines (same line length), and with the line
  // length (same bytes), re-wrapping everything at 20 letters.
  const size_t series_bytes = static_cast<size_t>(megabytes * 1048576 / 4);
  std::printf("growth with lines (lines of 49 letters, wrap at 20 letters):\n");
  for (size_t part : {series_bytes / 4, series_bytes / 2, series_bytes}) {
    Document doc;
    if (!load(doc, make_text(part, 7u, 49), name)) return 1;
    ViewImpl view(doc.impl(), factory, config, surface, 1024, 768);
    double s = best_rewrap(view, 20);
    std::printf("  %8u lines  %.3f s  %.3f s per million lines\n", doc.line_count(), s,
                s / (doc.line_count() / 1e6));
  }
  std::printf("growth with line length (%.0f MB each, wrap at 20 letters):\n",
              series_bytes / 1048576.0);
  for (int length : {49, 499, 4999, 49999}) {
    Document doc;
    if (!load(doc, make_text(series_bytes, 8u, length), name)) return 1;
    ViewImpl view(doc.impl(), factory, config, surface, 1024, 768);
    double s = best_rewrap(view, 20);
    std::printf("  lines of %5d letters  %8u lines  %.3f s  %.3f s per MB\n", length,
                doc.line_count(), s, s / (series_bytes / 1048576.0));
  }
  DeleteFileW(name.c_str());
  return 0;
}
