// The document's load and save path on a large file of C source, with the C
// keyword file installed so the lexer colours every line, and a
// replace-all-sized macro with its undo.
//
//   document_bench [MEGABYTES [FILE]]   (default 100 MB; FILE keeps the
//                                       generated UTF-8 source for other tools)
//
// Prints MB/s for loading (TextFileR + Document::open_file) and saving
// (Document::save_file), the load in parts beside the same load on one
// thread, the block-comment states of every line alone
// (what the load's colouring costs), the save with and without the check of what it
// would lose (Document::save_checked against save_file), the peak working set per byte of
// text and what reading every line's colours adds to it, and the time of 1,000,000 Replace commands
// in one MacroCommand and of its undo, beside the same places as one ReplaceAllRecord (with the
// bytes it holds). Last, the load with and without the reader's byte checks (whether every byte is
// a valid character), side by side.
#include "bench/bench_clock.h"
#include "bench/bench_file.h"
#include "base/app.h"
#include "base/text/text_file_r.h"
#include "base/file_w.h"
#include "base/text/charset_id.h"
#include "base/text/line_end.h"
#include "base/text/encoder.h"
#include "base/text/text_file_w.h"
#include "base/text/unwritable.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/doc/replace_all_record.h"
#include "base/gapbuf.h"
#include "editor/doc/keyword_set.h"
#include "editor/doc/lexer.h"
#include "editor/doc/line.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using scrivel::DPos;
using scrivel::doc::Document;

size_t peak_working_set() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.PeakWorkingSetSize;
}

size_t working_set() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return counters.WorkingSetSize;
}

const wchar_t kCKeywords[] =
    L"1111\r\n/*\r\n*/\r\n//\r\n"
    L"auto\r\nbreak\r\ncase\r\nchar\r\nconst\r\ncontinue\r\ndefault\r\ndo\r\ndouble\r\n"
    L"else\r\nenum\r\nextern\r\nfloat\r\nfor\r\ngoto\r\nif\r\nint\r\nlong\r\nregister\r\n"
    L"return\r\nshort\r\nsigned\r\nsizeof\r\nstatic\r\nstruct\r\nswitch\r\ntypedef\r\n"
    L"union\r\nunsigned\r\nvoid\r\nvolatile\r\nwhile\r\n";

// Realistic C source: functions with indented statements, comments, strings,
// blank lines and the odd long line.
std::string make_source(size_t bytes, unsigned seed) {
  std::mt19937 rng(seed);
  static const char* const names[] = {"count", "buffer", "length", "index", "node",   "result",
                                      "value", "offset", "state",  "table", "cursor", "limit"};
  static const char* const types[] = {"int",    "unsigned long", "char *", "const struct node *",
                                      "double", "size_t"};
  auto name = [&] { return std::string(names[rng() % 12]); };
  std::string out;
  out.reserve(bytes + 4096);
  int function = 0;
  while (out.size() < bytes) {
    out += "/* " + name() + " handling, part " + std::to_string(function) + " */\n";
    out += "static " + std::string(types[rng() % 6]) + " " + name() + "_" +
           std::to_string(function++) + "(" + types[rng() % 6] + " " + name() + ")\n{\n";
    int statements = 5 + rng() % 25;
    for (int i = 0; i < statements; ++i) {
      std::string indent(4 * (1 + rng() % 3), ' ');
      switch (rng() % 8) {
        case 0:
          out += indent + "if (" + name() + " > " + std::to_string(rng() % 1000) + ") {\n";
          out += indent + "    " + name() + " = " + name() + "[" + name() + "++];\n";
          out += indent + "}\n";
          break;
        case 1:
          out += indent + "// " + name() + " must stay below the " + name() + " limit\n";
          break;
        case 2:
          out +=
              indent + "printf(\"%d: " + name() + " is %s\\n\", " + name() + ", " + name() + ");\n";
          break;
        case 3:
          out += "\n";
          break;
        case 4:
          out += indent + "for (int i = 0; i < " + name() + "; i++) " + name() + " += i * " +
                 std::to_string(rng() % 100) + ";\n";
          break;
        case 5:
          out += indent + "while (" + name() + "--) { " + name() + " ^= " + name() + "; }\n";
          break;
        case 6: {
          std::string longer = indent + "return " + name();
          int terms = 10 + rng() % 30;
          for (int t = 0; t < terms; ++t)
            longer += " + " + name() + "[" + std::to_string(t) + "]";
          out += longer + ";\n";
          break;
        }
        default:
          out += indent + types[rng() % 6] + " " + name() + " = " + std::to_string(rng()) + ";\n";
          break;
      }
    }
    out += "}\n\n";
  }
  return out;
}

// Reading the file to its end through TextFileR alone, and loading it into a
// document, with the reader's byte checks on or skipped: seconds, the best
// of `runs`, the two forms taken in turn so that both meet the same machine.
struct CheckTimes {
  double decode_checked = 1e9, decode_skipped = 1e9;
  double load_checked = 1e9, load_skipped = 1e9;
};

double decode_seconds(const std::wstring& name, zevo::TextFileR::ByteChecks checks) {
  const double t0 = now_seconds();
  zevo::TextFileR reader(zevo::kCsUtf8, zevo::DetectionOptions(), checks);
  if (!reader.open(name.c_str())) return 1e9;
  wchar_t piece[1024];
  while (reader.state() != zevo::kEOF)
    reader.read_line(piece, 1024);
  return now_seconds() - t0;
}

double load_seconds(const std::wstring& name, zevo::TextFileR::ByteChecks checks) {
  Document doc;
  doc.set_keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
  const double t0 = now_seconds();
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8, zevo::DetectionOptions(), checks);
  if (!reader->open(name.c_str()) || !doc.open_file(std::move(reader)).text_in) return 1e9;
  return now_seconds() - t0;
}

CheckTimes time_checks(const std::wstring& name, int runs) {
  CheckTimes t;
  auto best = [](double& slot, double s) { slot = s < slot ? s : slot; };
  for (int run = 0; run < runs; ++run) {
    best(t.decode_checked, decode_seconds(name, zevo::TextFileR::kCheckBytes));
    best(t.decode_skipped, decode_seconds(name, zevo::TextFileR::kSkipForMeasuring));
  }
  for (int run = 0; run < runs; ++run) {
    best(t.load_checked, load_seconds(name, zevo::TextFileR::kCheckBytes));
    best(t.load_skipped, load_seconds(name, zevo::TextFileR::kSkipForMeasuring));
  }
  return t;
}

bool write_bytes(const std::wstring& name, const std::string& bytes) {
  HANDLE f = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  return ok && written == bytes.size();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  std::wstring source_name = argc > 2 ? argv[2] : temp_path(L"lumora-doc-bench.c");
  std::wstring saved_name = temp_path(L"lumora-doc-bench-saved.c");

  const std::string source = make_source(static_cast<size_t>(megabytes * 1024 * 1024), 20261222u);
  if (!write_bytes(source_name, source)) {
    std::printf("cannot write the source file\n");
    return 1;
  }
  const double mb = static_cast<double>(source.size()) / (1024.0 * 1024.0);
  std::printf("document benchmark: %.1f MB of C source (UTF-8), C keywords\n", mb);
  int status = 0;

  // The parts of loading and saving, each on its own.
  double t0 = now_seconds();
  {
    zevo::TextFileR reader(zevo::kCsUtf8);
    if (!reader.open(source_name.c_str())) return 1;
    wchar_t piece[1024];
    size_t units = 0;
    while (reader.state() != zevo::kEOF)
      units += reader.read_line(piece, 1024);
    if (units == 0) return 1;
  }
  const double decode_seconds = now_seconds() - t0;

  // Decoding and making the line records, without colouring them.
  t0 = now_seconds();
  double records_made;
  double freeing;  // when the records start to go
  double states = 1e9;
  {
    zevo::TextFileR reader(zevo::kCsUtf8);
    if (!reader.open(source_name.c_str())) return 1;
    zevo::gapbufobj<scrivel::doc::Line> lines(40);
    std::vector<wchar_t> line;
    wchar_t piece[1024];
    while (reader.state() != zevo::kEOF) {
      size_t n = reader.read_line(piece, 1024);
      if (reader.state() == zevo::kEOB || !line.empty()) {
        line.insert(line.end(), piece, piece + n);
        if (reader.state() == zevo::kEOB) continue;
      }
      const wchar_t* units = line.empty() ? piece : line.data();
      const uint32_t length = static_cast<uint32_t>(line.empty() ? n : line.size());
      lines.insert_at(lines.size(), scrivel::doc::Line::create(units, length, 0));
      line.clear();
    }
    records_made = now_seconds();
    // The block-comment states alone, as the load finds them for every line
    // with the C keywords: the best of 5 passes over the same records.
    const scrivel::doc::KeywordSet keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
    for (int run = 0; run < 5; ++run) {
      const double start = now_seconds();
      scrivel::doc::reparse_states(lines, keywords, 0, lines.size() - 1);
      states = std::min(states, now_seconds() - start);
    }
    std::printf("block-comment states of every line with the C keywords %.3f s (best of 5)\n",
                states);
    freeing = now_seconds();
  }
  const double records_seconds = records_made - t0;
  std::printf("line records of the whole file freed in %.2f s\n", now_seconds() - freeing);

  {
    Document doc;
    doc.set_keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
    size_t before = working_set();

    t0 = now_seconds();
    auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8);
    if (!reader->open(source_name.c_str())) return 1;
    if (!doc.open_file(std::move(reader)).text_in) return 1;
    double load_seconds = now_seconds() - t0;
    size_t peak = peak_working_set();
    std::printf("load   %8.1f MB/s  (%.2f s, %u lines)\n", mb / load_seconds, load_seconds,
                doc.line_count());
    std::printf(
        "memory peak working set %.2f bytes per byte of text (%.0f MB over %.0f MB before)\n",
        static_cast<double>(peak - before) / static_cast<double>(source.size()),
        static_cast<double>(peak - before) / 1048576.0, static_cast<double>(before) / 1048576.0);
    // The attribute bytes are made for the lines that are read: every line
    // read, as by a scroll through the whole file, then given back by a new
    // keyword set, which the rest of the bench starts from.
    {
      const size_t loaded = working_set();
      t0 = now_seconds();
      for (uint32_t i = 0; i < doc.line_count(); ++i)
        doc.line_attrs(i);
      const double read_seconds = now_seconds() - t0;
      const size_t read = working_set();
      doc.set_keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
      std::printf(
          "memory every line's colours read: %.2f bytes per byte more (in %.2f s), "
          "%.2f given back by a new keyword set\n",
          (static_cast<double>(read) - static_cast<double>(loaded)) /
              static_cast<double>(source.size()),
          read_seconds,
          (static_cast<double>(read) - static_cast<double>(working_set())) /
              static_cast<double>(source.size()));
    }

    // Encoding alone: the encoder writes into a file of its own that is
    // never written out.
    t0 = now_seconds();
    {
      zevo::FileW sink;
      const std::unique_ptr<zevo::TextFileWPimpl> encoder = zevo::make_encoder(zevo::kCsUtf8, sink);
      for (uint32_t i = 0; i < doc.line_count(); ++i) {
        encoder->write(doc.line_text(i), doc.line_length(i));
        encoder->write_line_end(L"\n", 1);
      }
    }
    const double encode_seconds = now_seconds() - t0;

    t0 = now_seconds();
    zevo::TextFileW writer(zevo::kCsUtf8, zevo::kLineEndLf);
    bool saved = writer.open(saved_name.c_str()) && doc.save_file(writer);
    double save_seconds = now_seconds() - t0;
    std::printf("save   %8.1f MB/s  (%.2f s)%s\n", mb / save_seconds, save_seconds,
                saved ? "" : "  FAILED");
    // Each part on one thread, some as the difference of two runs; noise can
    // make one negative. (The load makes the records and their states in
    // parts on several threads.)
    auto part = [](double s) { return s > 0 ? s : 0.0; };
    std::printf(
        "split  on one thread: mapping and decoding %.2f s, line records %.2f s, "
        "block-comment states %.2f s, encoding %.2f s, writing %.2f s\n",
        decode_seconds, part(records_seconds - decode_seconds), states, encode_seconds,
        part(save_seconds - encode_seconds));
    if (!saved) status = 1;

    // The same load on one thread: into a document that holds a line
    // already, which the load's parts never go into (they are for an empty
    // document), so the one unit more costs nothing that shows.
    {
      Document one;
      one.set_keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
      if (!one.execute(scrivel::doc::Insert(DPos(0, 0), L"x", 1))) return 1;
      const double start = now_seconds();
      auto one_reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8);
      if (!one_reader->open(source_name.c_str()) || !one.open_file(std::move(one_reader)).text_in)
        return 1;
      const double one_seconds = now_seconds() - start;
      std::printf("load   in parts %.2f s, on one thread %.2f s: ratio %.2f\n", load_seconds,
                  one_seconds, load_seconds / one_seconds);
    }

    // The save that checks each line for characters it would lose
    // (Document::save_checked, which checks a text this long on a thread
    // beside the write) beside the plain save (Document::save_file): fifteen
    // of each, in turn, which goes first changing every run; the median and
    // the best of each, as the difference is a few per cent of a run that
    // the disk makes noisy. Then the check alone over the whole text
    // (Document::find_unwritable), which is what a check before the save
    // would add.
    {
      auto plain_save = [&]() {
        zevo::TextFileW w(zevo::kCsUtf8, zevo::kLineEndLf);
        if (!w.open(saved_name.c_str()) || !doc.save_file(w)) status = 1;
      };
      uint64_t lost = 0;
      auto checked_save = [&]() {
        zevo::TextFileW w(zevo::kCsUtf8, zevo::kLineEndLf);
        zevo::UnwritableReport report;
        if (doc.save_checked(w, saved_name.c_str(), &report) != scrivel::doc::SaveResult::kSaved)
          status = 1;
        lost = report.count;
      };
      auto timed = [&](const auto& work) {
        const double start = now_seconds();
        work();
        return now_seconds() - start;
      };
      std::vector<double> without, with;
      for (int run = 0; run < 15; ++run) {
        if (run % 2 == 0) {
          without.push_back(timed(plain_save));
          with.push_back(timed(checked_save));
        } else {
          with.push_back(timed(checked_save));
          without.push_back(timed(plain_save));
        }
      }
      std::sort(without.begin(), without.end());
      std::sort(with.begin(), with.end());
      double check_alone = 1e9;
      for (int run = 0; run < 5; ++run)
        check_alone = std::min(check_alone, timed([&]() {
                                 if (doc.find_unwritable(zevo::kCsUtf8).count != 0) status = 1;
                               }));
      const double median_without = without[without.size() / 2];
      const double median_with = with[with.size() / 2];
      std::printf(
          "save   without the check %.3f s, with it %.3f s (medians of 15, %llu lost): ratio %.3f; "
          "best %.3f s and %.3f s: ratio %.3f; the check alone %.3f s\n",
          median_without, median_with, static_cast<unsigned long long>(lost),
          median_with / median_without, without[0], with[0], with[0] / without[0], check_alone);
    }

    // 1,000,000 replacements of the first unit of a line, as replace-all
    // makes them: one Replace command each in one macro, then the one record
    // of them all (with the bytes it and its inverse hold); each with its
    // undo.
    const uint32_t replacements = 1000000;
    scrivel::doc::MacroCommand macro(replacements);
    std::unique_ptr<scrivel::doc::ReplaceAllRecord> record =
        scrivel::doc::ReplaceAllRecord::with_shared_text(L"#", 1);
    uint32_t made = 0;
    for (uint32_t i = 0; i < doc.line_count() && made < replacements; ++i) {
      if (doc.line_length(i) == 0) continue;
      macro.add(std::make_unique<scrivel::doc::Replace>(DPos(0, i), DPos(1, i), L"#", 1));
      if (!record->add(DPos(0, i), DPos(1, i))) status = 1;
      ++made;
    }
    t0 = now_seconds();
    doc.execute(macro);
    double replace_seconds = now_seconds() - t0;
    t0 = now_seconds();
    doc.undo();
    double undo_seconds = now_seconds() - t0;
    std::printf("replace-all of %u Replace commands %.2f s, its undo %.2f s\n", made,
                replace_seconds, undo_seconds);
    t0 = now_seconds();
    std::unique_ptr<scrivel::doc::Command> inverse = record->perform(doc);
    replace_seconds = now_seconds() - t0;
    const auto* held = dynamic_cast<const scrivel::doc::ReplaceAllRecord*>(inverse.get());
    if (!held) return 1;
    t0 = now_seconds();
    if (!inverse->perform(doc)) status = 1;
    undo_seconds = now_seconds() - t0;
    std::printf(
        "replace-all as one record of %u places %.2f s, its undo %.2f s; the record holds %.2f "
        "bytes a place, its inverse %.2f\n",
        record->size(), replace_seconds, undo_seconds,
        static_cast<double>(record->bytes_held()) / record->size(),
        static_cast<double>(held->bytes_held()) / record->size());
  }
  {
    // Files of one line (a minified script, a log without breaks): loading
    // and saving must take the same time per megabyte at every size.
    std::mt19937 rng(7);
    static const char* const kTokens[] = {"if(a[i]>0)", "{b=c+1;}", "/*x*/", " ",
                                          "\"s\"",      "return",   ";",     "0x1F"};
    std::string one_line;
    const std::wstring one_name = temp_path(L"lumora-doc-bench-one-line.txt");
    const std::wstring one_saved = temp_path(L"lumora-doc-bench-one-line-saved.txt");
    // The test run's small size takes small files.
    const std::vector<unsigned> sizes =
        megabytes >= 30 ? std::vector<unsigned>{1, 4, 16, 30} : std::vector<unsigned>{1, 2};
    for (unsigned mb : sizes) {
      while (one_line.size() < (static_cast<size_t>(mb) << 20))
        one_line += kTokens[rng() % 8];
      one_line.resize(static_cast<size_t>(mb) << 20);
      if (!write_bytes(one_name, one_line)) return 1;
      // The best of three: a run of a few hundredths of a second is at the
      // mercy of the machine.
      double t = 1e9;
      for (int run = 0; run < 3; ++run) {
        Document doc;
        doc.set_keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
        t0 = now_seconds();
        auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8);
        if (!reader->open(one_name.c_str()) || !doc.open_file(std::move(reader)).text_in) return 1;
        zevo::TextFileW writer(zevo::kCsUtf8, zevo::kLineEndLf);
        if (!writer.open(one_saved.c_str()) || !doc.save_file(writer)) return 1;
        const double run_seconds = now_seconds() - t0;
        if (run_seconds < t) t = run_seconds;
      }
      std::printf("one line of %2u MB: load and save %.3f s (best of 3), %.4f s per MB\n", mb, t,
                  t / mb);
    }
    DeleteFileW(one_name.c_str());
    DeleteFileW(one_saved.c_str());
  }
  {
    // Typing at the end of a line of 30 MB (a minified script, a log without
    // breaks): each keystroke copies the line at most once, when it grows,
    // and colours it once.
    Document doc;
    doc.set_keywords(kCKeywords, sizeof(kCKeywords) / sizeof(wchar_t) - 1);
    const unsigned line_mb = megabytes >= 30 ? 30 : 1;
    std::wstring line;
    while (line.size() < (static_cast<size_t>(line_mb) << 20))
      line += L"if(a[i]>0){b=c+1;}/*x*/ ";
    doc.execute(scrivel::doc::Insert(DPos(0, 0), line.data(), static_cast<uint32_t>(line.size())));
    double slowest = 0, total = 0;
    for (int key = 0; key < 10; ++key) {
      t0 = now_seconds();
      doc.execute(scrivel::doc::Insert(DPos(scrivel::kEndOfText, 0), L";", 1));
      const double t = now_seconds() - t0;
      total += t;
      if (t > slowest) slowest = t;
    }
    std::printf("typing at the end of a %u MB line: %.3f s per key on average, %.3f s at most\n",
                line_mb, total / 10, slowest);
  }
  {
    // The byte checks: on the ASCII fast paths they cost nothing; the line
    // ends are counted either way.
    const CheckTimes t = time_checks(source_name, 5);
    std::printf("byte checks (best of 5)  decoding: with %.3f s, without %.3f s, ratio %.3f\n",
                t.decode_checked, t.decode_skipped, t.decode_checked / t.decode_skipped);
    std::printf("byte checks (best of 5)  load:     with %.3f s, without %.3f s, ratio %.3f\n",
                t.load_checked, t.load_skipped, t.load_checked / t.load_skipped);
  }
  DeleteFileW(saved_name.c_str());
  if (argc <= 2) DeleteFileW(source_name.c_str());
  std::fflush(stdout);
  zevo::destroy_process_services();
  return status;
}
