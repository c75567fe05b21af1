// Enter's indent, and Tab and Shift+Tab: a tab, the spaces to the next tab
// stop, or an indent or unindent of whole lines as one undo step.
#include "editor/view/cursor.h"

#include "editor/doc/commands.h"

#include <algorithm>
#include <memory>
#include <new>

namespace scrivel {
namespace view {

namespace {

// n copies of unit; null when memory for them cannot be had.
std::unique_ptr<wchar_t[]> units_of(wchar_t unit, uint32_t n) {
  std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[n]);
  if (units) std::fill(units.get(), units.get() + n, unit);
  return units;
}

uint32_t tab_step_of(const EditRules& rules) {
  return rules.tab_step > 0 ? static_cast<uint32_t>(rules.tab_step) : 1;
}

}  // namespace

bool Cursor::new_line() {
  VPos s = cur_, e = cur_;
  get_selection(s, e);
  const uint32_t blanks =
      rules_.keep_indent
          ? std::min(leading_blanks(doc_.line_text(s.line), doc_.line_length(s.line)), s.column)
          : 0;
  if (blanks == 0) return type_units(L"\r", 1);
  // The blanks are copied before the edit changes the line they come from.
  std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[blanks + 1]);
  if (!units) {
    handler_->on_edit_failed(EditFailure::kNoMemory);
    return false;
  }
  units[0] = L'\r';
  std::copy(doc_.line_text(s.line), doc_.line_text(s.line) + blanks, units.get() + 1);
  return type_units(units.get(), blanks + 1);
}

bool Cursor::tab(bool unindent) {
  if (read_only_) return true;
  VPos s = cur_, e = cur_;
  get_selection(s, e);
  if (unindent || s.line != e.line) return indent_lines(unindent);
  if (!rules_.spaces_for_tab) return type_units(L"\t", 1);
  const uint32_t n = spaces_to_tab_stop(doc_.line_text(s.line), s.column, rules_.tab_step);
  std::unique_ptr<wchar_t[]> spaces = units_of(L' ', n);
  if (!spaces) {
    handler_->on_edit_failed(EditFailure::kNoMemory);
    return false;
  }
  return input(spaces.get(), n);
}

bool Cursor::indent_lines(bool unindent) {
  VPos s = cur_, e = cur_;
  const bool selected = get_selection(s, e);
  const bool caret_last = !selected || sel_ < cur_;
  const uint32_t first = s.line;
  // A selection that ends at column 0 ends with the line break before it:
  // the line it ends on is not one of its lines.
  const uint32_t last = e.line > first && e.column == 0 ? e.line - 1 : e.line;
  const uint32_t step = tab_step_of(rules_);
  const uint32_t indent_n = rules_.spaces_for_tab ? step : 1;
  std::unique_ptr<wchar_t[]> indent;  // borrowed by the inserts while they run
  if (!unindent) {
    indent = units_of(rules_.spaces_for_tab ? L' ' : L'\t', indent_n);
    if (!indent) {
      handler_->on_edit_failed(EditFailure::kNoMemory);
      return false;
    }
  }
  uint32_t removed_first = 0;  // what the unindent takes from the first line
  std::unique_ptr<doc::MacroCommand> macro;
  try {
    macro = std::make_unique<doc::MacroCommand>(last - first + 1);
    for (uint32_t l = first; l <= last; ++l) {
      const uint32_t length = doc_.line_length(l);
      if (unindent) {
        const uint32_t k = unindent_length(doc_.line_text(l), length, rules_.tab_step);
        if (l == first) removed_first = k;
        if (k > 0) macro->add(std::make_unique<doc::Delete>(DPos(0, l), DPos(k, l)));
      } else if (length > 0) {
        macro->add(std::make_unique<doc::Insert>(DPos(0, l), indent.get(), indent_n));
      }
    }
  } catch (const std::bad_alloc&) {
    handler_->on_edit_failed(EditFailure::kNoMemory);
    return false;
  }
  if (macro->size() == 0) return true;
  const DPos anchor = sel_, caret = cur_;
  if (!execute(*macro)) {
    // The steps done were taken back, but the caret followed them.
    move_cur(anchor, false);
    move_cur(caret, true);
    return false;
  }
  if (s.line == e.line) {
    // One line: both ends keep their places in the text, one inside the
    // removed blanks going to the line's start.
    const DPos start(s.column > removed_first ? s.column - removed_first : 0, s.line);
    const DPos end(e.column > removed_first ? e.column - removed_first : 0, e.line);
    move_cur(caret_last ? start : end, false);
    move_cur(caret_last ? end : start, true);
    return true;
  }
  const DPos top(0, first);
  const DPos bottom = last < e.line ? DPos(0, e.line) : DPos(doc_.line_length(last), last);
  move_cur(caret_last ? top : bottom, false);
  move_cur(caret_last ? bottom : top, true);
  return true;
}

}  // namespace view
}  // namespace scrivel
