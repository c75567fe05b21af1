// Character set identifier → encoder, and the bytes a file in that character
// set starts with.
#include "base/text/encoder.h"

#include "base/text/w_euc_jp.h"
#include "base/text/w_iso2022.h"
#include "base/text/w_iso_jp.h"
#include "base/text/w_mbcs.h"
#include "base/text/w_utf16.h"
#include "base/text/w_utf32.h"
#include "base/text/w_utf5.h"
#include "base/text/w_west.h"

#include <windows.h>

#include <cstdint>

namespace zevo {

TextFileWPimpl* make_encoder(int charset, FileW& file) {
  switch (charset) {
    case -65001:
    case 65001:
      return new wMBCS(file, 65001);
    case 1252:
      return new wWest(file);
    case -2:
      return new wUtf5(file);
    case -3:
    case -5:
      return new wUtf16BE(file);
    case -4:
    case -6:
      return new wUtf16LE(file);
    case -7:
    case -9:
      return new wUtf32BE(file);
    case -8:
    case -10:
      return new wUtf32LE(file);
    case -932:
      return new wEucJp(file);
    case -933:
      return new wIsoJp(file);
    case -950:
      return new wIso2022(file, 949, false);
    case -936:
      return new wIso2022(file, 936, false);
    case -937:
      return new wIso2022(file, 936, true);
    default:
      // Every other positive value is a code page (65000, UTF-7, included).
      // An identifier of none of the program's own encodings gets the ANSI
      // code page rather than no encoder, so that the text is not lost.
      return new wMBCS(file, charset > 0 ? static_cast<unsigned>(charset) : CP_ACP);
  }
}

void write_leading_bytes(int charset, FileW& file) {
  struct LeadingBytes {
    int charset;
    uint32_t count;
    uint8_t bytes[4];
  };
  static const LeadingBytes kTable[] = {
      {-65001, 3, {0xEF, 0xBB, 0xBF}},  // UTF-8 signature
      {-3, 2, {0xFE, 0xFF}},            // byte-order marks
      {-4, 2, {0xFF, 0xFE}},
      {-7, 4, {0x00, 0x00, 0xFE, 0xFF}},
      {-8, 4, {0xFF, 0xFE, 0x00, 0x00}},
      {-933, 3, {0x1B, 0x28, 0x42}},        // ESC ( B
      {-950, 4, {0x1B, 0x24, 0x29, 0x43}},  // ESC $ ) C: KS X 1001 for SO
      {-936, 4, {0x1B, 0x24, 0x29, 0x41}},  // ESC $ ) A: GB 2312 for SO
  };
  for (const LeadingBytes& entry : kTable) {
    if (entry.charset == charset) {
      file.write(entry.bytes, entry.count);
      return;
    }
  }
}

}  // namespace zevo
