#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the licenses folder of the Windows edition.

    licenses.py OUT QT_NOTICES VERSION QT_SOURCE QT_FLAGS

OUT         the folder to write (licenses\\ of the install folder and zip)
QT_NOTICES  the notices kept from Qt's source with the Qt build: its
            LICENSES folder, every qt_attribution.json and the licence
            files they name, at their places in the source tree
VERSION     the program's version
QT_SOURCE   the Debian source package Qt was built from, "qt6-base 6.4.2+dfsg-10"
QT_FLAGS    the flags Qt was configured with

What each shipped file holds comes from third-party.txt beside this script.
Every text is written with Windows line ends, and nothing depends on the
time or the folder it runs in: two runs give the same files.
"""
import json
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
OWN = {
    # The program is GPL-3.0-or-later but for the verse texts it shows:
    # quotations of a copyrighted translation, not under the GPL.
    "velmora": ("Velmora Free Biblical Astrology", "GPL-3.0-or-later AND LicenseRef-Quoted-Scripture",
                ["LICENSE.txt", "LicenseRef-Quoted-Scripture.txt"]),
    "qt": ("Qt", "LGPL-3.0-only", ["LGPL-3.0-only.txt", "GPL-3.0-only.txt"]),
    "gcc-runtime": ("GCC runtime library (MinGW-w64, GCC 12)",
                    "GPL-3.0-or-later WITH GCC-exception-3.1",
                    ["GPL-3.0-only.txt", "GCC-exception-3.1.txt"]),
    "winpthreads": ("winpthreads (MinGW-w64)", "MIT AND BSD-3-Clause AND public domain", ["winpthreads.txt"]),
    "nsis": ("NSIS installer stub", "Zlib AND bzip2-1.0.6 AND CPL-1.0 WITH LZMA-exception", ["NSIS.txt"]),
}


def windows_text(text):
    return text.replace("\r\n", "\n").rstrip("\n").replace("\n", "\r\n") + "\r\n"


def write(out, name, text):
    (out / name).write_bytes(windows_text(text).encode("utf-8"))


def read_table():
    table = []
    for line in (HERE / "third-party.txt").read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            name, *holds = line.split()
            table.append((name, holds))
    return table


def read_attributions(notices):
    entries = {}
    for path in sorted(notices.rglob("qt_attribution.json")):
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            entry["_folder"] = path.parent
            entries[entry["Id"]] = entry
    return entries


def copyright_text(entry):
    return " ".join(line.strip() for line in entry.get("Copyright", "").splitlines() if line.strip())


def main():
    out, notices, version, qt_source, qt_flags = Path(sys.argv[1]), Path(sys.argv[2]), *sys.argv[3:6]
    out.mkdir(parents=True, exist_ok=True)
    attributions = read_attributions(notices)

    # The program's licence: its notice, then the GPL's text as the source's
    # LICENSE holds it. The installer shows this file before installing.
    licence = (HERE.parent.parent / "LICENSE").read_text(encoding="utf-8")
    write(out, "LICENSE.txt", "Velmora Free Biblical Astrology\nCopyright 2026 Velmora Softwares\n\n"
          + "This program is free software: you can redistribute it and/or modify it\n"
          + "under the terms of the GNU General Public License as published by the\n"
          + "Free Software Foundation, either version 3 of the License, or (at your\n"
          + "option) any later version. It is distributed WITHOUT ANY WARRANTY; see\n"
          + "the License below for more details.\n\n"
          + "The verse texts the program shows are not under this licence: they are\n"
          + "short quotations of a copyrighted translation of the Bible, reproduced\n"
          + "as quotations (LicenseRef-Quoted-Scripture.txt).\n\n" + licence)
    write(out, "LicenseRef-Quoted-Scripture.txt",
          (HERE.parent.parent / "LICENSES" / "LicenseRef-Quoted-Scripture.txt").read_text(encoding="utf-8"))
    for name in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt"):
        write(out, name, (notices / "LICENSES" / name).read_text(encoding="utf-8"))
    for name in ("GCC-exception-3.1.txt", "winpthreads.txt", "NSIS.txt"):
        write(out, name, (HERE / "licenses" / name).read_text(encoding="utf-8"))

    lines = [
        f"Velmora Free Biblical Astrology {version} for Windows: third-party notices",
        "",
        "Besides the program itself, the Windows edition ships libraries of others.",
        "Below, each shipped file is listed with what it holds: every library,",
        "its version, its licence, its copyright and the files in this folder",
        "that hold the licence texts.",
        "",
        "Qt is licensed under the GNU Lesser General Public License version 3",
        "(LGPL-3.0-only.txt, which builds on GPL-3.0-only.txt). The Qt DLLs here",
        f"were built unchanged from Debian 12's source package {qt_source}",
        f"(apt-get source {qt_source.replace(' ', '=')}), with the MinGW-w64 compilers",
        "of Debian 12, by scripts/windows.sh of this program's source, configured",
        "with:",
        f"    {qt_flags}",
        "You may replace these DLLs with your own build of Qt 6.4 for MinGW-w64:",
        "the program loads them from its own folder.",
        "",
        "The GCC runtime DLLs (libgcc_s_seh-1.dll, libstdc++-6.dll) are covered",
        "by the GPL version 3 with the GCC Runtime Library Exception version 3.1.",
        "Their source, and winpthreads', is Debian 12's source packages gcc-mingw-w64",
        "and mingw-w64.",
        "",
    ]
    for name, holds in read_table():
        lines += [f"== {name} ==", ""]
        for word in holds:
            if word in OWN:
                title, licence_id, files = OWN[word]
                if word == "qt":
                    title = f"Qt {version_of_qt(qt_source)}"
                lines += [f"{title}", f"    licence: {licence_id}", f"    licence texts: {', '.join(files)}", ""]
                continue
            entry = attributions[word]
            files = []
            for index, relative in enumerate(entry.get("LicenseFile", "").split(",")):
                source = (entry["_folder"] / relative.strip()).resolve()
                if not relative.strip() or not source.is_file():
                    continue
                target = f"qt-{word}{'-' + str(index + 1) if index else ''}.txt"
                write(out, target, source.read_text(encoding="utf-8", errors="replace"))
                files.append(target)
            title = entry["Name"] + (f" {entry['Version']}" if entry.get("Version") else "")
            lines.append(title)
            lines.append(f"    licence: {entry.get('LicenseId') or entry.get('License', 'see the licence text')}")
            if copyright_text(entry):
                lines.append(f"    copyright: {copyright_text(entry)}")
            if entry.get("Homepage"):
                lines.append(f"    home page: {entry['Homepage']}")
            lines.append(f"    licence texts: {', '.join(files) if files else 'the licence is stated above'}")
            lines.append("")
    write(out, "THIRD-PARTY-NOTICES.txt", "\n".join(lines))


def version_of_qt(qt_source):
    return qt_source.split()[-1].split("+")[0]


if __name__ == "__main__":
    main()
