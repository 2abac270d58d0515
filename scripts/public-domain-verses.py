#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes engine/verses_public_domain.inc: the twelve verses the readings
show, in the World English Bible, a public-domain translation, as Debian's
package sword-text-web holds it, read with diatheke (package diatheke).

    scripts/public-domain-verses.py [OUT]

OUT defaults to engine/verses_public_domain.inc of this tree; "-" writes to
standard output. The same references as the quoted texts (engine/verses.cpp),
in the same order and with the same heading lines; each verse is the
package's text of the verse, its lines and spaces joined by single spaces,
and the verses of a range are joined by a space. Non-ASCII characters are
written as UTF-8 escapes, so that the source stays ASCII.
The engine tests run this and compare with the file in the tree
(engine/tests/public_domain_verses.sh).
"""
import re
import subprocess
import sys
from pathlib import Path

# The World English Bible module of sword-text-web.
MODULE = "engWEB2015eb"

# Per sign, in the order of SignTable: (heading line, diatheke key) for each
# passage the reading shows. The headings are the quoted texts' own.
PASSAGES = [
    ("Aries", [("Revelations 5:6", "Revelation 5:6")]),
    ("Taurus", [("John 5:22", "John 5:22")]),
    ("Gemini", [("Romans 1:3", "Romans 1:3")]),
    ("Cancer", [("Isaiah 4:5-6", "Isaiah 4:5-6")]),
    ("Leo", [("Revelations 5:5", "Revelation 5:5")]),
    ("Virgo", [("Isaiah 7:14", "Isaiah 7:14")]),
    ("Libra", [("1 Corinthians 6:20", "1 Corinthians 6:20")]),
    ("Scorpio", [("1 Corinthians 15:55-56", "1 Corinthians 15:55-56")]),
    ("Sagittarius", [("Revelations 6:2", "Revelation 6:2")]),
    ("Capricorn", [("Romans 3:25", "Romans 3:25")]),
    ("Aquarius", [("John 7:38", "John 7:38")]),
    ("Pisces", [("Genesis 48:19", "Genesis 48:19"), ("Mark 1:17", "Mark 1:17")]),
]

VERSE = re.compile(r"^(.+) (\d+):(\d+): ?(.*)$")


def passage(key):
    """The text of the verses `key` names, as the package has them."""
    out = subprocess.run(["diatheke", "-b", MODULE, "-f", "plain", "-k", key],
                         check=True, capture_output=True, text=True, encoding="utf-8").stdout
    verses = []
    for line in out.splitlines():
        if line.strip() == f"({MODULE})":
            break
        match = VERSE.match(line)
        if match:
            verses.append(match.group(4))
        elif verses:
            verses[-1] += " " + line
        elif line.strip():
            sys.exit(f"public-domain-verses: diatheke said {line!r} for {key}")
    texts = [" ".join(verse.split()) for verse in verses]
    if not texts or not all(texts):
        sys.exit(f"public-domain-verses: {MODULE} has no text for {key}; is sword-text-web installed?")
    return " ".join(texts)


def literal(text):
    """A C++ string literal of `text`, ASCII only; a hex escape ends its
    literal, so that no letter after it is read as part of it."""
    parts, current = [], ""
    for char in text:
        if ord(char) < 128:
            current += {"\\": "\\\\", '"': '\\"'}.get(char, char)
        else:
            current += "".join(f"\\x{byte:02X}" for byte in char.encode("utf-8"))
            parts.append(current)
            current = ""
    if current or not parts:
        parts.append(current)
    return " ".join(f'"{part}"' for part in parts)


def wrapped(text, indent="    ", width=100):
    """`text` as literals of at most `width` columns, split between words."""
    words = re.findall(r"\S+\s*", text)
    lines, current = [], ""
    for word in words:
        if current and len(indent) + len(literal(current + word)) > width:
            lines.append(current)
            current = ""
        current += word
    lines.append(current)
    return [indent + literal(line) for line in lines]


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent
                                                        / "engine" / "verses_public_domain.inc")
    out = [
        "// SPDX-FileCopyrightText: The World English Bible is in the public domain",
        "//",
        "// SPDX-License-Identifier: LicenseRef-Public-Domain",
        "",
        "// Made by scripts/public-domain-verses.py from Debian's sword-text-web",
        f"// ({MODULE}) with diatheke; do not change by hand. The twelve verses",
        "// in the order of SignTable, each its heading line, CR LF, the text.",
    ]
    for sign, parts in PASSAGES:
        out.append(f"// {sign}")
        lines = []
        for index, (heading, key) in enumerate(parts):
            if index:
                lines.append('    "\\r\\n"')
            lines.append("    " + literal(heading))
            lines.append('    "\\r\\n"')
            lines += wrapped(passage(key))
        lines[-1] += ","
        out += lines
    text = "\n".join(out) + "\n"
    if target == "-":
        sys.stdout.write(text)
    else:
        Path(target).write_text(text, encoding="ascii")


if __name__ == "__main__":
    main()
