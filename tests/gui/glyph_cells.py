#!/usr/bin/python3
"""Writes the glyphs scenario's files and checks its screenshots.

  glyph_cells.py write TEXT BLANK          the file of scripts and one with
                                           the same lines left empty
  glyph_cells.py check SHOT BLANK          SHOT shows TEXT, BLANK shows
                                           BLANK, in the same window
  glyph_cells.py write-columns CODE BLANK  lines of code whose ends fall in
                                           one column, and the empty lines
  glyph_cells.py check-columns SHOT BLANK  their ends are drawn at one x

Each script's line holds a handful of different characters, two spaces
apart, with an empty line between two such lines, so that the pixels in
which the two screenshots differ fall into one band for each line and one
cluster of columns for each character (a space is 8 pixels wide; the gaps
inside a glyph at this size are 1 or 2). The last line holds characters that
no font has: they draw the box of a missing glyph, and all of them the same.
A character drawn as a glyph matches neither that box nor another character
of its line; one drawn as that box does, and so do two drawn as the box of
another font.
"""
import sys

from PIL import Image, ImageChops

SCRIPTS = [
    ("Cyrillic", "Съешь"),
    ("Greek with accents", "άέήίόύώ"),
    ("Korean", "한국어글"),
    ("simplified Chinese", "简体汉语这"),
    ("traditional Chinese", "繁體漢語這"),
    # U+20B9F is in CJK extension B: a surrogate pair in UTF-16.
    ("Japanese", "日本語かな\U00020B9F"),
    ("Thai", "กขคงจ"),
    ("emoji", "\U0001F600\U0001F389\U0001F431\U0001F680"),
]
# Unassigned (U+0378), private use in the BMP and in plane 16 (a pair).
MISSING = ("characters no font has", "\u0378\ue000\U0010FFFD")
LINES = SCRIPTS + [MISSING]

# Gaps narrower than this many pixels are inside one glyph (a space is 8).
GLYPH_GAP = 5
# A band this narrow is the caret, blinking between the two screenshots.
CARET_WIDTH = 3


# Eight letters of the narrowest and of the widest kind, and two tabs (the
# program layout's stops are 4 apart): fixed pitch ends each line, and the
# line-end mark after it, at the same x; the proportional face Wine once
# took for Courier New ended the i's 72 pixels before the W's.
COLUMNS = ["iiiiiiii;", "WWWWWWWW;", "\t\t;", "mmmmmmmm;", "........;"]


def write(text_path, blank_path, lines=None):
    # A UTF-8 signature, so that both open as UTF-8 and their status bars
    # match; CRLF line ends as the program's own. The first line is left
    # for the caret, and one more, so that its blink stays a band of its own.
    if lines is None:
        lines = ["  ".join(chars) for _, chars in LINES]
    rows = ["", ""]
    for line in lines:
        rows += [line, ""]
    with open(text_path, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write("\n".join(rows) + "\n")
    with open(blank_path, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write("\n" * len(rows))


def runs(flags, max_gap):
    """(first, last) of each run of true flags; gaps up to max_gap joined."""
    out = []
    for i, on in enumerate(flags):
        if not on:
            continue
        if out and i - out[-1][1] - 1 <= max_gap:
            out[-1][1] = i
        else:
            out.append([i, i])
    return [tuple(r) for r in out]


def text_bands(shot, blank):
    """The pixels in which the two pictures differ, and for each line of
    text drawn (top, bottom, cells): its rows and its runs of columns."""
    diff = ImageChops.difference(shot, blank).convert("L").point(lambda v: 255 if v else 0)
    width, height = diff.size
    px = diff.load()
    rows = [any(px[x, y] for x in range(width)) for y in range(height)]
    # Accents and the parts of a Thai letter lie a pixel or two apart.
    bands = []
    for top, bottom in runs(rows, 3):
        cols = [any(px[x, y] for y in range(top, bottom + 1)) for x in range(width)]
        cells = runs(cols, GLYPH_GAP)
        if cells[-1][1] - cells[0][0] < CARET_WIDTH:
            continue
        bands.append((top, bottom, cells))
    return diff, bands


def open_pair(shot_path, blank_path):
    shot = Image.open(shot_path).convert("RGB")
    blank = Image.open(blank_path).convert("RGB")
    if shot.size != blank.size:
        raise ValueError(f"the screenshots differ in size: {shot.size} and {blank.size}")
    return shot, blank


def check_columns(shot_path, blank_path):
    shot, blank = open_pair(shot_path, blank_path)
    _, bands = text_bands(shot, blank)
    if len(bands) != len(COLUMNS):
        return [f"{len(bands)} lines of code drawn, expected {len(COLUMNS)}"]
    ends = [cells[-1][1] for _, _, cells in bands]
    if len(set(ends)) == 1:
        return []
    return [
        "the lines end at different x, not in one column: "
        + ", ".join(f"{line!r} at {x}" for line, x in zip(COLUMNS, ends))
    ]


def check(shot_path, blank_path):
    shot, blank = open_pair(shot_path, blank_path)
    diff, bands = text_bands(shot, blank)
    if len(bands) != len(LINES):
        return [f"{len(bands)} lines of text drawn, expected {len(LINES)}"]

    gray = shot.convert("L")

    def cell_image(top, bottom, left, right):
        # Trimmed to its own ink: a box sits lower or higher in its band
        # than the line's other glyphs reach.
        box = diff.crop((left, top, right + 1, bottom + 1)).getbbox()
        crop = gray.crop((left + box[0], top + box[1], left + box[2], top + box[3]))
        return crop.size, crop.tobytes()

    images = []
    for (name, chars), (top, bottom, cells) in zip(LINES, bands):
        if len(cells) != len(chars):
            return [f"{name}: {len(cells)} cells drawn for {len(chars)} characters"]
        images.append([cell_image(top, bottom, l, r) for l, r in cells])

    boxes = set(images[-1])
    if len(boxes) != 1:
        return [f"the {MISSING[0]} draw {len(boxes)} different images, not one box"]
    faults = []
    for (name, chars), cells in zip(SCRIPTS, images):
        boxed = [c for c, img in zip(chars, cells) if img in boxes]
        if boxed:
            faults.append(f"{name}: {' '.join(boxed)} drawn as the missing-glyph box")
        seen = {}
        for c, img in zip(chars, cells):
            if img in seen and img not in boxes:
                faults.append(f"{name}: {seen[img]} and {c} drawn as the same image")
            seen.setdefault(img, c)
    return faults


def main(argv):
    commands = {"write": write, "write-columns": lambda t, b: write(t, b, COLUMNS),
                "check": check, "check-columns": check_columns}
    if len(argv) != 4 or argv[1] not in commands:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        faults = commands[argv[1]](argv[2], argv[3]) or []
    except (OSError, ValueError) as e:
        faults = [str(e)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
