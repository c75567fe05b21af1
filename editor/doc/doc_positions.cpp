// Position arithmetic for the caret: character steps that keep surrogate
// pairs together, and word steps along the lexer's token runs.
#include "editor/doc/doc_impl.h"

#include "base/text/surrogates.h"
#include "editor/doc/attributes.h"

namespace scrivel {
namespace doc {

DPos DocImpl::left_of(const DPos& p, bool wide) {
  if (p.column == 0) {
    if (p.line == 0) return p;
    return DPos(line_length(p.line - 1), p.line - 1);
  }
  const wchar_t* text = line_text(p.line);
  // Without attribute bytes (no memory for them) a word step is a
  // character step.
  const uint8_t* attrs = wide ? line_attrs(p.line) : nullptr;
  if (!attrs) {
    bool pair = p.column >= 2 && zevo::is_low_surrogate(text[p.column - 1]) &&
                zevo::is_high_surrogate(text[p.column - 2]);
    return DPos(p.column - (pair ? 2 : 1), p.line);
  }
  uint32_t c = p.column - 1;
  while (c > 0 && !is_token_start(attrs[c]))
    --c;
  return DPos(c, p.line);
}

DPos DocImpl::right_of(const DPos& p, bool wide) {
  const uint32_t length = line_length(p.line);
  if (p.column >= length) {
    if (p.line + 1 >= line_count()) return p;
    return DPos(0, p.line + 1);
  }
  const wchar_t* text = line_text(p.line);
  const uint8_t* attrs = wide ? line_attrs(p.line) : nullptr;  // as in left_of
  if (!attrs) {
    // The unit after the last one is the sentinel, never a low surrogate.
    bool pair =
        zevo::is_high_surrogate(text[p.column]) && zevo::is_low_surrogate(text[p.column + 1]);
    return DPos(p.column + (pair ? 2 : 1), p.line);
  }
  uint32_t run = run_length_of(attrs[p.column]);
  uint32_t c = p.column + run;
  if (c >= length) return DPos(length, p.line);
  if (run == 0 || run == kLongRun) {
    // Inside a token, or a run of seven or more: on to the next token start.
    while (c < length && !is_token_start(attrs[c]))
      ++c;
  }
  return DPos(c, p.line);
}

DPos DocImpl::word_start_of(const DPos& p) {
  const uint32_t length = line_length(p.line);
  if (p.column == 0 || length == 0) return DPos(0, p.line);
  const uint8_t* attrs = line_attrs(p.line);
  // At the line end (which callers do not ask for) the last token's start.
  uint32_t c = p.column < length ? p.column : length - 1;
  if (!attrs) return DPos(c, p.line);  // no memory for the tokens: each unit stands alone
  while (c > 0 && !is_token_start(attrs[c]))
    --c;
  return DPos(c, p.line);
}

}  // namespace doc
}  // namespace scrivel
