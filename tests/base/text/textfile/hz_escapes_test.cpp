// HZ told by its escapes: well-formed "~{" ... "~}" pairs of GB2312 in 7-bit
// text, and ordinary ASCII with a "~{" that is not HZ.
#include "base/text/hz_escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One malformed piece rejects the whole text, even after a sound pair: "~{Dc:C~} ~/home" expects
// false. A row number is the first byte of a character less 0x20, so '*' (0x2A) gives the empty
// row 10 and 'x' (0x78) gives 88, one past the last.
TEST(HzEscapes, OnlyWellFormedPairsOfGb2312) {
  struct Case {
    const char* what;
    std::string data;
    // True when data is only the examined start of a longer text, so a pair still open at its end
    // is accepted, even in mid-character as in "~{Dc:". With false the end is final, and the
    // unclosed "~{Dc:C" is refused.
    bool more_follows;
    bool hz;
  };
  // clang-format off
  const Case cases[] = {
      // "你好，世界" as Python's codec writes it.
      {"a pair",                  "~{Dc:C#,J@=g~}",              false, true},
      {"pairs among ASCII",       "a ~~ b\r\n~{Dc:C~} c ~{J@=g~}\r\n", false, true},
      {"symbols row",             "~{!!!#~}",                    false, true},
      {"cut by the examined end", "abc ~{Dc:C#,J@",              true,  true},
      {"cut inside a character",  "abc ~{Dc:",                   true,  true},
      {"open at the end of file", "abc ~{Dc:C",                  false, false},
      {"no pair",                 "plain text ~~ with tildes",   false, false},
      {"an empty pair",           "~{~}",                        false, false},
      {"a space inside",          "~{Dc :C~}",                   false, false},
      {"a line end inside",       "~{Dc\r\n:C~}",                false, false},
      {"an odd byte inside",      "~{Dc:~}",                     false, false},
      {"an empty row (10-15)",    "~{*!~}",                      false, false},
      {"a row beyond 87",         "~{x!~}",                      false, false},
      {"a tilde of its own",      "~{Dc:C~} ~/home",             false, false},
      {"a close without open",    "~{Dc:C~} ~}",                 false, false},
      {"a byte above 0x7F",       "~{Dc:C~}\xC3\xA9",            false, false},
      {"braces in prose",         "see ~{ and ~} in the manual", false, false},
      {"LaTeX",                   "a~{\\bf b}~c",                false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(c.data.data());
    // A mismatch prints the case's name and the loop goes on, so one run shows every failing row.
    EXPECT_EQ(zevo::reads_as_hz(data, c.data.size(), c.more_follows), c.hz) << c.what;
  }
}

}  // namespace
