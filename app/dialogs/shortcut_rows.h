// The rows of the keyboard-shortcuts list, made from the menu's texts: an
// item "&Open...\tCtrl+O" of the menu "&File" is the row "Ctrl+O" /
// "File > Open...". So the list always says what the menu says, in the
// menu's language, and a key added to the menu needs no second text.
#pragma once

#include <string>
#include <vector>

namespace lumora {

struct ShortcutRow {
  std::wstring keys;
  std::wstring command;
};

// A menu item as the list needs it: the texts of the menus above it, from
// the top, then its own text, each as the menu holds it.
struct MenuItemPath {
  std::vector<std::wstring> texts;
};

// An item's text without its keys and its access key's mark:
// "&Open...\tCtrl+O" -> "Open...", "開く(&O)...\tCtrl+O" -> "開く...",
// "Insert Date&&&Time" -> "Insert Date&Time".
std::wstring menu_label(const std::wstring& text);
// The keys an item's text shows after its tab ("Ctrl+O"), or empty.
std::wstring menu_keys(const std::wstring& text);

// A row for every item whose text shows keys, in the menu's order, its
// command the labels joined by " > "; then the rows of `more`, lines of
// "keys\tcommand" (a line without a tab is left out).
std::vector<ShortcutRow> shortcut_rows(const std::vector<MenuItemPath>& items,
                                       const std::wstring& more);

}  // namespace lumora
