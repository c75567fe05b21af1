#include "app/search/search_options.h"

namespace lumora {

namespace {
constexpr const wchar_t* kIgnoreCaseKey = L"SearchIgnoreCase";
constexpr const wchar_t* kRegExpKey = L"SearchRegExp";
}  // namespace

SearchOptions read_search_options(const zevo::IniFile& settings) {
  const SearchOptions defaults;
  SearchOptions options;
  options.ignore_case = settings.get_bool(kIgnoreCaseKey, defaults.ignore_case);
  options.use_regexp = settings.get_bool(kRegExpKey, defaults.use_regexp);
  return options;
}

void write_search_options(zevo::IniFile& settings, const SearchOptions& options) {
  settings.put_bool(kIgnoreCaseKey, options.ignore_case);
  settings.put_bool(kRegExpKey, options.use_regexp);
}

}  // namespace lumora
