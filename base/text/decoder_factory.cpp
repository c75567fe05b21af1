// make_decoder: the decoder and its settings for each character set
// identifier. Positive identifiers are code pages, negative ones the
// program's own encodings and their signature variants.
#include "base/text/decoder.h"

#include "base/app.h"
#include "base/text/dbcs_char_next.h"
#include "base/text/r_iso2022.h"
#include "base/text/r_mbcs.h"
#include "base/text/r_ucs.h"
#include "base/text/r_utf32.h"
#include "base/text/r_utf5.h"
#include "base/text/r_utf7.h"
#include "base/text/utf8_convert.h"

#include <windows.h>

namespace zevo {

TextFileRPimpl* make_decoder(int charset, const uint8_t* begin, const uint8_t* end) {
  switch (charset) {
    case 1252:
      // Latin-1: each byte is its own code point.
      return new rUCS<unsigned char>(begin, end, false);
    case 65000:
      return new rUtf7(begin, end);
    case -2:
      return new rUtf5(begin, end);
    case -3:
    case -5:
      return new rUCS<unsigned short>(begin, end, true);
    case -4:
    case -6:
      return new rUCS<unsigned short>(begin, end, false);
    case -7:
    case -9:
      return new rUtf32(begin, end, true);
    case -8:
    case -10:
      return new rUtf32(begin, end, false);
    case -933:
      return new rIso2022(begin, end, rIso2022::kIso2022Jp);
    case -932:
      return new rIso2022(begin, end, rIso2022::kEucJp);
    case -950:
      return new rIso2022(begin, end, rIso2022::kIso2022Kr);
    case -936:
      return new rIso2022(begin, end, rIso2022::kIso2022Cn);
    case -937:
      return new rIso2022(begin, end, rIso2022::kHz);
    case -65001:
    case 65001:
      // The signature is skipped whichever identifier was asked for.
      if (end - begin > 2 && begin[0] == 0xEF && begin[1] == 0xBB && begin[2] == 0xBF) begin += 3;
      // Windows 95 has no UTF-8 in MultiByteToWideChar.
      return new rMBCS(begin, end, 65001, utf8_char_next,
                       is_win95() ? utf8_to_utf16 : MultiByteToWideChar);
    default:
      return new rMBCS(begin, end, static_cast<unsigned>(charset), dbcs_char_next,
                       MultiByteToWideChar);
  }
}

}  // namespace zevo
