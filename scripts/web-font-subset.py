#!/usr/bin/env python3
"""Makes the browser build's font: VL Gothic cut down to the characters the
game can show (printable ASCII, for numbers and names, and every other
character of the scene data, the text tables and the game's sources), so the
page downloads a few hundred glyphs instead of the whole Japanese range.
VL Gothic's licence (M+ FONT LICENSE and BSD-3-Clause) allows modified copies;
its copyright notice travels with the subset.

usage: web-font-subset.py SOURCE_ROOT FONT OUT_FONT OUT_NOTICE
"""
import pathlib
import shutil
import subprocess
import sys

TEXT_SUFFIXES = {".json", ".txt", ".csv", ".cpp", ".h"}
FOLDERS = ("assets", "game", "app", "scenes")
NOTICE = pathlib.Path("/usr/share/doc/fonts-vlgothic/copyright")


def used_characters(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            try:
                chars.update(path.read_text(encoding="utf-8"))
            except UnicodeDecodeError:
                print(f"web-font-subset: {path} is not UTF-8; its characters are left out", file=sys.stderr)
    return "".join(sorted(c for c in chars if c.isprintable()))


def main() -> int:
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    root, font, out_font, out_notice = (pathlib.Path(a) for a in sys.argv[1:])
    text = used_characters(root)
    out_font.parent.mkdir(parents=True, exist_ok=True)
    glyph_list = out_font.with_suffix(".chars.txt")
    glyph_list.write_text(text, encoding="utf-8")
    subprocess.run(["pyftsubset", str(font), f"--text-file={glyph_list}", f"--output-file={out_font}",
                    "--layout-features=*", "--notdef-outline", "--no-hinting"], check=True)
    shutil.copyfile(NOTICE, out_notice)
    print(f"web-font-subset: {len(text)} characters, {out_font.stat().st_size // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
