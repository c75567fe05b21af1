// The colouring lexer: fills each line's attribute bytes (attributes.h: token
// run length, class, keyword bit, comment bit) and tracks block comments from
// line to line through Line::start_state and Line::end_states.
#pragma once

#include "base/gapbuf.h"
#include "editor/doc/attributes.h"
#include "editor/doc/keyword_set.h"
#include "editor/doc/line.h"

#include <cstdint>

namespace scrivel {
namespace doc {

// Tokenises lines first..last (inclusive) with the keyword set, then carries
// the block-comment state on to the following lines without re-tokenising
// them. True when the start state of one or more lines after `last` changed.
// A line without attribute bytes (nobody has read it since it was made) gets
// only its block-comment states, as from reparse_states: its tokens are made
// when it is first read, and an edit or a new keyword set makes no bytes.
bool reparse(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t first,
             uint32_t last);

// Where reparse_from last started a long line again, and the comment
// machines there, so that the next change further on in the same line need
// not follow the machines from the line's start again. Its owner forgets it
// (line = null) whenever lines are added or removed or the keyword set
// changes; reparse_from forgets it when a change comes before its column.
struct RestartMemo {
  const Line* line = nullptr;  // not owned; null: nothing is known
  uint32_t column = 0;
  uint8_t from_normal = 0;
  uint8_t from_block = 0;
};

// reparse of line i after a change that left its units before `column` as
// they were and their attribute bytes as the last colouring made them (an
// insertion or deletion inside the line). A long line is tokenised again
// only from a place shortly before the change, so that typing into a line of
// megabytes stays quick; the result is that of reparse.
bool reparse_from(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t i,
                  uint32_t column, RestartMemo& memo);

// reparse without the tokens: the block-comment states of lines first..last
// (and the start states below) come out as reparse gives them, and the
// attribute bytes are left to make_tokens when they are first read. The
// loader colours this way: a file is opened without tokenising lines that
// nobody looks at, and the tokens of a line cost the same later.
bool reparse_states(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t first,
                    uint32_t last);

// The end states that reparse_states gives one line (Line::end_states, for
// either start state), for a line that is not in a store yet: a load that
// makes lines on several threads finds them where each line is made.
uint8_t line_end_states(const Line& line, const KeywordSet& keywords);

// Tokenises a line whose tokens are not made (tokens_made 0) with its
// start_state: its attribute bytes, which it must have (Line::make_attrs),
// are then complete and fixed.
void make_tokens(Line& line, const KeywordSet& keywords);

// Re-derives bit 0 (in comment) of the attribute bytes of a line with its
// tokens made from its start_state and sets attrs_fixed. Readers of attribute bytes call it first
// when attrs_fixed is 0.
void fix_attrs(Line& line);

}  // namespace doc
}  // namespace scrivel
