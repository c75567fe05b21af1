// make_decoder: the decoder and its settings for each character set
// identifier. Positive identifiers are code pages, negative ones the
// program's own encodings and their signature variants.
#include "base/text/decoder.h"

#include "base/app.h"
#include "base/text/charset_id.h"
#include "base/text/dbcs_char_next.h"
#include "base/text/leading_bytes.h"
#include "base/text/r_iso2022.h"
#include "base/text/r_mbcs.h"
#include "base/text/r_ucs.h"
#include "base/text/r_utf32.h"
#include "base/text/r_utf5.h"
#include "base/text/r_utf7.h"
#include "base/text/utf8_convert.h"

#include <windows.h>

#include <memory>

namespace zevo {

namespace {

// The form with the mark of each Unicode encoding that has one; 0 for any
// other character set.
int marked_form(int charset) {
  switch (charset) {
    case kCsUtf8:
    case kCsUtf8Sig:
      return kCsUtf8Sig;
    case kCsUtf16Be:
    case kCsUtf16BeBom:
      return kCsUtf16BeBom;
    case kCsUtf16Le:
    case kCsUtf16LeBom:
      return kCsUtf16LeBom;
    case kCsUtf32Be:
    case kCsUtf32BeBom:
      return kCsUtf32BeBom;
    case kCsUtf32Le:
    case kCsUtf32LeBom:
      return kCsUtf32LeBom;
    default:
      return 0;
  }
}

}  // namespace

std::unique_ptr<TextFileRPimpl> make_decoder(int charset, const uint8_t* begin,
                                             const uint8_t* end) {
  // The mark (the UTF-8 signature) at the very start is not text and is
  // skipped, whichever form was asked for; a U+FEFF after it is a character.
  const int marked = marked_form(charset);
  if (marked && starts_with_leading_bytes(marked, begin, static_cast<size_t>(end - begin)))
    begin += leading_bytes_of(marked)->length;
  switch (charset) {
    case kCsLatin1:
      // Latin-1: each byte is its own code point.
      return std::make_unique<rUCS<unsigned char>>(begin, end, false);
    case kCsUtf7:
      return std::make_unique<rUtf7>(begin, end);
    case kCsUtf5:
      return std::make_unique<rUtf5>(begin, end);
    case kCsUtf16BeBom:
    case kCsUtf16Be:
      return std::make_unique<rUCS<unsigned short>>(begin, end, true);
    case kCsUtf16LeBom:
    case kCsUtf16Le:
      return std::make_unique<rUCS<unsigned short>>(begin, end, false);
    case kCsUtf32BeBom:
    case kCsUtf32Be:
      return std::make_unique<rUtf32>(begin, end, true);
    case kCsUtf32LeBom:
    case kCsUtf32Le:
      return std::make_unique<rUtf32>(begin, end, false);
    case kCsIso2022Jp:
      return std::make_unique<rIso2022>(begin, end, rIso2022::kIso2022Jp);
    case kCsEucJp:
      return std::make_unique<rIso2022>(begin, end, rIso2022::kEucJp);
    case kCsIso2022Kr:
      return std::make_unique<rIso2022>(begin, end, rIso2022::kIso2022Kr);
    case kCsIso2022Cn:
      return std::make_unique<rIso2022>(begin, end, rIso2022::kIso2022Cn);
    case kCsHz:
      return std::make_unique<rIso2022>(begin, end, rIso2022::kHz);
    case kCsUtf8Sig:
    case kCsUtf8:
      // Windows 95 has no UTF-8 in MultiByteToWideChar.
      return std::make_unique<rMBCS>(begin, end, kCsUtf8, utf8_char_next,
                                     is_win95() ? utf8_to_utf16 : MultiByteToWideChar);
    default:
      return std::make_unique<rMBCS>(begin, end, static_cast<unsigned>(charset), dbcs_char_next,
                                     MultiByteToWideChar);
  }
}

std::unique_ptr<TextFileRPimpl> make_part_decoder(int charset, const uint8_t* begin,
                                                  const uint8_t* end) {
  if (charset == kCsUtf8 || charset == kCsUtf8Sig)
    return std::make_unique<rMBCS>(begin, end, kCsUtf8, utf8_char_next,
                                   is_win95() ? utf8_to_utf16 : MultiByteToWideChar);
  // Code pages of one byte per character (Latin-1 among them): every byte is
  // a character of its own, and the decoder ends a line at every LF byte.
  CPINFO info;
  if (charset > 0 && GetCPInfo(static_cast<UINT>(charset), &info) && info.MaxCharSize == 1)
    return make_decoder(charset, begin, end);
  return nullptr;
}

}  // namespace zevo
