// Automatic detection with and without the second opinion (uchardet).
//
//   detection_bench [MEGABYTES] [SAMPLES]   (default 100 MB)
//
// First, for every sample of the folder SAMPLES (make_detection_samples.py;
// none when not given): nkf's and uchardet's names and the character set the
// chain chooses off and on under the ANSI code pages 1252 and 932, the
// measurements behind the rule of second_opinion.cpp. Then the time of
// TextFileR::open (mapping, detection, the decoder) per file, for a small
// and a large file of Russian text in windows-1251 (text for which uchardet
// is asked), with the second opinion off and on: the best of several opens.
// Detection reads the first 16384 bytes whatever the size.
#include "bench/bench_clock.h"
#include "bench/bench_file.h"
#include "base/app.h"
#include "base/text/charset_detect.h"
#include "base/text/text_file_r.h"
#include "base/text/uchardet_guess.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string read_bytes(const std::wstring& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void print_samples(const std::wstring& dir) {
  std::ifstream manifest((dir + L"\\manifest.txt").c_str());
  std::string line;
  std::printf("%-25s %5s  %-11s %-13s  off:1252  off:932  on:1252   on:932\n", "sample", "bytes",
              "nkf", "uchardet");
  while (std::getline(manifest, line)) {
    const std::string name = line.substr(0, line.find(' '));
    const std::string data =
        read_bytes(dir + L"\\" + std::wstring(name.begin(), name.end()) + L".bin");
    const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data());
    char nkf[256], uchardet[64];
    if (!zevo::nkf_guess(p, data.size(), nkf)) nkf[0] = '\0';
    zevo::uchardet_name(p, data.size(), uchardet, sizeof uchardet);
    std::printf("%-25s %5u  %-11s %-13s", name.c_str(), static_cast<unsigned>(data.size()), nkf,
                uchardet[0] ? uchardet : "(none)");
    const zevo::ByteStats stats = zevo::scan_bytes(p, data.size());
    for (bool on : {false, true}) {
      for (int ansi : {1252, 932}) {
        zevo::DetectionOptions options;
        options.second_opinion = on;
        options.ansi_code_page = ansi;
        const zevo::CharsetChoice choice = zevo::choose_charset(0, p, data.size(), stats, options);
        std::printf(" %6d%s", choice.charset,
                    choice.reason == zevo::kReasonSecondOpinion ? "*" : " ");
      }
    }
    std::printf("\n");
  }
  std::printf("(* uchardet's answer)\n");
}

// A Russian sentence in windows-1251, repeated to the size.
std::string russian_text(size_t bytes) {
  const std::wstring sentence =
      L"Вчера вечером мы долго гуляли по набережной и смотрели, как над рекой зажигаются огни.\r\n";
  char encoded[512];
  const int n = WideCharToMultiByte(1251, 0, sentence.data(), static_cast<int>(sentence.size()),
                                    encoded, sizeof encoded, nullptr, nullptr);
  std::string out;
  out.reserve(bytes + n);
  while (out.size() < bytes)
    out.append(encoded, n);
  out.resize(bytes);
  return out;
}

// The best time of `rounds` opens of the file, in microseconds; the
// character set chosen goes to *charset.
double open_microseconds(const std::wstring& name, bool second_opinion, int rounds, int* charset) {
  zevo::DetectionOptions detection;
  detection.second_opinion = second_opinion;
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const double t0 = now_seconds();
    zevo::TextFileR reader(zevo::kCsAuto, detection);
    if (!reader.open(name.c_str())) return -1;
    const double t = now_seconds() - t0;
    *charset = reader.codepage();
    if (t < best) best = t;
  }
  return best * 1e6;
}

bool time_file(const wchar_t* what, const std::wstring& name, size_t bytes, int rounds) {
  if (!write_file(name, russian_text(bytes))) {
    std::printf("cannot write %ls\n", name.c_str());
    return false;
  }
  int off_charset = 0, on_charset = 0;
  const double off = open_microseconds(name, false, rounds, &off_charset);
  const double on = open_microseconds(name, true, rounds, &on_charset);
  DeleteFileW(name.c_str());
  std::printf(
      "%-8ls %11u bytes   off %9.1f us (charset %d)   on %9.1f us (charset %d)   +%.1f us\n", what,
      static_cast<unsigned>(bytes), off, off_charset, on, on_charset, on - off);
  return off >= 0 && on >= 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  const double megabytes = argc > 1 ? _wtof(argv[1]) : 100.0;
  if (argc > 2) print_samples(argv[2]);
  const std::wstring name = temp_path(L"lumora-detection-bench.txt");
  std::printf("time of TextFileR::open per file, best of the opens, second opinion off and on\n");
  bool ok = time_file(L"small", name, 2000, 50);
  ok = time_file(L"large", name, static_cast<size_t>(megabytes * 1024 * 1024), 5) && ok;
  std::fflush(stdout);
  zevo::destroy_process_services();
  return ok ? 0 : 1;
}
