#!/usr/bin/python3
"""Writes one small file for every character set the program offers, each
encoded by Python's codecs (or iconv, or by hand where Python has none), and
prints a line per file for the charsets scenario:

    ID <TAB> ENGLISH NAME <TAB> JAPANESE NAME <TAB> FILE <TAB> TEXT

TEXT is what the program must show, with CR LF written as \\r\\n.

    charset_files.py FOLDER
"""
import os
import subprocess
import sys

JA = "日本語のテキストです"
KO = "한국어 텍스트"
ZH = "中文文本"

# id, English name, Japanese name, text, how to encode it
ROWS = [
    (0, "AutoDetect", "自動判定", JA, "shift_jis"),
    (932, "Japanese(ShiftJIS)", "日本語(ShiftJIS)", JA, "shift_jis"),
    (-932, "Japanese(EUC)", "日本語(EUC)", JA, "euc_jp"),
    (-933, "Japanese(ISO-2022-JP)", "日本語(ISO-2022-JP)", JA, "iso2022_jp"),
    (-2, "UTF-5", "UTF-5", "héllo 日本", "utf5"),
    (65000, "UTF-7", "UTF-7", "héllo 日本", "utf_7"),
    (-65001, "UTF-8", "UTF-8", "héllo 日本 ☃", "utf_8_sig"),
    (65001, "UTF-8N", "UTF-8N", "héllo 日本 ☃", "utf_8"),
    (-3, "UTF-16BE(BOM)", "UTF-16BE(BOM)", "héllo 日本 ☃", "bom utf_16_be"),
    (-4, "UTF-16LE(BOM)", "UTF-16LE(BOM)", "héllo 日本 ☃", "bom utf_16_le"),
    (-5, "UTF-16BE", "UTF-16BE", "héllo 日本 ☃", "utf_16_be"),
    (-6, "UTF-16LE", "UTF-16LE", "héllo 日本 ☃", "utf_16_le"),
    (-7, "UTF-32BE(BOM)", "UTF-32BE(BOM)", "héllo 日本 ☃", "bom utf_32_be"),
    (-8, "UTF-32LE(BOM)", "UTF-32LE(BOM)", "héllo 日本 ☃", "bom utf_32_le"),
    (-9, "UTF-32BE", "UTF-32BE", "héllo 日本 ☃", "utf_32_be"),
    (-10, "UTF-32LE", "UTF-32LE", "héllo 日本 ☃", "utf_32_le"),
    (1252, "Latin-1", "欧米", "café naïve ÿ", "latin_1"),
    (1250, "Latin-2", "中欧", "Příliš žluťoučký kůň", "cp1250"),
    (949, "Korean(EUC-KR)", "韓国語(EUC-KR)", KO, "euc_kr"),
    (-950, "Korean(ISO-2022-KR)", "韓国語(ISO-2022-KR)", KO, "iso2022_kr"),
    (1361, "Korean(Johab)", "韓国語(Johab)", KO, "johab"),
    (936, "Chinese(GB2312)", "中国語(GB2312)", ZH, "gb2312"),
    (-936, "Chinese(ISO-2022-CN)", "中国語(ISO-2022-CN)", ZH, "iconv ISO-2022-CN"),
    (-937, "Chinese(HZ)", "中国語(HZ)", ZH, "hz"),
    (950, "Chinese(Big5)", "中国語(Big5)", "中文本文", "big5"),
    (1251, "Cyrillic(Windows)", "キリル語(Windows)", "Привет, мир", "cp1251"),
    (20866, "Cyrillic(KOI8-R)", "キリル語(KOI8-R)", "Привет, мир", "koi8_r"),
    (21866, "Cyrillic(KOI8-U)", "キリル語(KOI8-U)", "Привіт, світ", "koi8_u"),
    (874, "Thai", "タイ語", "ภาษาไทย", "cp874"),
    (1254, "Turkish", "トルコ語", "Türkçe ğışİ", "cp1254"),
    (1257, "Baltic", "バルト語", "Lietuvių ąčęėįšųūž", "cp1257"),
    (1258, "Vietnamese", "ベトナム語", "đương ơ ư", "cp1258"),
    (1253, "Greek", "ギリシャ語", "Ελληνικά", "cp1253"),
    (437, "MSDOS(us)", "MSDOS(us)", "Çüé ÄÅ ½ ░▒▓", "cp437"),
]


def utf5(text):
    """Each code point as hexadecimal digits, the first one G to V."""
    out = []
    for ch in text:
        digits = "%X" % ord(ch)
        out.append(chr(ord("G") + int(digits[0], 16)) + digits[1:])
    return "".join(out).encode("ascii")


def encode(text, how):
    if how == "utf5":
        return utf5(text)
    if how.startswith("iconv "):
        return subprocess.run(["iconv", "-f", "UTF-8", "-t", how.split()[1]],
                              input=text.encode(), stdout=subprocess.PIPE, check=True).stdout
    if how.startswith("bom "):
        return "\ufeff".encode(how.split()[1]) + text.encode(how.split()[1])
    return text.encode(how)


def main():
    folder = sys.argv[1]
    for n, (ident, english, japanese, text, how) in enumerate(ROWS):
        name = "cs%02d.txt" % n
        content = text + "\r\n" + text + "\r\n"
        with open(os.path.join(folder, name), "wb") as f:
            f.write(encode(content, how))
        shown = content.replace("\r\n", "\\r\\n")
        print("\t".join([str(ident), english, japanese, name, shown]))


if __name__ == "__main__":
    main()
