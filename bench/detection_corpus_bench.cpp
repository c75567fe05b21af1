// How many samples of the manual-page corpus (make_manual_corpus.py)
// automatic detection opens right, per language and encoding:
//
//   detection_corpus_bench CORPUS [tune|check|all] [misses]
//
// For each language and encoding, right/total under the ANSI code pages
// 1252 and 932 with the second opinion off and on, and uchardet's own name
// alone (taken through the table of uchardet_guess.h). "tune" and "check"
// take the half of the corpus the rule was tuned on or the half held out;
// "misses" adds a line for every sample that detection opens wrong with
// the second opinion on. The legacy samples are counted by length too. Then the time detection
// takes per sample, off and on (the samples are 60 to 400 bytes; detection_bench times whole
// files).
#include "bench/bench_clock.h"
#include "base/app.h"
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "base/text/charset_list.h"
#include "base/text/uchardet_guess.h"
#include "tests/base/text/textfile/manual_corpus.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using lumora_test::opens_right;
using Sample = lumora_test::CorpusSample;

int choose(const Sample& s, bool on, int ansi) {
  zevo::DetectionOptions options;
  options.second_opinion = on;
  options.ansi_code_page = ansi;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(s.bytes.data());
  const zevo::ByteStats stats = zevo::scan_bytes(p, s.bytes.size());
  return zevo::choose_charset(zevo::kCsAuto, p, s.bytes.size(), stats, options).charset;
}

int uchardet_alone(const Sample& s) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(s.bytes.data());
  char name[64];
  zevo::uchardet_name(p, s.bytes.size(), name, sizeof name);
  return zevo::charset_of_uchardet_name(name, p, s.bytes.size(), zevo::platform_has_code_page);
}

// The columns: off 1252, off 932, on 1252, on 932, uchardet alone.
constexpr int kColumns = 5;
struct Row {
  int total = 0;
  int right[kColumns] = {};
};

void add(Row* row, const int (&chosen)[kColumns], const Sample& s) {
  ++row->total;
  for (int c = 0; c < kColumns; ++c)
    if (opens_right(chosen[c], s)) ++row->right[c];
}

void print_row(const char* what, const Row& row) {
  std::printf("%-32s %4d", what, row.total);
  for (int c = 0; c < kColumns; ++c)
    std::printf("  %4d %3d%%", row.right[c], row.total ? row.right[c] * 100 / row.total : 0);
  std::printf("\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  if (argc < 2) {
    std::printf("usage: detection_corpus_bench CORPUS [tune|check|all] [misses]\n");
    return 2;
  }
  std::string half = "all";
  if (argc > 2) half = std::string(argv[2], argv[2] + std::wcslen(argv[2]));
  const bool misses = argc > 3 && std::wcscmp(argv[3], L"misses") == 0;
  const std::vector<Sample> samples = lumora_test::read_manual_corpus(argv[1], half);
  if (samples.empty()) {
    std::printf("no samples in %ls\n", argv[1]);
    return 1;
  }
  std::map<std::string, Row> rows;
  Row legacy, utf8;
  Row lengths[3];  // legacy samples of 60-99, 100-199 and 200-400 bytes
  for (const Sample& s : samples) {
    const int chosen[kColumns] = {choose(s, false, 1252), choose(s, false, 932),
                                  choose(s, true, 1252), choose(s, true, 932), uchardet_alone(s)};
    add(&rows[s.language + " " + s.encoding], chosen, s);
    add(s.expected == zevo::kCsUtf8 ? &utf8 : &legacy, chosen, s);
    if (s.expected != zevo::kCsUtf8)
      add(&lengths[s.bytes.size() < 100 ? 0 : s.bytes.size() < 200 ? 1 : 2], chosen, s);
    if (misses && (!opens_right(chosen[2], s) || !opens_right(chosen[3], s))) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(s.bytes.data());
      char nkf[256], uchardet[64];
      if (!zevo::nkf_guess(p, s.bytes.size(), nkf)) nkf[0] = '\0';
      zevo::uchardet_name(p, s.bytes.size(), uchardet, sizeof uchardet);
      std::printf(
          "miss %-30s %3u bytes  expected %6d  on:1252 %6d  on:932 %6d  nkf %-9s  "
          "uchardet %s\n",
          s.name.c_str(), static_cast<unsigned>(s.bytes.size()), s.expected, chosen[2], chosen[3],
          nkf, uchardet);
    }
  }
  std::printf("%-32s %4s  %9s  %9s  %9s  %9s  %9s\n", half.c_str(), "n", "off:1252", "off:932",
              "on:1252", "on:932", "uchardet");
  for (const auto& row : rows)
    print_row(row.first.c_str(), row.second);
  print_row("all legacy", legacy);
  print_row("all UTF-8", utf8);
  print_row("legacy, 60-99 bytes", lengths[0]);
  print_row("legacy, 100-199 bytes", lengths[1]);
  print_row("legacy, 200-400 bytes", lengths[2]);

  // The time of detection alone, per sample, best of a few rounds.
  for (bool on : {false, true}) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
      const double t0 = now_seconds();
      for (const Sample& s : samples)
        choose(s, on, 1252);
      const double t = now_seconds() - t0;
      if (t < best) best = t;
    }
    std::printf("detection %s: %.1f us per sample\n", on ? "on " : "off",
                best * 1e6 / static_cast<double>(samples.size()));
  }
  std::fflush(stdout);
  zevo::destroy_process_services();
  return 0;
}
