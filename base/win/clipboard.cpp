// The scoped open clipboard and its text.
#include "base/win/clipboard.h"

#include "base/app.h"

#include <cstring>

namespace zevo {

namespace {
constexpr Clipboard::Text kNoText = {nullptr, false};
}  // namespace

void Clipboard::Text::release() {
  if (!text) return;
  if (locked) {
    GlobalUnlock(GlobalHandle(text));
  } else {
    delete[] text;
  }
  text = nullptr;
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
  if (!opened_) return kNoText;
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (!block) return kNoText;
  const wchar_t* units = static_cast<const wchar_t*>(GlobalLock(block));
  if (!units) return kNoText;
  size_t count = GlobalSize(block) / sizeof(wchar_t);
  size_t length = 0;
  while (length < count && units[length] != L'\0')
    ++length;
  if (length < count) return Text{units, true};

  // Another program set a block without a terminating zero. (Wine terminates
  // such blocks itself when they are set; Windows hands them on as they are.)
  wchar_t* copy = new wchar_t[length + 1];
  std::memcpy(copy, units, length * sizeof(wchar_t));
  copy[length] = L'\0';
  GlobalUnlock(block);
  return Text{copy, false};
}

Clipboard::Text Clipboard::get_ansi_text() const {
  if (!opened_) return kNoText;
  HANDLE block = GetClipboardData(CF_TEXT);
  if (!block) return kNoText;
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return kNoText;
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
  wchar_t* units = new wchar_t[capacity];
  int converted = 0;
  if (length > 0)
    converted = MultiByteToWideChar(CP_ACP, 0, ansi, static_cast<int>(length), units,
                                    static_cast<int>(capacity - 1));
  units[converted] = L'\0';
  return Text{units, false};
}

}  // namespace zevo
