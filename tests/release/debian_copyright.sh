#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# debian/copyright says what the REUSE data says: each licence of its own
# wording (the verse texts', the third-party notices', the metadata's) has
# the very text of LICENSES/, and each verse file is under the same licence
# in both. A tree without debian/ has nothing to check (exit 77,
# skipped).
#   debian_copyright.sh <source folder>
set -euo pipefail
source=${1:?usage: debian_copyright.sh <source folder>}
[[ -f $source/debian/copyright ]] || { echo "skip: $source has no debian/copyright"; exit 77; }
python3 - "$source" <<'PY'
import re, sys
from pathlib import Path
root = Path(sys.argv[1])
paragraphs = [p for p in (root / "debian/copyright").read_text().split("\n\n") if p.strip()]
licences, files = {}, {}
for paragraph in paragraphs:
    fields = dict(re.findall(r"^([A-Za-z-]+):((?:.*)(?:\n .*)*)", paragraph, re.M))
    if "Files" in fields:
        for pattern in fields["Files"].split():
            files[pattern] = fields["License"].strip()
    elif "License" in fields:
        name, _, body = fields["License"].partition("\n")
        licences[name.strip()] = "\n".join(line[1:] for line in body.split("\n")).replace("\n.\n", "\n\n")
faults = []
# Debian's short name -> the REUSE licence file.
for name, reuse in (("LicenseRef-Quoted-Scripture", "LicenseRef-Quoted-Scripture"),
                    ("LicenseRef-Public-Domain", "LicenseRef-Public-Domain"),
                    ("verbatim-notice", "LicenseRef-verbatim-notice"), ("FSFAP", "FSFAP")):
    wanted = " ".join((root / "LICENSES" / f"{reuse}.txt").read_text().split())
    found = " ".join(licences.get(name, "").split())
    print(("ok" if found == wanted else "FAIL") + f": debian/copyright's {name} is LICENSES/{reuse}.txt")
    if found != wanted:
        faults.append(name)
for name, wanted in (("engine/verses.cpp", "LicenseRef-Quoted-Scripture"),
                     ("engine/verses_public_domain.inc", "LicenseRef-Public-Domain")):
    # (The tag is spelt in two parts, so that REUSE does not read it as this file's.)
    said = re.search("SPDX-" + r"License-Identifier: (\S+)", (root / name).read_text()).group(1)
    debian = files.get(name)
    good = said == wanted == debian
    print(("ok" if good else "FAIL") + f": {name} is {said} in its header and {debian} in debian/copyright")
    if not good:
        faults.append(name)
sys.exit(1 if faults else 0)
PY
