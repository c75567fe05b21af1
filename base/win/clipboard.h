// The clipboard, open for the lifetime of the object, and reading its text.
// On NT the Unicode text is read in place from the clipboard's own block; on
// the 9x platform the ANSI text is converted into an array of the reader's.
//
//   Clipboard clip(owner, true);             // for reading: contents kept
//   Clipboard::Text t = clip.get_text();     // t.text() null: no text
//   ... use t.text() ...
//   t.release();                             // or at t's end, before clip's
//
// Opened for writing, the clipboard is emptied at once and this process owns
// it; the caller then sets its data.
#pragma once

#include "base/object.h"

#include <windows.h>

#include <cstddef>
#include <memory>

namespace zevo {

class Clipboard : public Object {
 public:
  // Text read from the clipboard, zero-terminated UTF-16, and its owner:
  // releasing it (release, or its end) unlocks the clipboard's block or
  // deletes the reader's array, so it goes before the Clipboard closes.
  class Text {
   public:
    // No text.
    Text() = default;
    // units lie in the clipboard's own block, locked for reading.
    static Text in_block(const wchar_t* units);
    // units are an array of the reader's.
    static Text in_array(std::unique_ptr<wchar_t[]> units);
    // The other text is empty after a move.
    Text(Text&& other) noexcept;
    Text& operator=(Text&& other) noexcept;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { release(); }

    // Null when the clipboard holds no text, or none that memory was found for.
    const wchar_t* text() const { return text_; }
    // True: the text lies in the clipboard's own block, locked for reading.
    // False: in an array of the reader's.
    bool locked() const { return locked_; }

    // Unlocks the clipboard's block or deletes the array; the text becomes
    // null, so a second release does nothing.
    void release();

   private:
    const wchar_t* text_ = nullptr;  // into the block, or array_.get()
    bool locked_ = false;
    std::unique_ptr<wchar_t[]> array_;  // when not locked_
  };

  // Opens the clipboard for owner. Not for reading, it is emptied at once;
  // when that fails it is closed again. The clipboard stays closed when
  // another window has it open; is_open tells.
  Clipboard(HWND owner, bool for_reading);
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard() override;

  bool is_open() const { return opened_; }

  // The clipboard's text as this platform provides it: get_unicode_text on
  // NT, get_ansi_text on 9x.
  Text get_text() const;
  // CF_UNICODETEXT, locked in place. A block without a terminating zero is
  // copied into an array of the reader's and terminated there instead, so
  // that the text never runs past the block.
  Text get_unicode_text() const;
  // CF_TEXT, converted from the ANSI code page into an array of the
  // reader's; the block is unlocked again at once.
  Text get_ansi_text() const;

  // ANSI code page text of at most size bytes (ending at the first zero
  // byte, or at size when there is none) as an array of UTF-16 units,
  // zero-terminated; three units per byte and never less than one unit.
  // Empty text gives an empty zero-terminated array; locked is false.
  static Text text_from_ansi(const char* ansi, size_t size);

 private:
  bool opened_;
};

}  // namespace zevo
