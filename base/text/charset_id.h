// The character set identifiers: the one vocabulary of detection, the
// decoder and encoder factories, the list of character sets and whatever
// stores or passes an identifier on.
//
//   > 0   a Windows code page; the identifier is the code page number itself,
//         so these names serve as code page numbers wherever one is converted
//   = 0   detect automatically (never written)
//   < 0   an encoding the program handles itself, or a variant of one with or
//         without its byte-order mark or signature
//
// The values are what settings files store and command lines carry ("-c932"),
// so they are plain ints and never change. They sit in an inline namespace so
// that a file made mostly of identifiers (a test's tables) can take these
// names alone with `using namespace zevo::charset_ids`.
#pragma once

namespace zevo {
inline namespace charset_ids {

constexpr int kCsAuto = 0;

// Code pages.
constexpr int kCsShiftJis = 932;
constexpr int kCsGb2312 = 936;  // Chinese, GBK
constexpr int kCsEucKr = 949;   // Korean, Unified Hangul Code
constexpr int kCsBig5 = 950;
constexpr int kCsJohab = 1361;
constexpr int kCsLatin2 = 1250;  // Central European
constexpr int kCsCyrillic = 1251;
constexpr int kCsLatin1 = 1252;  // read and written as bytes U+0000-U+00FF, not by the code page
constexpr int kCsGreek = 1253;
constexpr int kCsTurkish = 1254;
constexpr int kCsBaltic = 1257;
constexpr int kCsVietnamese = 1258;
constexpr int kCsThai = 874;
constexpr int kCsDosUs = 437;
constexpr int kCsKoi8R = 20866;
constexpr int kCsKoi8U = 21866;
constexpr int kCsUtf7 = 65000;
constexpr int kCsUtf8 = 65001;  // without signature ("UTF-8N")

// The program's own encodings.
constexpr int kCsUtf8Sig = -65001;  // UTF-8 with the signature EF BB BF
constexpr int kCsUtf5 = -2;
constexpr int kCsUtf16BeBom = -3;  // UTF-16 big-endian with byte-order mark
constexpr int kCsUtf16LeBom = -4;
constexpr int kCsUtf16Be = -5;  // ... without
constexpr int kCsUtf16Le = -6;
constexpr int kCsUtf32BeBom = -7;
constexpr int kCsUtf32LeBom = -8;
constexpr int kCsUtf32Be = -9;
constexpr int kCsUtf32Le = -10;
constexpr int kCsEucJp = -932;
constexpr int kCsIso2022Jp = -933;
constexpr int kCsIso2022Kr = -950;
constexpr int kCsIso2022Cn = -936;
constexpr int kCsHz = -937;

// Code pages that are no identifiers of their own: Latin-2, Cyrillic and
// Greek are offered when the ISO 8859 code page of their script is present.
constexpr unsigned kCpIsoLatin2 = 28592;    // ISO 8859-2
constexpr unsigned kCpIsoCyrillic = 28595;  // ISO 8859-5
constexpr unsigned kCpIsoGreek = 28597;     // ISO 8859-7

}  // namespace charset_ids
}  // namespace zevo
