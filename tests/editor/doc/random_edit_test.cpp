// Random documents under random edits, coloured as the editor colours them:
// after each edit only the touched lines are reparsed, and the lines below
// get their start states carried; readers fix the comment bits of lines not
// yet fixed. Every line must then be exactly as a colouring of the whole
// text from scratch has it.
#include "tests/editor/doc/lexer_test_util.h"

#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/doc/lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using lumora_test::Lines;
using scrivel::doc::fix_attrs;
using scrivel::doc::KeywordSet;
using scrivel::doc::Line;
using scrivel::doc::reparse;

const wchar_t* const kKeywordFiles[] = {
    L"1111\r\n/*\r\n*/\r\n//\r\nint\r\nif\r\nx\r\n",
    L"0110\n{-\n-}\n--\nwhere\nLET\n",
    L"1001\n<!--\n-->\n#\nab\n",
    // Delimiters that are also the quote and escape characters.
    L"1111\n'\n\"\n\\\nif\n",
    L"0111\n(*\n*)\n(\n",
    nullptr,
};

std::wstring random_text(std::mt19937& rng) {
  static const wchar_t* const kPieces[] = {
      L"a",
      L"i",
      L"f",
      L"n",
      L"t",
      L"x",
      L"I",
      L"_",
      L"0",
      L" ",
      L"\t",
      L"/",
      L"*",
      L"-",
      L"{",
      L"}",
      L"'",
      L"\"",
      L"\\",
      L"#",
      L"<",
      L"!",
      L">",
      L"(",
      L")",
      L";",
      L"/*",
      L"*/",
      L"//",
      L"{-",
      L"-}",
      L"--",
      L"<!--",
      L"-->",
      L"int",
      L"if",
      L"LET",
      L"where",
      L"aaaaaaaaa",
      L"        ",
      L"\x7F",
      L"\x3000",
      L"\x65E5\x672C",
      L"\x00E9",
      L"\xD83D\xDE00",
      // Units whose low byte is a delimiter's or a quote's: no state unit
      // for the scan that looks at units as bytes.
      L"\x012F",
      L"\x802A",
      L"\xFF22",
  };
  const size_t count = sizeof kPieces / sizeof kPieces[0];
  std::wstring text;
  const unsigned pieces = rng() % 16;
  for (unsigned i = 0; i < pieces; ++i)
    text += kPieces[rng() % count];
  return text;
}

void set_text(Line*& line, const std::wstring& text) {
  line->truncate(0);
  Line::append(line, text.data(), static_cast<uint32_t>(text.size()));
}

std::vector<uint8_t> start_states(const Lines& lines) {
  std::vector<uint8_t> states;
  for (unsigned i = 0; i < lines.size(); ++i)
    states.push_back(lines[i]->start_state);
  return states;
}

TEST(RandomEdits, MatchColouringFromScratch) {
  const unsigned kSeeds[] = {1, 2, 3, 4, 20240611};
  for (unsigned seed : kSeeds) {
    for (size_t f = 0; f < sizeof kKeywordFiles / sizeof kKeywordFiles[0]; ++f) {
      std::mt19937 rng(seed);
      std::unique_ptr<KeywordSet> set(lumora_test::make_set(kKeywordFiles[f]));
      std::vector<std::wstring> texts(1 + rng() % 30);
      for (std::wstring& t : texts)
        t = random_text(rng);
      Lines lines;
      lumora_test::colour_from_scratch(lines, *set, texts);

      for (int edit = 0; edit < 300; ++edit) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", keyword file " << f << ", edit " << edit);
        const unsigned at = rng() % lines.size();
        set_text(lines[at], random_text(rng));
        unsigned last = at;
        const unsigned kind = rng() % 4;
        if (kind == 1) {
          // Text with line breaks: new lines after the edited one.
          const unsigned added = 1 + rng() % 3;
          for (unsigned k = 0; k < added; ++k) {
            const std::wstring t = random_text(rng);
            lines.insert_at(at + 1 + k, lumora_test::line_with_attrs(t));
          }
          last = at + added;
        } else if (kind == 2 && at + 1 < lines.size()) {
          // A deletion across lines: the ones after the edited line go.
          lines.remove_at(at + 1, 1 + rng() % (lines.size() - at - 1));
        }

        const std::vector<uint8_t> before = start_states(lines);
        const bool changed_below = reparse(lines, *set, at, last);
        const std::vector<uint8_t> after = start_states(lines);
        bool expected_change = false;
        for (unsigned i = last + 1; i < lines.size(); ++i)
          expected_change |= before[i] != after[i];
        ASSERT_EQ(changed_below, expected_change);

        for (unsigned i = 0; i < lines.size(); ++i) {
          if (!lines[i]->attrs_fixed) fix_attrs(*lines[i]);
        }
        Lines fresh;
        lumora_test::colour_from_scratch(fresh, *set, lumora_test::texts_of(lines));
        ASSERT_TRUE(lumora_test::same_colouring(lines, fresh));
      }
    }
  }
}

}  // namespace

namespace {

using scrivel::doc::make_tokens;
using scrivel::doc::reparse_states;

// Loading finds each line's block-comment states without its tokens, and the
// tokens are made when the line is first read. Both must come out exactly as
// the lexer's full pass gives them, for every kind of delimiter: the keyword
// files above, and delimiters that begin with a backslash, are a backslash,
// or hold letters.
TEST(RandomLines, StatesAloneAndLaterTokensMatchTheFullPass) {
  std::vector<const wchar_t*> files(std::begin(kKeywordFiles), std::end(kKeywordFiles));
  files.push_back(L"1111\n\\*\n*\\\n\\\\\nif\n");
  files.push_back(L"1011\nbegin\nend\nrem\nx\n");
  files.push_back(L"0001\n\\\n/\n*\n");
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (size_t f = 0; f < files.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", keyword file " << f);
      std::mt19937 rng(seed);
      std::unique_ptr<KeywordSet> set(lumora_test::make_set(files[f]));
      std::vector<std::wstring> texts(400);
      for (std::wstring& t : texts)
        t = random_text(rng) + random_text(rng);
      Lines full;
      lumora_test::colour_from_scratch(full, *set, texts);

      Lines deferred;
      lumora_test::append_lines(deferred, texts);
      reparse_states(deferred, *set, 0, deferred.size() - 1);
      // The full pass over lines without attribute bytes (made by an edit
      // and never read) finds their states alone and makes no bytes.
      Lines bare;
      for (const std::wstring& t : texts)
        bare.insert_at(bare.size(), Line::create(t.data(), static_cast<uint32_t>(t.size())));
      reparse(bare, *set, 0, bare.size() - 1);
      for (unsigned i = 0; i < deferred.size(); ++i) {
        for (const Line* line : {deferred[i], bare[i]}) {
          ASSERT_EQ(line->tokens_made, 0) << "line " << i;
          ASSERT_EQ(line->start_state, full[i]->start_state)
              << "line " << i << ": " << lumora_test::printable(texts[i]);
          ASSERT_EQ(line->end_states, full[i]->end_states)
              << "line " << i << ": " << lumora_test::printable(texts[i]);
        }
        ASSERT_EQ(bare[i]->attrs(), nullptr) << "line " << i;
      }
      for (unsigned i = 0; i < full.size(); ++i) {
        if (!full[i]->attrs_fixed) fix_attrs(*full[i]);
        make_tokens(*deferred[i], *set);
        ASSERT_EQ(deferred[i]->attrs_fixed, 1);
      }
      EXPECT_TRUE(lumora_test::same_colouring(deferred, full));
    }
  }
}

}  // namespace

namespace {

std::wstring document_line(scrivel::doc::Document& doc, uint32_t i) {
  return std::wstring(doc.line_text(i), doc.line_length(i));
}

// Typing and deleting inside a long line tokenises it again only from
// shortly before the change; every line must still be exactly as a
// colouring of the whole text from scratch has it.
TEST(RandomEdits, InsideLongLinesMatchColouringFromScratch) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    for (size_t f = 0; f < sizeof kKeywordFiles / sizeof kKeywordFiles[0]; ++f) {
      std::mt19937 rng(seed);
      const wchar_t* file = kKeywordFiles[f];
      std::unique_ptr<KeywordSet> set(lumora_test::make_set(file));
      scrivel::doc::Document doc;
      doc.set_keywords(file, file ? std::wcslen(file) : 0);
      std::wstring text = random_text(rng) + L"\n";
      while (text.size() < 9000)
        text += random_text(rng) + (rng() % 3 ? L" " : L"\t");
      text += L"\n" + random_text(rng);
      doc.execute(scrivel::doc::Insert(scrivel::DPos(0, 0), text.data(),
                                       static_cast<uint32_t>(text.size())));

      for (int edit = 0; edit < 150; ++edit) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", keyword file " << f << ", edit " << edit);
        const uint32_t length = doc.line_length(1);
        const uint32_t at = static_cast<uint32_t>(rng() % (length + 1));
        if (rng() % 2) {
          const std::wstring piece = random_text(rng);
          doc.execute(scrivel::doc::Insert(scrivel::DPos(at, 1), piece.data(),
                                           static_cast<uint32_t>(piece.size())));
        } else {
          const uint32_t to = std::min<uint32_t>(length, at + static_cast<uint32_t>(rng() % 24));
          doc.execute(scrivel::doc::Delete(scrivel::DPos(at, 1), scrivel::DPos(to, 1)));
        }
        std::vector<std::wstring> texts;
        for (uint32_t i = 0; i < doc.line_count(); ++i)
          texts.push_back(document_line(doc, i));
        Lines scratch;
        lumora_test::colour_from_scratch(scratch, *set, texts);
        for (uint32_t i = 0; i < doc.line_count(); ++i) {
          if (!scratch[i]->attrs_fixed) fix_attrs(*scratch[i]);
          const uint8_t* got = doc.line_attrs(i);
          const uint8_t* want = scratch[i]->attrs();
          ASSERT_TRUE(std::equal(got, got + doc.line_length(i), want))
              << "line " << i << ": " << lumora_test::notation(got, doc.line_length(i))
              << "\nexpected " << lumora_test::notation(want, doc.line_length(i));
        }
      }
    }
  }
}

}  // namespace
