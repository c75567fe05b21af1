// The scoped open clipboard and its text.
#include "base/win/clipboard.h"

#include "base/app.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace zevo {

Clipboard::Text Clipboard::Text::in_block(const wchar_t* units) {
  Text t;
  t.text_ = units;
  t.locked_ = true;
  return t;
}

Clipboard::Text Clipboard::Text::in_array(std::unique_ptr<wchar_t[]> units) {
  Text t;
  t.text_ = units.get();
  t.array_ = std::move(units);
  return t;
}

Clipboard::Text::Text(Text&& other) noexcept
    : text_(other.text_), locked_(other.locked_), array_(std::move(other.array_)) {
  other.text_ = nullptr;
  other.locked_ = false;
}

Clipboard::Text& Clipboard::Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    release();
    text_ = other.text_;
    locked_ = other.locked_;
    array_ = std::move(other.array_);
    other.text_ = nullptr;
    other.locked_ = false;
  }
  return *this;
}

void Clipboard::Text::release() {
  if (text_ && locked_) GlobalUnlock(GlobalHandle(text_));
  array_.reset();
  text_ = nullptr;
  locked_ = false;
}

Clipboard::Clipboard(HWND owner, bool for_reading) : opened_(OpenClipboard(owner) != FALSE) {
  if (opened_ && !for_reading && !EmptyClipboard()) {
    CloseClipboard();
    opened_ = false;
  }
}

Clipboard::~Clipboard() {
  if (opened_) CloseClipboard();
}

Clipboard::Text Clipboard::get_text() const {
  return is_nt() ? get_unicode_text() : get_ansi_text();
}

Clipboard::Text Clipboard::get_unicode_text() const {
  if (!opened_) return Text();
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (!block) return Text();
  const wchar_t* units = static_cast<const wchar_t*>(GlobalLock(block));
  if (!units) return Text();
  size_t count = GlobalSize(block) / sizeof(wchar_t);
  size_t length = 0;
  while (length < count && units[length] != L'\0')
    ++length;
  if (length < count) return Text::in_block(units);

  // Another program set a block without a terminating zero. (Wine terminates
  // such blocks itself when they are set; Windows hands them on as they are.)
  // Terminated by the zeroing; no text when there is no memory for it.
  std::unique_ptr<wchar_t[]> copy(new (std::nothrow) wchar_t[length + 1]());
  if (copy) std::memcpy(copy.get(), units, length * sizeof(wchar_t));
  GlobalUnlock(block);
  return copy ? Text::in_array(std::move(copy)) : Text();
}

Clipboard::Text Clipboard::get_ansi_text() const {
  if (!opened_) return Text();
  HANDLE block = GetClipboardData(CF_TEXT);
  if (!block) return Text();
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return Text();
  Text text = text_from_ansi(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return text;
}

Clipboard::Text Clipboard::text_from_ansi(const char* ansi, size_t size) {
  size_t length = 0;
  while (length < size && ansi[length] != '\0')
    ++length;
  // One byte gives at most one unit, so three per byte leave room for the
  // terminator from one byte on; the empty text still needs its terminator.
  size_t capacity = length > 0 ? 3 * length : 1;
  std::unique_ptr<wchar_t[]> units(new (std::nothrow) wchar_t[capacity]());
  if (!units) return Text();  // no memory for the text: none
  int converted = 0;
  if (length > 0)
    converted = MultiByteToWideChar(CP_ACP, 0, ansi, static_cast<int>(length), units.get(),
                                    static_cast<int>(capacity - 1));
  units[converted] = L'\0';
  return Text::in_array(std::move(units));
}

}  // namespace zevo
