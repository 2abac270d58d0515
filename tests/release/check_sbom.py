#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks a release's software bill of materials against the release.

    check_sbom.py DOCUMENT DIST

- it is an SPDX 2.3 JSON document: the fields SPDX requires, unique SPDX
  ids, relationships only between elements it holds;
- it describes the source archive, the .deb, the setup and the zip, each
  with the SHA-256 of the file in DIST;
- it lists every file of the zip, no other, each with its SHA-1 and SHA-256,
  and the zip's verification code is the one SPDX defines;
- every program file of the zip is related to what it is built from, and
  to each library third-party.txt says it holds;
- every licence is an SPDX expression of the SPDX licence list, or a
  LicenseRef whose text the document carries;
- what holds the program (the source archive, the .deb, the program's
  files of the zip) names the verse texts' own licence beside the GPL.
Prints each fault and exits 1 on any. Runs with Debian's python3, whose
license_expression module (a dependency of reuse) knows the licence list.
"""
import hashlib
import json
import re
import sys
import zipfile
from pathlib import Path

from license_expression import get_spdx_licensing

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "packaging" / "windows"))
from licenses import OWN, read_table  # noqa: E402

faults = []


def fault(text):
    faults.append(text)


def main():
    document_path, dist = Path(sys.argv[1]), Path(sys.argv[2])
    document = json.loads(document_path.read_text(encoding="utf-8"))
    table = dict(read_table())

    for key, wanted in (("spdxVersion", "SPDX-2.3"), ("dataLicense", "CC0-1.0"), ("SPDXID", "SPDXRef-DOCUMENT")):
        if document.get(key) != wanted:
            fault(f"{key} is {document.get(key)!r}, not {wanted!r}")
    for key in ("name", "documentNamespace"):
        if not document.get(key):
            fault(f"no {key}")
    created = document.get("creationInfo", {}).get("created", "")
    if not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", created):
        fault(f"creationInfo.created is {created!r}")
    if not document.get("creationInfo", {}).get("creators"):
        fault("no creators")

    packages = {entry["SPDXID"]: entry for entry in document.get("packages", [])}
    files = {entry["SPDXID"]: entry for entry in document.get("files", [])}
    ids = ["SPDXRef-DOCUMENT"] + [e["SPDXID"] for e in document.get("packages", []) + document.get("files", [])]
    for spdx in ids:
        if not re.fullmatch(r"SPDXRef-[A-Za-z0-9.-]+", spdx):
            fault(f"{spdx} is no SPDX id")
    if len(set(ids)) != len(ids):
        fault("an SPDX id is used twice")
    for entry in packages.values():
        for key in ("name", "downloadLocation", "licenseConcluded", "licenseDeclared", "copyrightText"):
            if key not in entry:
                fault(f"package {entry['SPDXID']} has no {key}")
        if entry.get("filesAnalyzed", True) and "packageVerificationCode" not in entry:
            fault(f"package {entry['SPDXID']} is analysed but has no verification code")
    relations = set()
    for relation in document.get("relationships", []):
        a, kind, b = relation["spdxElementId"], relation["relationshipType"], relation["relatedSpdxElement"]
        for end in (a, b):
            if end not in ids:
                fault(f"a relationship names {end}, which the document does not hold")
        relations.add((a, kind, b))

    # The four released files.
    described = {b for a, kind, b in relations if a == "SPDXRef-DOCUMENT" and kind == "DESCRIBES"}
    def holds_verses(name, expression):
        words = set(re.split(r"[\s()]+", expression))
        for word in re.split(r"\s+AND\s+", OWN["velmora"][1]):
            if word not in words:
                fault(f"{name}: its licence {expression!r} does not name {word}")

    by_file = {entry.get("packageFileName"): entry for entry in packages.values() if entry.get("packageFileName")}
    released = sorted(p.name for p in dist.iterdir()
                      if p.suffix in (".xz", ".deb", ".exe", ".zip") and p.is_file())
    if len(released) != 4:
        fault(f"the release folder holds {released}, not the four files of a release")
    for name in released:
        entry = by_file.get(name)
        if entry is None:
            fault(f"no package for {name}")
            continue
        if entry["SPDXID"] not in described:
            fault(f"the document does not describe {name}")
        sums = {c["algorithm"]: c["checksumValue"] for c in entry.get("checksums", [])}
        if sums.get("SHA256") != hashlib.sha256((dist / name).read_bytes()).hexdigest():
            fault(f"the SHA-256 of {name} is not the file's")
        # The verse texts are quotations under their own licence, not the GPL.
        if name.endswith((".xz", ".deb")):
            holds_verses(name, entry.get("licenseDeclared", ""))

    # The zip, file by file.
    portable = next((dist / name for name in released if name.endswith(".zip")), None)
    zip_package = by_file.get(portable.name) if portable else None
    if zip_package:
        listed = {files[spdx]["fileName"]: files[spdx] for spdx in zip_package.get("hasFiles", []) if spdx in files}
        with zipfile.ZipFile(portable) as bundle:
            members = [info.filename for info in bundle.infolist() if not info.is_dir()]
            prefix = members[0].split("/")[0] + "/" if members else ""
            shipped = {"./" + member[len(prefix):]: bundle.read(member) for member in members}
        for name in sorted(set(shipped) - set(listed)):
            fault(f"the zip ships {name}, which the document does not list")
        for name in sorted(set(listed) - set(shipped)):
            fault(f"the document lists {name}, which the zip does not ship")
        sha1s = []
        for name in sorted(set(shipped) & set(listed)):
            entry, data = listed[name], shipped[name]
            sums = {c["algorithm"]: c["checksumValue"] for c in entry.get("checksums", [])}
            if sums.get("SHA1") != hashlib.sha1(data).hexdigest() \
                    or sums.get("SHA256") != hashlib.sha256(data).hexdigest():
                fault(f"the checksums of {name} are not the file's")
            sha1s.append(hashlib.sha1(data).hexdigest())
            holds = table.get(name[2:])
            if holds is None:
                continue
            if "velmora" in holds:
                holds_verses(name, entry.get("licenseConcluded", ""))
            made = [b for a, kind, b in relations if a == entry["SPDXID"] and kind == "GENERATED_FROM"]
            linked = {b for a, kind, b in relations if a == entry["SPDXID"] and kind == "STATIC_LINK"}
            if len(made) != 1:
                fault(f"{name} is generated from {made}, not from one package")
            if len(linked) != len(holds) - 1:
                fault(f"{name} holds {len(holds) - 1} libraries, the document relates {len(linked)}")
        # What the table lists but the zip does not ship (the uninstaller)
        # the setup writes: it holds those libraries.
        setup = next((by_file[name]["SPDXID"] for name in released if name.endswith(".exe") and name in by_file), None)
        contained = {b for a, kind, b in relations if a == setup and kind == "CONTAINS"}
        for name, holds in sorted(table.items()):
            if "./" + name not in shipped:
                for word in holds[1:]:
                    if not any(spdx.endswith("-" + re.sub(r"[^A-Za-z0-9.-]+", "-", word)) for spdx in contained):
                        fault(f"{name} holds {word}, and the setup that writes it holds no such package")
        code = hashlib.sha1("".join(sorted(sha1s)).encode()).hexdigest()
        if zip_package.get("packageVerificationCode", {}).get("packageVerificationCodeValue") != code:
            fault("the zip's verification code is not the one its files give")

    # Licences.
    licensing = get_spdx_licensing()
    declared = {entry["licenseId"] for entry in document.get("hasExtractedLicensingInfos", [])
                if entry.get("extractedText", "").strip()}
    for entry in list(packages.values()) + list(files.values()):
        for key in ("licenseConcluded", "licenseDeclared"):
            expression = entry.get(key)
            if expression in (None, "NOASSERTION", "NONE"):
                continue
            result = licensing.validate(expression)
            unknown = set()
            for error in result.errors:
                match = re.match(r"Unknown license key\(s\): (.*)", error)
                if not match:
                    fault(f"{entry['SPDXID']}: {key} {expression!r}: {error}")
                    continue
                unknown |= {word.strip() for word in match.group(1).split(",")}
            for word in sorted(unknown - declared):
                fault(f"{entry['SPDXID']}: {key} names {word}, which is no SPDX licence "
                      "and no LicenseRef with its text in the document")

    for text in faults:
        print(f"FAULT: {text}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
