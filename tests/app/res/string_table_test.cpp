// The string table in both languages, and which of them the platform hands
// out for the user's language.
#include "app/res/resource_ids.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora_test {
namespace {

// Loads a string in the language the platform picks, for comparison with load_string_in, which
// names the language. A missing entry gives an empty string, and a text longer than 255 characters
// is cut to fit the buffer.
std::wstring load_string(UINT id) {
  wchar_t buffer[256] = {};
  int length = LoadStringW(GetModuleHandleW(nullptr), id, buffer, ARRAYSIZE(buffer));
  return std::wstring(buffer, length > 0 ? length : 0);
}

TEST(StringTable, BothLanguagesHoldEveryEntry) {
  for (WORD language : {kEnglish, kJapanese}) {
    // Walks the ids one by one, so each number from IDS_ASK_SAVE to IDS_CONFIRM_REMOVE must have a
    // text. A gap in the numbering would fail here.
    for (UINT id = IDS_ASK_SAVE; id <= IDS_CONFIRM_REMOVE; ++id) {
      std::wstring text;
      EXPECT_TRUE(load_string_in(language, id, &text)) << "language " << language << ", id " << id;
      EXPECT_FALSE(text.empty()) << "language " << language << ", id " << id;
    }
  }
}

// Called by EnumResourceNamesW for each string block. The last parameter carries the address of
// the caller's vector, and returning TRUE keeps the enumeration going.
BOOL CALLBACK add_block(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks) {
  // A block is named by a number held in the pointer itself, which must not be read as a string.
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<UINT>*>(blocks)->push_back(
        static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

// Every entry of the table, whoever added it, is written in both languages.
TEST(StringTable, BothLanguagesHoldTheSameEntries) {
  std::vector<UINT> blocks;
  EnumResourceNamesW(GetModuleHandleW(nullptr), RT_STRING, &add_block,
                     reinterpret_cast<LONG_PTR>(&blocks));
  ASSERT_FALSE(blocks.empty());
  int entries = 0;
  for (UINT block : blocks) {
    // Reverses the id / 16 + 1 of load_string_in: block 3 holds ids 32 to 47.
    for (UINT id = (block - 1) * 16; id < block * 16; ++id) {
      std::wstring english, japanese;
      const bool in_english = load_string_in(kEnglish, id, &english);
      // A slot unused in both languages gives false twice and passes. On a mismatch, the message
      // prints the text of the language that has the entry.
      EXPECT_EQ(in_english, load_string_in(kJapanese, id, &japanese))
          << "id " << id << ": " << testing::PrintToString(in_english ? english : japanese);
      if (in_english) ++entries;
    }
  }
  // The first table's ten at least.
  EXPECT_GE(entries, 10);
}

TEST(StringTable, TextsAreAsWritten) {
  struct Case {
    WORD language;
    UINT id;
    const wchar_t* text;
  };
  // Placeholders are compared unfilled. The types of %ls and %d have to agree between the
  // languages, as the same arguments fill either text.
  const Case cases[] = {
      {kEnglish, IDS_ASK_SAVE, L"Save changes to %ls?"},
      {kEnglish, IDS_REPLACED_COUNT, L"Replaced %d occurrences."},
      {kEnglish, IDS_CONFIRM_REMOVE, L" will be removed. OK?"},
      {kEnglish, IDS_REASON_VALID_UTF8, L"%ls, its bytes are valid UTF-8"},
      {kEnglish, IDS_REASON_DAMAGED_UTF8, L"%ls, valid UTF-8 but for a few bytes"},
      {kJapanese, IDS_REASON_VALID_UTF8, L"%ls (有効な UTF-8)"},
      {kJapanese, IDS_REASON_DAMAGED_UTF8, L"%ls (一部のバイトを除き有効な UTF-8)"},
      {kJapanese, IDS_ASK_SAVE, L"%ls への変更を保存しますか?"},
      {kJapanese, IDS_APP_NAME, L"Lumora"},
      {kJapanese, IDS_FILTER_ALL_FILES, L"全てのファイル(*.*)"},
      {kJapanese, IDS_REPLACED_COUNT, L"%d 個の置換を行いました。"},
      {kEnglish, IDS_LAYOUT_WRITE_FAILED, L"Could not save the font in the layout file."},
      {kJapanese, IDS_LAYOUT_WRITE_FAILED,
       L"レイアウト ファイルにフォントを保存できませんでした。"},
  };
  for (const Case& c : cases) {
    std::wstring text;
    ASSERT_TRUE(load_string_in(c.language, c.id, &text)) << "language " << c.language;
    EXPECT_EQ(text, c.text) << "language " << c.language << ", id " << c.id;
  }
}

// The texts the code fills with a name or a number, and the empty Recent
// Files menu's item.
TEST(StringTable, FilledTextsAreWrittenInBothLanguages) {
  // The texts for exactly one replacement or one letter are entries of their own, with the 1
  // written out and no %d to fill.
  const TextInBothLanguages cases[] = {
      {IDS_UNTITLED, L"Untitled", L"無題"},
      {IDS_REPLACED_ONE, L"Replaced 1 occurrence.", L"1 個の置換を行いました。"},
      {IDS_WRAP_AT_WIDTH, L"&Wrap at %d Letters\tCtrl+2", L"%d 文字で折り返す(&W)\tCtrl+2"},
      {IDS_WRAP_AT_ONE, L"&Wrap at 1 Letter\tCtrl+2", L"1 文字で折り返す(&W)\tCtrl+2"},
      {IDS_JUMP_RANGE, L"Enter a line number from 1 to %d.",
       L"1 から %d までの行番号を入力してください。"},
      {IDS_NO_RECENT_FILES, L"(no files)", L"(なし)"},
  };
  expect_texts(cases);
}

// Relies on the id after IDS_CONFIRM_REMOVE being unused. An entry added there makes this test
// fail until it uses another free id.
TEST(StringTable, AnEntryBeyondTheTableIsMissingInEveryLanguage) {
  wchar_t buffer[16] = L"untouched";
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), IDS_CONFIRM_REMOVE + 1, buffer, 16), 0);
  for (WORD language : {kEnglish, kJapanese}) {
    std::wstring text = L"kept";
    EXPECT_FALSE(load_string_in(language, IDS_CONFIRM_REMOVE + 1, &text));
    // load_string_in assigns the text after finding the entry, so a caller's earlier value
    // survives a failed lookup.
    EXPECT_EQ(text, L"kept");
  }
}

// The platform chooses the language by the user's locale: Japanese under a
// Japanese locale (the res_tests_japanese run), English otherwise.
TEST(StringTable, TheUsersLanguageDecidesWhichTextLoads) {
  const bool japanese = japanese_locale();
  // Compares the primary language alone, so a regional variant of English or Japanese passes too.
  // This confirms that the platform's language agrees with LC_ALL, on which the expectations below
  // rest.
  EXPECT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), japanese ? LANG_JAPANESE : LANG_ENGLISH);
  std::wstring expected;
  ASSERT_TRUE(load_string_in(japanese ? kJapanese : kEnglish, IDS_NOT_FOUND, &expected));
  // The first check holds the platform's choice against the entry read by language, the second
  // against the literal text, so a wrong choice can be told from a changed text.
  EXPECT_EQ(load_string(IDS_NOT_FOUND), expected);
  EXPECT_EQ(load_string(IDS_NOT_FOUND), japanese ? L"見つかりませんでした。" : L"Not Found.");
}

}  // namespace
}  // namespace lumora_test
