// Automatic detection over the manual-page corpus (make_manual_corpus.py):
// paragraphs of 60 to 400 bytes in each language's legacy code pages and
// in UTF-8, read under both ANSI code pages with the program's default
// options (the second opinion on). Each language and encoding must open
// right in at least 95 % of its legacy samples, Japanese and UTF-8 in all.
// Every miss is printed with its name.
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "tests/base/text/textfile/manual_corpus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

using lumora_test::opens_right;
using Sample = lumora_test::CorpusSample;

std::vector<Sample> read_corpus() {
  return lumora_test::read_manual_corpus(L"manual_corpus");
}

int detect(const Sample& s, int ansi) {
  zevo::DetectionOptions options;  // the program's default: the second opinion on
  options.ansi_code_page = ansi;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(s.bytes.data());
  const zevo::ByteStats stats = zevo::scan_bytes(p, s.bytes.size());
  return zevo::choose_charset(kCsAuto, p, s.bytes.size(), stats, options).charset;
}

struct Count {
  int right = 0, total = 0;
};

// Opens every sample that `which` selects under both ANSI code pages; the
// counts per language and encoding, then per locale.
std::map<std::string, Count> count(const std::vector<Sample>& samples, int ansi,
                                   bool (*which)(const Sample&)) {
  std::map<std::string, Count> counts;
  for (const Sample& s : samples) {
    if (!which(s)) continue;
    Count& c = counts[s.language + " " + s.encoding];
    ++c.total;
    const int chosen = detect(s, ansi);
    if (opens_right(chosen, s)) {
      ++c.right;
    } else {
      std::printf("miss under ANSI %d: %s (%s) opens as %d, not %d\n", ansi, s.name.c_str(),
                  s.half.c_str(), chosen, s.expected);
    }
  }
  return counts;
}

bool is_legacy(const Sample& s) {
  return s.expected != kCsUtf8;
}

bool is_utf8(const Sample& s) {
  return s.expected == kCsUtf8;
}

TEST(DetectionCorpus, LegacyTextOpensInItsCodePageUnderBothLocales) {
  const std::vector<Sample> samples = read_corpus();
  ASSERT_GE(samples.size(), 1000u) << "manual_corpus\\manifest.txt";
  for (int ansi : {kCsLatin1, kCsShiftJis}) {
    const std::map<std::string, Count> counts = count(samples, ansi, is_legacy);
    ASSERT_GE(counts.size(), 17u) << "languages and encodings";
    for (const auto& entry : counts) {
      const Count& c = entry.second;
      ASSERT_GE(c.total, 30) << entry.first;
      const bool japanese = entry.first.rfind("japanese ", 0) == 0;
      if (japanese) {
        EXPECT_EQ(c.right, c.total) << entry.first << ", ANSI " << ansi;
      } else {
        EXPECT_GE(c.right * 100, c.total * 95)
            << entry.first << ", ANSI " << ansi << ": " << c.right << " of " << c.total;
      }
    }
  }
}

// Valid UTF-8 decides before nkf's guess, which calls a tenth of these
// samples Shift_JIS or EUC-JP.
TEST(DetectionCorpus, EveryUtf8SampleOpensAsUtf8) {
  const std::vector<Sample> samples = read_corpus();
  ASSERT_GE(samples.size(), 1000u) << "manual_corpus\\manifest.txt";
  for (int ansi : {kCsLatin1, kCsShiftJis}) {
    for (const auto& entry : count(samples, ansi, is_utf8))
      EXPECT_EQ(entry.second.right, entry.second.total) << entry.first << ", ANSI " << ansi;
  }
}

}  // namespace
