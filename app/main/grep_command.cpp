/*
 * Expands a command template in a single pass from left to right. grep_command_line tracks whether
 * it stands inside the template's quotes and hands each placeholder's value to append_value, which
 * writes it in one of three ways: inside the existing quotes, newly quoted, or plain. Only the
 * template's own quotes change that tracking, not quotes within a value.
 */
#include "app/main/grep_command.h"

#include <cwchar>

namespace lumora {

namespace {

bool needs_quotes(const wchar_t* value) {
  if (!*value) return true;
  for (const wchar_t* p = value; *p; ++p) {
    if (*p == L' ' || *p == L'\t' || *p == L'"') return true;
  }
  return false;
}

void append_backslashes(zevo::String& out, int n) {
  for (int i = 0; i < n; ++i)
    out.append(L'\\');
}

// value as one quoted argument: backslashes before a quote (the value's own
// or the closing one) doubled, and each inner quote escaped.
void append_quoted(zevo::String& out, const wchar_t* value) {
  out.append(L'"');
  // Backslashes are held back until the next character shows whether to double them: a\"b comes
  // out as "a\\\"b", with 2 * 1 + 1 = 3 backslashes before the inner quote.
  int backslashes = 0;
  for (const wchar_t* p = value; *p; ++p) {
    if (*p == L'\\') {
      ++backslashes;
      continue;
    }
    if (*p == L'"') {
      append_backslashes(out, 2 * backslashes + 1);
    } else {
      append_backslashes(out, backslashes);
    }
    backslashes = 0;
    out.append(*p);
  }
  append_backslashes(out, 2 * backslashes);
  out.append(L'"');
}

// value inside the template's own quotes, next_is_quote when the template
// closes them right after it.
void append_inside_quotes(zevo::String& out, const wchar_t* value, bool next_is_quote) {
  const int n = static_cast<int>(std::wcslen(value));
  int trailing = 0;
  while (trailing < n && value[n - 1 - trailing] == L'\\')
    ++trailing;
  out.append(value, n);
  if (next_is_quote) append_backslashes(out, trailing);
}

void append_value(zevo::String& out, const wchar_t* value, bool in_quotes, bool next_is_quote,
                  bool is_bare_name) {
  if (!value) value = L"";
  zevo::String name;
  // The prefix goes on before the quoting test, so -a b.txt becomes ".\-a b.txt" as a whole. name
  // is declared outside this block because value points into it afterwards.
  if (is_bare_name && value[0] == L'-') {
    name = L".\\";
    name.append(value, static_cast<int>(std::wcslen(value)));
    value = name.c_str();
  }
  if (in_quotes)
    append_inside_quotes(out, value, next_is_quote);
  else if (needs_quotes(value))
    append_quoted(out, value);
  else
    out.append(value, static_cast<int>(std::wcslen(value)));
}

}  // namespace

zevo::String grep_command_line(const wchar_t* command_template, const GrepValues& values) {
  zevo::String out;
  if (!command_template) return out;
  bool in_quotes = false;
  for (const wchar_t* p = command_template; *p; ++p) {
    if (*p != L'%') {
      if (*p == L'"') in_quotes = !in_quotes;
      out.append(*p);
      continue;
    }
    // After a "%" at the end of the template, kind is the terminator, and the test of kind keeps
    // p[2] from being read beyond it.
    const wchar_t kind = p[1];
    const bool next_is_quote = kind && p[2] == L'"';
    switch (kind) {
      case L'1':
      case L'D':
        append_value(out, values.directory, in_quotes, next_is_quote, false);
        ++p;
        break;
      case L'F':
        append_value(out, values.file_path, in_quotes, next_is_quote, false);
        ++p;
        break;
      case L'N':
        append_value(out, values.file_name, in_quotes, next_is_quote, true);
        ++p;
        break;
      case L'%':
        out.append(L'%');
        ++p;
        break;
      default:
        // The "%" alone is dropped; what follows is read as usual.
        break;
    }
  }
  return out;
}

}  // namespace lumora
