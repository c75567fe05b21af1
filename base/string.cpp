// Copy-on-write UTF-16 strings.
#include "base/string.h"

#include "base/app.h"
#include "base/memory_manager.h"
#include "base/number.h"
#include "base/string_resource.h"

#include <windows.h>

#include <cstring>

namespace zevo {

namespace {
// The shared empty buffer: header followed directly by a four-unit text area.
struct EmptyBuffer {
  int32_t refs;
  int32_t length;
  int32_t capacity;
  wchar_t text[4];
};
EmptyBuffer g_empty = {1, 1, 4, {0, 0, 0, 0}};
}  // namespace

String::Buffer* String::empty_buffer() {
  return reinterpret_cast<Buffer*>(&g_empty);
}

void String::init_empty_buffer() {
  g_empty = {1, 1, 4, {0, 0, 0, 0}};
}

int String::empty_buffer_refs() {
  return g_empty.refs;
}

bool String::uses_empty_buffer() const {
  return buf_ == empty_buffer();
}

String::Buffer* String::allocate(int capacity) {
  return static_cast<Buffer*>(mem().alloc(kHeaderBytes + 2 * static_cast<size_t>(capacity)));
}

void String::release(Buffer* b) {
  if (--b->refs <= 0) mem().dealloc(b, kHeaderBytes + 2 * static_cast<size_t>(b->capacity));
}

String::String() : buf_(empty_buffer()) {
  ++buf_->refs;
}

String::String(const wchar_t* text, int len) {
  if (len < 0) len = lstrlenW(text);
  if (len == 0) {
    buf_ = empty_buffer();
    ++buf_->refs;
    return;
  }
  buf_ = allocate(len + 1);
  buf_->refs = 1;
  buf_->capacity = len + 1;
  std::memcpy(text_of(buf_), text, 2 * static_cast<size_t>(len));
  set_length(len);
}

String::String(const String& other) : Object(), buf_(other.buf_) {
  ++buf_->refs;
}

String& String::operator=(const String& other) {
  if (buf_ != other.buf_) {
    ++other.buf_->refs;
    release(buf_);
    buf_ = other.buf_;
  }
  return *this;
}

String::~String() {
  release(buf_);
}

wchar_t* String::reserve(int min_capacity, const wchar_t* source, int count) {
  if (buf_->refs <= 1 && buf_->capacity >= min_capacity) return text_of(buf_);
  int capacity = min_capacity > buf_->capacity ? min_capacity : buf_->capacity;
  Buffer* fresh = allocate(capacity);
  fresh->refs = 1;
  fresh->length = count;
  fresh->capacity = capacity;
  std::memcpy(text_of(fresh), source, 2 * static_cast<size_t>(count));
  release(buf_);
  buf_ = fresh;
  return text_of(fresh);
}

void String::set_length(int units_without_zero) {
  text_of(buf_)[units_without_zero] = L'\0';
  buf_->length = units_without_zero + 1;
}

void String::switch_to_empty() {
  if (buf_ == empty_buffer()) return;
  release(buf_);
  buf_ = empty_buffer();
  ++buf_->refs;
}

void String::set_text(const wchar_t* text, int len) {
  if (len < 0) len = lstrlenW(text);
  if (len == 0) {
    switch_to_empty();
    return;
  }
  // A source inside this buffer survives: a unique buffer is large enough for
  // any part of itself, and a shared one is not released by reserve.
  wchar_t* area = reserve_discarding(len + 1);
  std::memmove(area, text, 2 * static_cast<size_t>(len));
  set_length(len);
}

void String::append(const wchar_t* text, int n) {
  if (n <= 0) return;
  int old_length = length();
  // The source may be this string's own text, which reserve may free when it
  // moves to a larger buffer; remember its offset to find it again.
  const wchar_t* own = c_str();
  bool from_self = text >= own && text < own + buf_->length;
  ptrdiff_t offset = text - own;
  wchar_t* area = reserve_keeping(old_length + n + 1);
  if (from_self) text = area + offset;
  std::memmove(area + old_length, text, 2 * static_cast<size_t>(n));
  set_length(old_length + n);
}

void String::load_resource(unsigned id) {
  // Copied whole from the module's resources, however long.
  const StringResource entry = find_string_resource(app().instance(), id);
  if (entry.text) {
    set_text(entry.text, entry.length);
  } else {
    set_text(L"", 0);
  }
}

void String::set_int(int value) {
  if (value == 0) {
    set_text(L"0", 1);
    return;
  }
  wchar_t digits[12];
  int pos = 12;
  // The magnitude as unsigned, so that the most negative value has one too.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  while (magnitude) {
    digits[--pos] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  }
  if (value < 0) digits[--pos] = L'-';
  set_text(digits + pos, 12 - pos);
}

int String::to_int() const {
  return parse_int(c_str());
}

void String::trim_right(int n) {
  if (n <= 0) return;
  if (n < length()) {
    int new_length = length() - n;
    reserve_keeping(0);
    set_length(new_length);
  } else {
    switch_to_empty();
  }
}

void RawString::fix_length(int n) {
  if (n < 0) n = lstrlenW(c_str());
  set_length(n);
}

}  // namespace zevo
