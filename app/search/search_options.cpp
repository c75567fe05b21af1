/*
 * Maps the four search options to boolean keys of the settings file, in whichever section the
 * caller has made current. Reading and writing share the key constants, so a saved value is found
 * again under the same name.
 */
#include "app/search/search_options.h"

namespace lumora {

namespace {
constexpr const wchar_t* kIgnoreCaseKey = L"SearchIgnoreCase";
constexpr const wchar_t* kRegExpKey = L"SearchRegExp";
constexpr const wchar_t* kWholeWordKey = L"SearchWholeWord";
constexpr const wchar_t* kWrapAroundKey = L"SearchWrapAround";
}  // namespace

SearchOptions read_search_options(const zevo::IniFile& settings) {
  // The fallbacks come from the struct's own member initialisers, so a default changed there also
  // applies to a missing key.
  const SearchOptions defaults;
  SearchOptions options;
  options.ignore_case = settings.get_bool(kIgnoreCaseKey, defaults.ignore_case);
  options.use_regexp = settings.get_bool(kRegExpKey, defaults.use_regexp);
  options.whole_word = settings.get_bool(kWholeWordKey, defaults.whole_word);
  options.wrap_around = settings.get_bool(kWrapAroundKey, defaults.wrap_around);
  return options;
}

void write_search_options(zevo::IniFile& settings, const SearchOptions& options) {
  settings.put_bool(kIgnoreCaseKey, options.ignore_case);
  settings.put_bool(kRegExpKey, options.use_regexp);
  settings.put_bool(kWholeWordKey, options.whole_word);
  settings.put_bool(kWrapAroundKey, options.wrap_around);
}

}  // namespace lumora
