/*
 * Turns menu texts into rows of keys and command. shortcut_rows takes the keys from the last text
 * of a path and builds the command from the cleaned labels of all its texts, then appends the
 * extra lines, split at their first tab. The functions share no state.
 */
#include "app/dialogs/shortcut_rows.h"

namespace lumora {

std::wstring menu_label(const std::wstring& text) {
  const std::wstring label = text.substr(0, text.find(L'\t'));
  std::wstring out;
  for (size_t i = 0; i < label.size(); ++i) {
    // A Japanese item names its access key in brackets: "開く(&O)".
    if (label[i] == L'(' && i + 3 < label.size() && label[i + 1] == L'&' && label[i + 3] == L')' &&
        label[i + 2] != L'&') {
      // Together with the loop's own step this passes four characters, so "(&O)" vanishes whole.
      i += 3;
      continue;
    }
    if (label[i] == L'&') {
      // "&&" is one ampersand; a single one marks the next letter.
      if (i + 1 < label.size() && label[i + 1] == L'&') {
        out += L'&';
        ++i;
      }
      continue;
    }
    out += label[i];
  }
  return out;
}

std::wstring menu_keys(const std::wstring& text) {
  const size_t tab = text.find(L'\t');
  if (tab == std::wstring::npos) return std::wstring();
  std::wstring keys;
  for (size_t i = tab + 1; i < text.size(); ++i)
    if (text[i] != L'&') keys += text[i];
  return keys;
}

std::vector<ShortcutRow> shortcut_rows(const std::vector<MenuItemPath>& items,
                                       const std::wstring& more) {
  std::vector<ShortcutRow> rows;
  for (const MenuItemPath& item : items) {
    // back() below needs at least one text.
    if (item.texts.empty()) continue;
    ShortcutRow row{menu_keys(item.texts.back()), std::wstring()};
    if (row.keys.empty()) continue;
    for (const std::wstring& text : item.texts) {
      if (!row.command.empty()) row.command += L" > ";
      row.command += menu_label(text);
    }
    rows.push_back(row);
  }
  size_t start = 0;
  while (start < more.size()) {
    size_t end = more.find(L'\n', start);
    if (end == std::wstring::npos) end = more.size();
    const std::wstring line = more.substr(start, end - start);
    const size_t tab = line.find(L'\t');
    if (tab != std::wstring::npos) rows.push_back({line.substr(0, tab), line.substr(tab + 1)});
    // For a last line without a newline, end is more.size(), so start passes it and the loop
    // stops.
    start = end + 1;
  }
  return rows;
}

}  // namespace lumora
