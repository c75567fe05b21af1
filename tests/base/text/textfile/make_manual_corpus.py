#!/usr/bin/env python3
"""Writes the corpus of automatic detection: paragraphs of Debian's
translated manual pages (the manpages-LANG packages, read from
/usr/share/man at build time), each in its language's usual legacy code
pages and in UTF-8, encoded by Python's codecs. Korean, which has no such
package, comes from korean_manual_paragraphs.txt beside this script.

    make_manual_corpus.py FOLDER [MANUAL_ROOT]

FOLDER/NAME.bin holds each sample; FOLDER/manifest.txt one line per sample:

    NAME LANGUAGE ENCODING IDENTIFIER HALF

IDENTIFIER is the character set identifier that reads the sample right;
HALF is "tune" for the even-numbered paragraphs of a language, the ones
the rule was tuned on, and "check" for the odd-numbered ones, held out.

The choice is deterministic: the pages are taken in sorted order, shuffled
with a fixed seed, and at most a few paragraphs come from each page, so that
one long page does not make up a language. A paragraph is taken when every
legacy code page of its language can write it, each of those writes it in
60 to 400 bytes, none of those bytes is valid UTF-8 too, and it has a
character beyond ASCII (a plain ASCII text is right in every code page and
says nothing about detection).
"""
import gzip
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_detection_samples import cp1258  # noqa: E402

PARAGRAPHS_PER_LANGUAGE = 40
MIN_BYTES = 60
MAX_BYTES = 400
SEED = 20261226

# language, the folder of its pages under MANUAL_ROOT (None: the Korean
# file), and its legacy code pages as (Python codec, identifier).
LANGUAGES = [
    ("german", "de", [("cp1252", 1252)]),
    ("french", "fr", [("cp1252", 1252)]),
    ("italian", "it", [("cp1252", 1252)]),
    ("spanish", "es", [("cp1252", 1252)]),
    ("vietnamese", "vi", [("cp1258", 1258)]),
    ("polish", "pl", [("cp1250", 1250)]),
    ("czech", "cs", [("cp1250", 1250)]),
    ("russian", "ru", [("cp1251", 1251), ("koi8_r", 20866)]),
    ("greek", "el", [("cp1253", 1253)]),
    ("turkish", "tr", [("cp1254", 1254)]),
    ("chinese_simplified", "zh_CN", [("gbk", 936)]),
    ("chinese_traditional", "zh_TW", [("big5", 950)]),
    ("japanese", "ja", [("cp932", 932), ("euc_jp", -932)]),
    ("korean", None, [("cp949", 949), ("johab", 1361)]),
]
UTF8_IDENTIFIER = 65001

# The special characters of roff that the pages use, as text.
SPECIALS = {
    "em": "\u2014", "en": "\u2013", "aq": "'", "dq": '"', "oq": "\u2018", "cq": "\u2019",
    "lq": "\u201c", "rq": "\u201d", "Fo": "\u00ab", "Fc": "\u00bb", "fo": "\u2039",
    "fc": "\u203a", "co": "\u00a9", "rg": "\u00ae", "bu": "\u2022", "mu": "\u00d7",
    "de": "\u00b0", "hy": "-", "ti": "~", "ha": "^", "rs": "\\", "lh": "\u261c",
    "rh": "\u261e", "<=": "\u2264", ">=": "\u2265", "->": "\u2192", "<-": "\u2190",
    "ga": "`", "aa": "\u00b4", "sc": "\u00a7", "ps": "\u00b6", "tm": "\u2122",
    "dg": "\u2020", "Eu": "\u20ac", "eu": "\u20ac", "pl": "+", "mi": "\u2212",
    "eq": "=", "sl": "/", "ba": "|", "br": "|", "ul": "_", "ci": "\u25cb",
}

ESCAPE = re.compile(
    r"\\(?:f(?:\[[^\]]*\]|\(..|.)"  # font changes
    r"|\*(?:\[[^\]]*\]|\(..|.)"  # strings
    r"|s[+-]?\d+"  # size changes
    r"|[&/,|^%c!]"  # zero-width marks
    r"|\[(?P<long>[^\]]*)\]"  # \[xx]
    r"|\((?P<short>..)"  # \(xx
    r"|(?P<char>.))")


def unescape(line):
    def replace(match):
        name = match.group("long") or match.group("short")
        if name is not None:
            return SPECIALS.get(name, "")
        char = match.group("char")
        if char is None:
            return ""
        return {"-": "-", "e": "\\", "~": " ", " ": " ", "0": " ", "'": "\u00b4", "`": "`",
                ".": ".", "\\": "\\", "t": " "}.get(char, "")
    return ESCAPE.sub(replace, line)


# Requests whose arguments are text of the paragraph.
TEXT_MACROS = {"B", "I", "SM", "SB", "BR", "RB", "BI", "IB", "IR", "RI"}
# Requests that end a paragraph.
BREAKS = {"PP", "P", "LP", "TP", "IP", "HP", "SH", "SS", "RS", "RE", "sp", "br", "TH",
          "TQ", "in", "ti", "bp", "ne", "ce", "UR", "UE", "MT", "ME", "SY", "YS", "OP"}
# Requests that start and end blocks that are no prose (examples, tables).
BLOCK_START = {"nf": "fi", "EX": "EE", "TS": "TE", "EQ": "EN", "de": ".", "ig": ".."}


def macro_text(name, args):
    words = re.findall(r'"[^"]*"|\S+', args)
    words = [w[1:-1] if w.startswith('"') and w.endswith('"') else w for w in words]
    if name in ("B", "I", "SM", "SB"):
        return " ".join(words)
    return "".join(words)  # alternating fonts join without spaces


def paragraphs_of(roff):
    paragraphs = []
    current = []
    block_end = None
    skip_tag = False

    def close():
        if current:
            text = re.sub(r"\s+", " ", " ".join(current)).strip()
            if text:
                paragraphs.append(text)
            current.clear()

    for line in roff.splitlines():
        if block_end is not None:
            if line.startswith("." + block_end) or (block_end == "." and line.strip() == ".."):
                block_end = None
            continue
        if line.startswith(".\\\"") or line.startswith("'\\\"") or line.startswith('\\"'):
            continue
        if line.startswith(".") or line.startswith("'"):
            match = re.match(r"[.']\s*(\S+)\s*(.*)", line)
            if not match:
                close()
                continue
            name, args = match.group(1), match.group(2)
            if name in BLOCK_START:
                close()
                block_end = BLOCK_START[name]
                continue
            if name in TEXT_MACROS:
                if skip_tag:
                    skip_tag = False
                    continue
                current.append(unescape(macro_text(name, args)))
                continue
            close()
            skip_tag = name in ("TP", "TQ")
            continue
        if not line.strip():
            close()
            continue
        if skip_tag:  # the tag of a .TP item: an option, not prose
            skip_tag = False
            continue
        current.append(unescape(line))
    close()
    return paragraphs


def encode(text, codec):
    if codec == "cp1258":
        return cp1258(text)
    return text.encode(codec)


def as_file(paragraph):
    """The paragraph as a text file holds it: lines of at most 76
    characters (where it has spaces to break at), CR LF ends."""
    lines, line = [], ""
    for word in paragraph.split(" "):
        if line and len(line) + 1 + len(word) > 76:
            lines.append(line)
            line = word
        else:
            line = word if not line else line + " " + word
    lines.append(line)
    return "\r\n".join(lines) + "\r\n"


def is_utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def eligible(text, codecs):
    if all(ord(c) < 0x80 for c in text):
        return False
    for codec, _ in codecs:
        try:
            data = encode(text, codec)
        except UnicodeEncodeError:
            return False
        if not MIN_BYTES <= len(data) <= MAX_BYTES:
            return False
        # A page whose UTF-8 was once read as Latin-1 ("AsÃ­"): its legacy
        # bytes are the UTF-8 file's own, and no detector can tell them apart.
        if is_utf8(data):
            return False
    return True


def read_page(path):
    with gzip.open(path, "rb") as f:
        raw = f.read()
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return None


def manual_paragraphs(folder, codecs, rng):
    pages = []
    for root, _, files in os.walk(folder):
        pages += [os.path.join(root, f) for f in files if f.endswith(".gz")]
    pages.sort()
    if not pages:
        raise SystemExit("%s: no manual pages (is its manpages package installed?)" % folder)
    rng.shuffle(pages)
    per_page = max(2, math.ceil(PARAGRAPHS_PER_LANGUAGE / len(pages)) + 1)
    chosen, seen = [], set()
    for page in pages:
        roff = read_page(page)
        if roff is None:
            continue
        found = []
        for p in paragraphs_of(roff):
            text = as_file(p)
            if text not in seen and eligible(text, codecs):
                found.append(text)
        for text in rng.sample(found, min(per_page, len(found))):
            seen.add(text)
            chosen.append(text)
            if len(chosen) == PARAGRAPHS_PER_LANGUAGE:
                return chosen
    return chosen


def korean_paragraphs(codecs):
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "korean_manual_paragraphs.txt"), encoding="utf-8") as f:
        blocks = [b.strip() for b in f.read().split("\n\n")]
    texts = [as_file(" ".join(b.split("\n"))) for b in blocks if b and not b.startswith("#")]
    for text in texts:
        if not eligible(text, codecs):
            raise SystemExit("korean paragraph not 60-400 bytes in every code page: " + text)
    return texts


def main():
    out = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/man"
    os.makedirs(out, exist_ok=True)
    manifest = []
    for language, folder, codecs in LANGUAGES:
        rng = random.Random("%d %s" % (SEED, language))
        if folder is None:
            texts = korean_paragraphs(codecs)
        else:
            texts = manual_paragraphs(os.path.join(root, folder), codecs, rng)
        if len(texts) < 20:
            raise SystemExit("%s: only %d paragraphs" % (language, len(texts)))
        for number, text in enumerate(texts):
            half = "tune" if number % 2 == 0 else "check"
            for codec, identifier in codecs + [("utf_8", UTF8_IDENTIFIER)]:
                name = "%s_%s_%02d" % (language, codec.replace("_", ""), number)
                with open(os.path.join(out, name + ".bin"), "wb") as f:
                    f.write(encode(text, codec))
                manifest.append("%s %s %s %d %s\n" % (name, language, codec, identifier, half))
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        f.writelines(manifest)


if __name__ == "__main__":
    main()
