// UTF-16 text with a reference-counted, copy-on-write buffer.
//
//   String ──► [refs | length | capacity | text ... 0]   (12 + 2 × capacity bytes)
//   String ──┘
//
// Copies share one buffer; a write first makes the buffer unique (reserve).
// All empty strings share one static buffer whose count never reaches zero,
// so a string holding it always sees a count of at least 2 and moves to a
// buffer of its own before any write. Single-threaded: no locks.
#pragma once

#include "base/object.h"

#include <cstdint>

namespace zevo {

class String : public Object {
 public:
  String();
  // len -1 measures text; len 0 shares the empty buffer.
  String(const wchar_t* text, int len = -1);  // NOLINT: implicit from text on purpose
  String(const String& other);
  String& operator=(const String& other);
  ~String() override;

  void set_text(const wchar_t* text, int len = -1);
  void append(const wchar_t* text, int n);
  void append(wchar_t c) { append(&c, 1); }
  // Replaces the text by string-table entry id of the program's module; an
  // entry that does not exist gives the empty text.
  void load_resource(unsigned id);
  void set_int(int value);
  int to_int() const;
  // Removes the last n characters; n at or above the length empties the string.
  void trim_right(int n);

  int length() const { return buf_->length - 1; }
  const wchar_t* c_str() const { return text_of(buf_); }

  // Number of String objects sharing this buffer (copy-on-write bookkeeping).
  int share_count() const { return buf_->refs; }
  bool shares_buffer_with(const String& other) const { return buf_ == other.buf_; }
  bool uses_empty_buffer() const;

  // Start-up step: puts the shared empty buffer in its initial state.
  static void init_empty_buffer();
  static int empty_buffer_refs();

 protected:
  struct Buffer {
    int32_t refs;
    int32_t length;    // units including the terminating zero
    int32_t capacity;  // units the text area holds
    // the text area follows at offset kHeaderBytes
  };
  static constexpr int kHeaderBytes = 12;
  static wchar_t* text_of(Buffer* b) {
    return reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(b) + kHeaderBytes);
  }
  static const wchar_t* text_of(const Buffer* b) {
    return reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(b) + kHeaderBytes);
  }

  // The one primitive behind every write: returns the text area of a buffer
  // owned only by this string with at least min_capacity units. When a new
  // buffer is needed it holds count units copied from source.
  wchar_t* reserve(int min_capacity, const wchar_t* source, int count);
  wchar_t* reserve_keeping(int min_capacity) {
    return reserve(min_capacity, c_str(), buf_->length);
  }
  wchar_t* reserve_discarding(int min_capacity) { return reserve(min_capacity, L"", 1); }
  void set_length(int units_without_zero);
  void switch_to_empty();

 private:
  static Buffer* allocate(int capacity);
  static void release(Buffer* b);
  static Buffer* empty_buffer();

  Buffer* buf_;
};

// A String whose owner writes into the buffer directly, then fixes the length.
class RawString : public String {
 public:
  using String::String;
  // A writable text area of at least min_capacity units, owned only by this
  // string; the current text is kept.
  wchar_t* reserve_raw(int min_capacity) { return reserve_keeping(min_capacity); }
  // Writes the terminating zero at n (n -1 measures the text) and sets the length.
  void fix_length(int n = -1);
};

}  // namespace zevo
