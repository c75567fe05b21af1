#!/usr/bin/env python3
"""How often text in a legacy character set is also valid UTF-8, and how
much of it is not: the figures behind the UTF-8 steps of automatic
detection (base/text/charset_detect.cpp, utf8_validity.h).

    utf8_lookalikes.py [MAN_ROOT]

Japanese sentences of 5 to 500 characters (kana, kanji, half-width katakana,
symbols) are taken from the Japanese manual pages under MAN_ROOT (default
/usr/share/man, Debian's manpages-ja) and from a few written here, and
encoded by Python's codecs as Shift_JIS (cp932) and EUC-JP; text of the
other manual-page languages is encoded in its Windows or KOI8 code page.
Each sample is scanned as the detector scans it (scan() below mirrors
scan_utf8 in utf8_validity.cpp) and the figures are printed:

  - per length band, how many Japanese samples are valid UTF-8 with at
    least one multi-byte sequence, and the most multi-byte sequences such a
    sample held;
  - how many samples the rule of utf8_validity.cpp (judge() below) takes
    for valid or damaged UTF-8 under the ANSI code pages 932 and 1252;
  - per encoding, the fewest invalid sequences per multi-byte sequence any
    sample held (the ratio a damaged UTF-8 file must stay under).
"""
import gzip
import os
import random
import re
import sys
import unicodedata

WRITTEN = [
    "ｶﾀｶﾅのﾃｽﾄです。", "ﾃﾞｰﾀﾍﾞｰｽｻｰﾊﾞｰ", "ｺﾝﾋﾟｭｰﾀｰ", "ｱｲｳｴｵ ｶｷｸｹｺ",
    "※注意：①から③まで順に", "〒100-0001 東京都千代田区", "★☆♪→←↑↓",
    "価格は￥1,000（税込）です。", "「はい」と彼は言った。", "ﾁｬｰﾊﾝとﾗｰﾒﾝ",
    "今日は晴れ。明日は雨。", "第３章　設定ファイルの書式", "ＡＢＣ　ＸＹＺ　１２３",
    "山田太郎様", "お問い合わせ先：営業部", "ｿﾌﾄｳｪｱ ﾃﾞｨｽｸ ｷｬｯｼｭ",
    "漢字変換", "東京", "大阪", "日本語", "検索", "置換", "保存", "終了",
]

# Half-width katakana for the full-width ones that have one (NFKC maps the
# half-width forms to the full-width).
HALF = {}
for code in range(0xFF61, 0xFFA0):
    full = unicodedata.normalize("NFKC", chr(code))
    if len(full) == 1 and full not in HALF:
        HALF[full] = chr(code)
# Voiced kana: the half-width letter and a half-width voiced mark.
for full in "ガギグゲゴザジズゼゾダヂヅデドバビブベボ":
    HALF[full] = HALF[chr(ord(full) - 1)] + "\uFF9E"
for full in "パピプペポ":
    HALF[full] = HALF[chr(ord(full) - 2)] + "\uFF9F"


def half_width(text):
    return "".join(HALF.get(ch, ch) if "\u30A0" <= ch <= "\u30FF" else ch for ch in text)


GROFF = re.compile(r"\\f[A-Z0-9]|\\f\(..|\\[-&,/\\]|\\\(..|\\\*.|\\s[-+]?\d")


def man_lines(root, language):
    folder = os.path.join(root, language)
    lines = []
    for dirpath, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            if not name.endswith(".gz"):
                continue
            try:
                with gzip.open(os.path.join(dirpath, name), "rt", encoding="utf-8") as f:
                    for line in f:
                        if line.startswith((".", "'")):
                            continue
                        line = GROFF.sub("", line).strip()
                        if line:
                            lines.append(line)
            except (OSError, UnicodeDecodeError):
                continue
    return lines


def is_japanese(line):
    return any("\u3040" <= ch <= "\u30FF" or "\u4E00" <= ch <= "\u9FFF" for ch in line)


LENGTHS = (5, 6, 8, 10, 12, 15, 20, 30, 50, 80, 120, 200, 300, 500)
PER_LENGTH = 4000


def japanese_samples(root, rng):
    lines = [l for l in man_lines(root, "ja") if is_japanese(l)]
    text = "".join(lines)
    samples = list(WRITTEN)
    for length in LENGTHS:
        for _ in range(PER_LENGTH):
            start = rng.randrange(0, max(1, len(text) - length))
            piece = text[start:start + length]
            if rng.random() < 0.3:
                piece = half_width(piece)
            samples.append(piece)
    return samples


def scan(data):
    """(multi-byte sequences, invalid sequences, sequences of 3 or 4 bytes)
    of data read as UTF-8.
    An invalid sequence is a maximal subpart: a lead byte and the following
    bytes that were valid for it, or one stray byte."""
    multi = invalid = longer = 0
    i, n = 0, len(data)
    while i < n:
        b = data[i]
        if b < 0x80:
            i += 1
            continue
        if 0xC2 <= b <= 0xDF:
            need, low, high = 1, 0x80, 0xBF
        elif 0xE0 <= b <= 0xEF:
            need = 2
            low, high = (0xA0, 0xBF) if b == 0xE0 else (0x80, 0x9F) if b == 0xED else (0x80, 0xBF)
        elif 0xF0 <= b <= 0xF4:
            need = 3
            low, high = (0x90, 0xBF) if b == 0xF0 else (0x80, 0x8F) if b == 0xF4 else (0x80, 0xBF)
        else:
            invalid += 1
            i += 1
            continue
        j = i + 1
        ok = True
        for k in range(need):
            lo, hi = (low, high) if k == 0 else (0x80, 0xBF)
            if j < n and lo <= data[j] <= hi:
                j += 1
            else:
                ok = False
                break
        if ok:
            multi += 1
            longer += need > 1
        else:
            invalid += 1
        i = j
    return multi, invalid, longer


def valid_japanese(data):
    """Whether the bytes read as Shift_JIS or EUC-JP without an error."""
    for codec in ("cp932", "euc_jp"):
        try:
            data.decode(codec)
            return True
        except UnicodeDecodeError:
            pass
    return False


def unusual_in_short_text(c):
    """unusual_in_short_text of utf8_validity.cpp, for a two-byte sequence's
    character."""
    usual = (0xA0 <= c <= 0x17F or 0x218 <= c <= 0x21B or 0x384 <= c <= 0x3CE or
             0x400 <= c <= 0x45F)
    return not usual


def unusual_count(data):
    """The two-byte sequences of valid UTF-8 data whose character short text
    rarely holds."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return 0
    return sum(1 for ch in text if 0x80 <= ord(ch) <= 0x7FF and unusual_in_short_text(ord(ch)))


def prose_japanese(data):
    """Whether the bytes read as Japanese prose, kana among it, in Shift_JIS
    or EUC-JP (an approximation of judge_japanese's kJapanese: at least 20 %
    of the characters beyond ASCII kana)."""
    for codec in ("cp932", "euc_jp"):
        try:
            text = data.decode(codec)
        except UnicodeDecodeError:
            continue
        wide = [ch for ch in text if ord(ch) >= 0x80]
        kana = [ch for ch in wide if "\u3040" <= ch <= "\u30FF"]
        if wide and len(kana) * 5 >= len(wide):
            return True
    return False


def judge(data, ansi):
    """The rule of utf8_validity.cpp: "valid", "damaged" or None."""
    multi, invalid, longer = scan(data)
    if not multi:
        return None
    if not invalid:
        if ansi == 932 and multi < 5 and (
                prose_japanese(data) or (valid_japanese(data) and unusual_count(data) > 0)):
            return None
        return "valid"
    if multi >= 4 * invalid and not valid_japanese(data):
        return "damaged"
    return None


BANDS = [(5, 9), (10, 19), (20, 49), (50, 99), (100, 199), (200, 500)]
OTHERS = [("de", "cp1252"), ("fr", "cp1252"), ("es", "cp1252"), ("pl", "cp1250"),
          ("cs", "cp1250"), ("hu", "cp1250"), ("ru", "cp1251"), ("ru", "koi8_r"),
          ("el", "cp1253"), ("ko", "cp949")]


EVIDENCE = (1, 4, 8, 16, 32)


def note_lowest(lowest, key, multi, invalid, size):
    """Keeps, for each least number of multi-byte sequences in EVIDENCE, the
    sample with the fewest invalid sequences per multi-byte one."""
    if not invalid or not multi:
        return
    for least in EVIDENCE:
        if multi < least:
            break
        ratio = invalid / multi
        if (key, least) not in lowest or ratio < lowest[(key, least)][0]:
            lowest[(key, least)] = (ratio, invalid, multi, size)


def report_japanese(samples):
    print("Japanese text read as UTF-8, by length in characters:")
    print("  %-10s %-9s %7s %12s %16s %9s %9s" % ("length", "codec", "samples", "valid UTF-8",
                                                   "most multi-byte", "rule 932", "rule 1252"))
    lowest = {}
    for codec in ("cp932", "euc_jp"):
        for low, high in BANDS:
            total = valid = most = taken_932 = taken_1252 = 0
            for s in samples:
                if not low <= len(s) <= high:
                    continue
                try:
                    data = s.encode(codec)
                except UnicodeEncodeError:
                    continue
                multi, invalid, _ = scan(data)
                total += 1
                if invalid == 0 and multi > 0:
                    valid += 1
                    most = max(most, multi)
                taken_932 += judge(data, 932) is not None
                taken_1252 += judge(data, 1252) is not None
                note_lowest(lowest, codec, multi, invalid, len(data))
            print("  %3d-%-6d %-9s %7d %6d (%4.2f %%) %10d %14d %9d" %
                  (low, high, codec, total, valid, 100.0 * valid / max(1, total), most,
                   taken_932, taken_1252))
    return lowest


def report_others(root, rng):
    lowest = {}
    valid_counts = {}
    taken = {}
    for language, codec in OTHERS:
        # Some pages hold UTF-8 read as Latin-1 ("nÃºmero"): in their code
        # page those lines are UTF-8 again, not text of the code page.
        lines = [l for l in man_lines(root, language) if "Ã" not in l]
        text = " ".join(lines)
        if not text:
            continue
        for length in (20, 50, 100, 300, 1000, 4000):
            for _ in range(200):
                start = rng.randrange(0, max(1, len(text) - length))
                data = text[start:start + length].encode(codec, "replace")
                multi, invalid, _ = scan(data)
                if judge(data, 1252) is not None:
                    taken[key] = taken.get(key, 0) + 1
                key = "%s %s" % (language, codec)
                if invalid == 0 and multi > 0:
                    valid_counts[key] = valid_counts.get(key, 0) + 1
                note_lowest(lowest, key, multi, invalid, len(data))
    return lowest, valid_counts, taken


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/man"
    rng = random.Random(20261226)
    samples = japanese_samples(root, rng)
    lowest = report_japanese(samples)
    others, valid_others, taken = report_others(root, rng)
    lowest.update(others)
    print()
    print("Valid UTF-8 among the other languages' samples (20-4000 characters):")
    for key in sorted(valid_others):
        print("  %-14s %d" % (key, valid_others[key]))
    if not valid_others:
        print("  none")
    print("Taken for valid or damaged UTF-8 by the rule:")
    for key in sorted(taken):
        print("  %-14s %d" % (key, taken[key]))
    if not taken:
        print("  none")
    print()
    print("The fewest invalid sequences per multi-byte sequence, among the samples with")
    print("at least that many multi-byte sequences:")
    print("  %-14s %s" % ("", "".join("%18s" % (">= %d" % least) for least in EVIDENCE)))
    for key in sorted(set(k for k, _ in lowest)):
        cells = []
        for least in EVIDENCE:
            found = lowest.get((key, least))
            cells.append("%18s" % ("%.3f (%d/%d)" % (found[0], found[1], found[2])
                                   if found else "-"))
        print("  %-14s %s" % (key, "".join(cells)))


if __name__ == "__main__":
    main()
