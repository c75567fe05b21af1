// Character set identifier → encoder, and the bytes a file in that character
// set starts with.
#include "base/text/encoder.h"

#include "base/text/charset_id.h"
#include "base/text/leading_bytes.h"
#include "base/text/w_euc_jp.h"
#include "base/text/w_iso2022.h"
#include "base/text/w_iso_jp.h"
#include "base/text/w_mbcs.h"
#include "base/text/w_utf16.h"
#include "base/text/w_utf32.h"
#include "base/text/w_utf5.h"
#include "base/text/w_west.h"

#include <windows.h>

#include <memory>

namespace zevo {

std::unique_ptr<TextFileWPimpl> make_encoder(int charset, FileW& file) {
  switch (charset) {
    case kCsUtf8Sig:
    case kCsUtf8:
      return std::make_unique<wMBCS>(file, kCsUtf8);
    case kCsLatin1:
      return std::make_unique<wWest>(file);
    case kCsUtf5:
      return std::make_unique<wUtf5>(file);
    case kCsUtf16BeBom:
    case kCsUtf16Be:
      return std::make_unique<wUtf16BE>(file);
    case kCsUtf16LeBom:
    case kCsUtf16Le:
      return std::make_unique<wUtf16LE>(file);
    case kCsUtf32BeBom:
    case kCsUtf32Be:
      return std::make_unique<wUtf32BE>(file);
    case kCsUtf32LeBom:
    case kCsUtf32Le:
      return std::make_unique<wUtf32LE>(file);
    case kCsEucJp:
      return std::make_unique<wEucJp>(file);
    case kCsIso2022Jp:
      return std::make_unique<wIsoJp>(file);
    case kCsIso2022Kr:
      return std::make_unique<wIso2022>(file, kCsEucKr, false);
    case kCsIso2022Cn:
      return std::make_unique<wIso2022>(file, kCsGb2312, false);
    case kCsHz:
      return std::make_unique<wIso2022>(file, kCsGb2312, true);
    default:
      // Every other positive value is a code page (kCsUtf7 included).
      // An identifier of none of the program's own encodings gets the ANSI
      // code page rather than no encoder, so that the text is not lost.
      return std::make_unique<wMBCS>(file, charset > 0 ? static_cast<unsigned>(charset) : CP_ACP);
  }
}

void write_leading_bytes(int charset, FileW& file) {
  if (const LeadingBytes* lead = leading_bytes_of(charset)) file.write(lead->bytes, lead->length);
}

}  // namespace zevo
