#!/usr/bin/env python3
"""Writes sample texts in every encoding Python's codecs share with the editor.

For each sample, NAME.bin holds the encoded text (lines joined by CR LF, as
Python's codec writes them) and NAME.utf16 the same text as UTF-16LE with lines
joined by LF. manifest.txt lists one sample per line:

    ID MODE NAME

ID is the editor's character set identifier. MODE "exact" means the editor's
encoder is meant to write the codec's bytes; "decode" means only decoding is
compared (the encoder's byte sequence legitimately differs, e.g. in where a
stateful encoding switches modes).
"""
import codecs
import os
import sys

ASCII = [
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "",
    "\ttab, punctuation: !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "x" * 40 + " " + "long line " * 130,  # longer than one 1024-unit read
]

# Characters chosen so that the platform's tables and Python's agree.
SCRIPTS = {
    "japanese": ["日本語のテキストです。漢字、ひらがな、カタカナ。",
                 "「東京」と『大阪』――表現・記号〒〇"],
    "kana_half": ["ﾊﾝｶｸｶﾀｶﾅ ｱｲｳｴｵ｡｢｣､･ｰ"],
    "korean": ["한국어 텍스트입니다. 안녕하세요, 세계!"],
    "chinese_simplified": ["简体中文文本。你好，世界！汉字测试"],
    "chinese_traditional": ["繁體中文文本。你好，世界！漢字測試"],
    "cyrillic": ["Съешь же ещё этих мягких французских булок, да выпей чаю."],
    "ukrainian": ["Чуєш їх, доцю, га? Кумедна ж ти, прощайся без ґольфів!"],
    "greek": ["Ξεσκεπάζω την ψυχοφθόρα βδελυγμία. Αβγδ"],
    "latin2": ["Příliš žluťoučký kůň úpěl ďábelské ódy. Zażółć gęślą jaźń."],
    "turkish": ["Pijamalı hasta yağız şoföre çabucak güvendi. İĞŞ"],
    "baltic": ["Įlinkdama fechtuotojo špaga sublykčiojusi pragręžė apvalų arbūzą. Ķēžu"],
    "vietnamese": ["ăâêôơưđ ĂÂÊÔƠƯĐ"],
    "thai": ["เป็นมนุษย์สุดประเสริฐเลิศคุณค่า กว่าบรรดาฝูงสัตว์เดรัจฉาน"],
    "western": ["Ça fait déjà l'été à Zürich, señor Müller. ÀÉÎÕÜ ß æøå ¿¡ © ±"],
    "dos": ["Box: ┌─┐│└┘ ░▒▓ ½ ¼ « » é è ç"],
    "latin1_controls": ["\u0080\u0085\u009f are C1 controls; \u00a0\u00ff are Latin-1"],
    "emoji": ["Emoji 😀 and 𝄞 outside the BMP, é and 中"],
}


def text(*scripts):
    lines = list(ASCII[:2])
    for s in scripts:
        lines += SCRIPTS[s]
    lines += ASCII[2:]
    lines.append("")  # the file ends with a line end
    return lines


# id, mode, sample name, Python codec, lines, byte-order mark or signature
SAMPLES = [
    (932, "exact", "cp932", "cp932", text("japanese", "kana_half"), b""),
    (-932, "exact", "euc_jp", "euc_jp", text("japanese", "kana_half"), b""),
    (-933, "decode", "iso2022_jp", "iso2022_jp", text("japanese"), b""),
    (-933, "decode", "iso2022_jp_kana", "iso2022_jp_ext", text("japanese", "kana_half"), b""),
    (65000, "decode", "utf_7", "utf_7", text("japanese", "cyrillic", "emoji"), b""),
    (65001, "exact", "utf_8", "utf_8", text("japanese", "cyrillic", "emoji"), b""),
    (-65001, "exact", "utf_8_sig", "utf_8", text("japanese", "cyrillic", "emoji"), codecs.BOM_UTF8),
    (-5, "exact", "utf_16_be", "utf_16_be", text("japanese", "emoji"), b""),
    (-6, "exact", "utf_16_le", "utf_16_le", text("japanese", "emoji"), b""),
    (-3, "exact", "utf_16_be_bom", "utf_16_be", text("korean", "emoji"), codecs.BOM_UTF16_BE),
    (-4, "exact", "utf_16_le_bom", "utf_16_le", text("korean", "emoji"), codecs.BOM_UTF16_LE),
    (-9, "exact", "utf_32_be", "utf_32_be", text("greek", "emoji"), b""),
    (-10, "exact", "utf_32_le", "utf_32_le", text("greek", "emoji"), b""),
    (-7, "exact", "utf_32_be_bom", "utf_32_be", text("thai", "emoji"), codecs.BOM_UTF32_BE),
    (-8, "exact", "utf_32_le_bom", "utf_32_le", text("thai", "emoji"), codecs.BOM_UTF32_LE),
    (1252, "exact", "latin_1", "latin_1", text("western", "latin1_controls"), b""),
    (1250, "exact", "cp1250", "cp1250", text("latin2"), b""),
    (949, "exact", "cp949", "cp949", text("korean"), b""),
    (-950, "decode", "iso2022_kr", "iso2022_kr", text("korean"), b""),
    (1361, "exact", "johab", "johab", text("korean"), b""),
    (936, "exact", "gbk", "gbk", text("chinese_simplified"), b""),
    (-937, "decode", "hz", "hz", text("chinese_simplified"), b""),
    (950, "exact", "cp950", "cp950", text("chinese_traditional"), b""),
    (1251, "exact", "cp1251", "cp1251", text("cyrillic"), b""),
    (20866, "exact", "koi8_r", "koi8_r", text("cyrillic"), b""),
    (21866, "exact", "koi8_u", "koi8_u", text("ukrainian"), b""),
    (874, "exact", "cp874", "cp874", text("thai"), b""),
    (1254, "exact", "cp1254", "cp1254", text("turkish"), b""),
    (1257, "exact", "cp1257", "cp1257", text("baltic"), b""),
    (1258, "exact", "cp1258", "cp1258", text("vietnamese"), b""),
    (1253, "exact", "cp1253", "cp1253", text("greek"), b""),
    (437, "exact", "cp437", "cp437", text("dos"), b""),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    manifest = []
    for charset, mode, name, codec, lines, mark in SAMPLES:
        encoded = mark + "\r\n".join(lines).encode(codec)
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(encoded)
        with open(os.path.join(out, name + ".utf16"), "wb") as f:
            f.write("\n".join(lines).encode("utf_16_le"))
        manifest.append("%d %s %s\n" % (charset, mode, name))
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        f.writelines(manifest)


if __name__ == "__main__":
    main()
