// Reads the resources of this program in one chosen language, bypassing the
// platform's choice by the user's language, so that the tests can compare the
// language versions with each other.
#ifndef LUMORA_TESTS_APP_RES_LANGUAGE_RESOURCES_H_
#define LUMORA_TESTS_APP_RES_LANGUAGE_RESOURCES_H_

#include <string>
#include <vector>

#include <windows.h>

namespace lumora_test {

constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// One item of a menu as the platform reports it: a separator, a command or a
// submenu with its own items.
struct MenuEntry {
  bool separator = false;
  UINT id = 0;
  std::wstring text;
  std::vector<MenuEntry> children;
};

// The raw bytes of a resource of this program in exactly one language, or
// nullptr.
const void* find_resource_data(const wchar_t* type, const wchar_t* name, WORD language);

// String-table entry id in exactly that language. False when the language
// has no such entry (or no table block holding it).
bool load_string_in(WORD language, UINT id, std::wstring* text);

// A string-table entry as each language writes it.
struct TextInBothLanguages {
  UINT id;
  const wchar_t* english;
  const wchar_t* japanese;
};
// Expects each entry in both languages, as given (gtest failures name it).
void expect_texts(const TextInBothLanguages* texts, size_t count);
template <size_t N>
void expect_texts(const TextInBothLanguages (&texts)[N]) {
  expect_texts(texts, N);
}

// The items of menu resource id in exactly that language, read item by item
// from the menu the platform builds from it. False when the language has no
// such menu.
bool load_menu_in(WORD language, UINT id, std::vector<MenuEntry>* items);

// The template of dialog resource id in exactly that language, for
// CreateDialogIndirectParamW; null when the language has no such dialog.
const DLGTEMPLATE* dialog_template_in(WORD language, UINT id);

// True when this run's locale (LC_ALL, which Wine turns into the user's
// language) is a Japanese one: the language the platform should pick.
bool japanese_locale();

// The items of a live menu, submenus included.
std::vector<MenuEntry> read_menu(HMENU menu);

}  // namespace lumora_test

#endif  // LUMORA_TESTS_APP_RES_LANGUAGE_RESOURCES_H_
