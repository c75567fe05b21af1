// What Replace All says when it is done, read as a sentence with the count,
// one in the singular (the program's string table compiled in, English).
#include "app/search/replaced_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReplacedText, TheCountReadsAsASentence) {
  const struct {
    int count;
    const wchar_t* text;
  } cases[] = {
      {5, L"Replaced 5 occurrences."},
      {1, L"Replaced 1 occurrence."},
      // Replace All with no match says so too.
      {0, L"Replaced 0 occurrences."},
      {1234567, L"Replaced 1234567 occurrences."},
  };
  for (const auto& c : cases) {
    const zevo::String text = lumora::replaced_text(c.count);
    EXPECT_EQ(std::wstring(text.c_str(), text.length()), c.text) << c.count;
  }
}

}  // namespace
