// The manual-page corpus that make_manual_corpus.py writes at build time,
// read for the detection test and for detection_corpus_bench, with the one
// rule both count a sample's answer by.
#pragma once

#include <string>
#include <vector>

namespace lumora_test {

struct CorpusSample {
  std::string name, language, encoding;
  int expected;      // the character set identifier the sample is written in
  std::string half;  // "tune" or "check": the half the rule was tuned on or held out
  std::string bytes;
};

// The samples listed in folder/manifest.txt, those of one half ("tune",
// "check") or all ("all").
std::vector<CorpusSample> read_manual_corpus(const std::wstring& folder,
                                             const std::string& half = "all");

// Whether detection's answer opens the sample right: its own character set,
// or a code page that reads each of its bytes as the same character (German
// with "ü" alone reads the same in 1250).
bool opens_right(int chosen, const CorpusSample& s);

}  // namespace lumora_test
