// Decode and encode throughput of the text-file reader and writer, per main
// encoding, beside one plain MultiByteToWideChar call over the same bytes
// (the platform's own limit).
//
//   codec_bench [MEGABYTES]      (default 64 MB of file per encoding)
//
// For each encoding: a block of realistic lines (mixed lengths, the script's
// own characters mixed with ASCII) is written repeatedly through TextFileW
// until the file reaches the size, then read back through TextFileR with the
// loaders' 1024-unit pattern and checked line by line against the source.
// Then the plain read (no comparison), with and without the reader's byte
// checks, best of 3 each, side by side.
#include "bench/bench_clock.h"
#include "bench/bench_file.h"
#include "base/app.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Encoding {
  const char* name;
  int charset;
  unsigned baseline_code_page;  // 0: a memcpy stands for the conversion
  const wchar_t* alphabet;      // characters beside ASCII
};

const Encoding kEncodings[] = {
    {"UTF-8", 65001, 65001, L"日本語のテキスト漢字ひらがなカタカナΑλφαβητοКириллица"},
    {"UTF-16LE", -6, 0, L"日本語のテキスト漢字ひらがなカタカナΑλφαβητοКириллица"},
    {"Shift_JIS", 932, 932, L"日本語のテキスト漢字ひらがなカタカナ、。「」ｱｲｳｴｵ"},
    {"EUC-JP", -932, 20932, L"日本語のテキスト漢字ひらがなカタカナ、。「」ｱｲｳｴｵ"},
    {"ISO-2022-JP", -933, 50220, L"日本語のテキスト漢字ひらがなカタカナ、。「」"},
    {"Latin-1", 1252, 28591, L"àáâãäåæçèéêëìíîïñòóôõöøùúûüýÿßÀÉÖÜ"},
};

// About a megabyte of source lines: lengths from empty to a few hundred
// units, mostly short as in real text; words of ASCII or of the alphabet.
std::vector<std::wstring> make_block(const wchar_t* alphabet, unsigned seed) {
  std::mt19937 rng(seed);
  const size_t alphabet_size = wcslen(alphabet);
  std::vector<std::wstring> lines;
  size_t units = 0;
  while (units < 512 * 1024) {
    unsigned r = rng() % 100;
    size_t length = r < 10   ? 0
                    : r < 60 ? 20 + rng() % 60
                    : r < 95 ? 80 + rng() % 120
                             : 200 + rng() % 800;
    std::wstring line;
    while (line.size() < length) {
      bool native = rng() % 3 == 0;
      size_t word = 1 + rng() % 8;
      for (size_t i = 0; i < word; ++i)
        line += native ? alphabet[rng() % alphabet_size] : static_cast<wchar_t>(L'a' + rng() % 26);
      line += rng() % 10 == 0 ? L'\t' : L' ';
    }
    units += line.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

uint64_t file_size(const std::wstring& name) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The whole file in memory, for the baseline conversion.
std::string read_all(const std::wstring& name) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  std::string bytes(static_cast<size_t>(file_size(name)), '\0');
  DWORD got = 0;
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
  }
  bytes.resize(got);
  return bytes;
}

// Seconds to read the file to its end, the best of 3, with the byte checks
// on or skipped.
double plain_read_seconds(const std::wstring& name, int charset,
                          zevo::TextFileR::ByteChecks checks) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double t0 = now_seconds();
    zevo::TextFileR reader(charset, zevo::DetectionOptions(), checks);
    if (!reader.open(name.c_str())) return 1e9;
    wchar_t piece[1024];
    while (reader.state() != zevo::kEOF)
      reader.read_line(piece, 1024);
    const double t = now_seconds() - t0;
    if (!reader.exact() && checks == zevo::TextFileR::kCheckBytes) std::printf("(not exact) ");
    if (t < best) best = t;
  }
  return best;
}

bool run(const Encoding& e, const std::wstring& name, uint64_t target_bytes) {
  std::vector<std::wstring> block =
      make_block(e.alphabet, 20261222u + static_cast<unsigned>(e.charset));

  // How many bytes one block makes in this encoding, from a probe file.
  std::wstring probe_name = name + L".probe";
  {
    zevo::TextFileW probe(e.charset, 2);
    if (!probe.open(probe_name.c_str())) return false;
    for (const std::wstring& l : block)
      probe.write_line(l.data(), l.size(), false);
    if (!probe.close()) return false;
  }
  uint64_t per_block = file_size(probe_name);
  DeleteFileW(probe_name.c_str());
  size_t blocks = static_cast<size_t>((target_bytes + per_block - 1) / per_block);

  // Write: the block again and again until the file has the size.
  double t0 = now_seconds();
  zevo::TextFileW writer(e.charset, 2);
  if (!writer.open(name.c_str())) return false;
  for (size_t b = 0; b < blocks; ++b)
    for (const std::wstring& l : block)
      writer.write_line(l.data(), l.size(), false);
  writer.write_line(L"", 0, true);
  if (!writer.close()) return false;
  double write_seconds = now_seconds() - t0;
  uint64_t bytes = file_size(name);

  // Read: every line with the loaders' pattern, checked against the source.
  t0 = now_seconds();
  zevo::TextFileR reader(e.charset);
  if (!reader.open(name.c_str())) return false;
  std::wstring line;
  wchar_t piece[1024];
  size_t line_index = 0, mismatches = 0;
  for (;;) {
    size_t n = reader.read_line(piece, 1024);
    line.append(piece, n);
    if (reader.state() == zevo::kEOB) continue;
    if (reader.state() == zevo::kEOF) break;
    if (line != block[line_index % block.size()]) ++mismatches;
    ++line_index;
    line.clear();
  }
  double read_seconds = now_seconds() - t0;
  bool complete = mismatches == 0 && line_index == blocks * block.size() && line.empty();

  // Baseline: one conversion call over the same bytes.
  std::string all = read_all(name);
  std::vector<wchar_t> out(all.size() + 16);
  t0 = now_seconds();
  int converted;
  if (e.baseline_code_page) {
    converted =
        MultiByteToWideChar(e.baseline_code_page, 0, all.data(), static_cast<int>(all.size()),
                            out.data(), static_cast<int>(out.size()));
  } else {
    std::memcpy(out.data(), all.data(), all.size() & ~size_t(1));
    converted = static_cast<int>(all.size() / 2);
  }
  double baseline_seconds = now_seconds() - t0;

  double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
  char baseline[64];
  if (converted > 0) {
    std::snprintf(baseline, sizeof baseline, "%8.1f MB/s (%s)", mb / baseline_seconds,
                  e.baseline_code_page ? "MultiByteToWideChar" : "memcpy");
  } else {
    std::snprintf(baseline, sizeof baseline, "     n/a (code page %u unsupported)",
                  e.baseline_code_page);
  }
  std::printf("%-12s %7.1f MB  read %8.1f MB/s  write %8.1f MB/s  baseline %s  %s\n", e.name, mb,
              mb / read_seconds, mb / write_seconds, baseline, complete ? "verified" : "MISMATCH");
  const double checked = plain_read_seconds(name, e.charset, zevo::TextFileR::kCheckBytes);
  const double skipped = plain_read_seconds(name, e.charset, zevo::TextFileR::kSkipForMeasuring);
  std::printf("%-12s byte checks: read with %8.1f MB/s, without %8.1f MB/s, time ratio %.3f\n", "",
              mb / checked, mb / skipped, checked / skipped);
  DeleteFileW(name.c_str());
  return complete;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  double megabytes = argc > 1 ? _wtof(argv[1]) : 64.0;
  std::wstring name = temp_path(L"lumora-codec-bench.txt");
  std::printf("codec benchmark: %.0f MB of file per encoding, lines read in 1024-unit pieces\n",
              megabytes);
  bool ok = true;
  for (const Encoding& e : kEncodings)
    ok = run(e, name, static_cast<uint64_t>(megabytes * 1024 * 1024)) && ok;
  std::fflush(stdout);
  zevo::destroy_process_services();
  return ok ? 0 : 1;
}
