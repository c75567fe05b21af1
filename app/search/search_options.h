// The find dialog's options as the settings file keeps them
// ("SearchIgnoreCase", "SearchRegExp", "SearchWholeWord",
// "SearchWrapAround"), read and written in one place for the search manager
// and for whoever checks the file.
#pragma once

#include "base/ini_file.h"

namespace lumora {

struct SearchOptions {
  bool ignore_case = true;
  bool use_regexp = false;
  bool whole_word = false;
  // Find Next past the end goes on from the start (Find Previous past the
  // start from the end), as the find dialogs of Windows do.
  bool wrap_around = true;
};

// From the current section of settings, which the caller has turned to the
// settings section; a missing key gives its default above.
SearchOptions read_search_options(const zevo::IniFile& settings);
void write_search_options(zevo::IniFile& settings, const SearchOptions& options);

}  // namespace lumora
