// The character sets the program offers, in a fixed order, with their long
// names (Japanese when the ANSI code page is 932), status-bar codes and
// whether they are offered for opening, saving or both. Entries whose code
// page the system lacks are left out, so only identifiers are stable, never
// positions.
#pragma once

#include "base/storage.h"

namespace zevo {

struct CsInfo {
  int id;                     // character set identifier
  const wchar_t* long_name;   // static text
  const wchar_t* short_name;  // static text
  unsigned type;              // CharSetList::kSave | CharSetList::kOpen
};

class CharSetList : public storage<CsInfo> {
 public:
  enum Type : unsigned { kSave = 1, kOpen = 2 };

  // Fills the list for this machine (GetACP, IsValidCodePage).
  CharSetList();
  // The same for a given language and code-page availability.
  CharSetList(bool japanese, bool (*code_page_available)(unsigned code_page));

  // Index of the first entry with identifier id, or -1.
  int find_index(int id) const;
  // The list index of the position-th entry carrying type bit `bit`, or -1.
  int index_of_filtered(unsigned bit, int position) const;
  // The position of entry `index` among the entries carrying `bit`, or -1.
  int filtered_position(unsigned bit, int index) const;

 private:
  void fill(bool japanese, bool (*code_page_available)(unsigned));
};

// The code-page availability of the machine the program runs on
// (IsValidCodePage), the one the list's default constructor uses.
bool platform_has_code_page(unsigned code_page);

// Whether a list built for the given code-page availability offers id for
// opening (the rows' own test, without building the list).
bool offered_for_opening(int id, bool (*code_page_available)(unsigned code_page));

}  // namespace zevo
