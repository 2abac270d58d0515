#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the software bill of materials of a release: an SPDX 2.3 JSON
document of the source archive, the Debian package, the Windows setup and
the Windows zip, with every file of the Windows zip and each library inside
each file (its version, its licence and its copyright).

    sbom.py OUT DIST NAME VERSION COMMIT QT_NOTICES QT_SOURCE

OUT         the document to write (NAME-VERSION.spdx.json in DIST)
DIST        the release folder, holding the four files it describes
NAME        the source package's name, "velmora-free-biblical-astrology"
VERSION     the program's version
COMMIT      the commit the release is made of
QT_NOTICES  the notices kept from Qt's source with the Qt build (as for
            windows/licenses.py)
QT_SOURCE   the Debian source package Qt was built from, "qt6-base 6.4.2+dfsg-10"

What each shipped file holds comes from windows/third-party.txt; the
libraries bundled into Qt are described by Qt's own qt_attribution.json
files. The versions of the MinGW-w64 runtime and of the installer's stub
are those of the Debian packages installed here, which the Windows build
just used. Every time in it is the commit's (SOURCE_DATE_EPOCH) and every
list is in a fixed order, so two releases of one commit give the same
document to the byte.
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import tarfile
import time
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "windows"))
from licenses import OWN, read_attributions, read_table, version_of_qt  # noqa: E402

# The Debian binary packages the Windows build takes what it ships from,
# besides Qt (built from QT_SOURCE).
DEBIAN_PACKAGES = {
    "gcc-runtime": "gcc-mingw-w64-x86-64-posix-runtime",
    "winpthreads": "mingw-w64-x86-64-dev",
    "nsis": "nsis",
}
PUBLIC_DOMAIN = ("The authors placed this work in the public domain; "
                 "its copyright text says so in their words.")


def checksums(data):
    return [{"algorithm": "SHA1", "checksumValue": hashlib.sha1(data).hexdigest()},
            {"algorithm": "SHA256", "checksumValue": hashlib.sha256(data).hexdigest()}]


def spdx_id(kind, name):
    return f"SPDXRef-{kind}-" + re.sub(r"[^A-Za-z0-9.-]+", "-", name).strip("-")


def debian_package(package):
    """A binary package installed here: its version, and the source package
    and version it was built from ("12.2.0-14+25.2", "gcc-mingw-w64", "25.2")."""
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version} ${source:Package} ${source:Version}", package],
                             check=True, capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        out = []
    if len(out) != 3:
        sys.exit(f"sbom.py: {package} is not installed, so what the Windows edition ships of it is unknown")
    return out


def purl(source, version):
    return {"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
            "referenceLocator": f"pkg:deb/debian/{source}@{version.replace('+', '%2B')}?arch=source"}


class Licences:
    """Turns the licence words of Qt's records and of OWN into SPDX
    expressions: "or"/"and" become operators, and a word that is no
    SPDX identifier ("ICC License", "Public Domain") becomes a LicenseRef
    whose text the document carries."""

    def __init__(self):
        self.extracted = {}

    def expression(self, words, text):
        parts = re.split(r"\s+(AND|OR|WITH)\s+", words.strip(), flags=re.IGNORECASE)
        out = []
        for index, part in enumerate(parts):
            if index % 2:
                out.append(part.upper())
                continue
            opening = re.match(r"^\(*", part).group()
            closing = re.search(r"\)*$", part).group()
            word = part[len(opening):len(part) - len(closing)].strip()
            if not re.fullmatch(r"[A-Za-z0-9.+-]+", word):
                ref = "LicenseRef-" + re.sub(r"[^a-z0-9.]+", "-", word.lower()).strip("-")
                if ref not in self.extracted:
                    public = ref == "LicenseRef-public-domain"
                    self.extracted[ref] = {"licenseId": ref, "name": word,
                                           "extractedText": PUBLIC_DOMAIN if public else text}
                word = ref
            out.append(opening + word + closing)
        return " ".join(out)

    def infos(self):
        return [self.extracted[ref] for ref in sorted(self.extracted)]


def main():
    out, dist, name, version, commit, notices, qt_source = sys.argv[1:8]
    dist, notices = Path(dist), Path(notices)
    if not os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        sys.exit("sbom.py: SOURCE_DATE_EPOCH (the commit's time) is not set")
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    licences = Licences()
    attributions = read_attributions(notices)

    archive = dist / f"{name}-{version}.tar.xz"
    deb = dist / f"{name}_{version}-1_amd64.deb"
    setup = dist / f"VelmoraFreeBiblicalAstrology-{version}-setup.exe"
    portable = dist / f"VelmoraFreeBiblicalAstrology-{version}-windows.zip"
    for path in (archive, deb, setup, portable):
        if not path.is_file():
            sys.exit(f"sbom.py: {path} is missing")

    # The source's licences are those its REUSE data name: one text each in
    # LICENSES/.
    with tarfile.open(archive) as tar:
        source_licences = {}
        for member in tar.getmembers():
            match = re.fullmatch(rf"{re.escape(name)}-{re.escape(version)}/LICENSES/(.+)\.txt", member.name)
            if match:
                source_licences[match.group(1)] = tar.extractfile(member).read().decode("utf-8")
    if not source_licences:
        sys.exit(f"sbom.py: {archive.name} holds no LICENSES folder")
    for ref, text in source_licences.items():
        if ref.startswith("LicenseRef-"):
            licences.extracted[ref] = {"licenseId": ref, "name": ref[len("LicenseRef-"):], "extractedText": text}
    source_expression = " AND ".join(sorted(source_licences))

    packages, files, relationships = [], [], []

    def package(spdx, title, version_info, licence, copyright_text, **more):
        entry = {"SPDXID": spdx, "name": title}
        if version_info:
            entry["versionInfo"] = version_info
        entry.update({"downloadLocation": "NOASSERTION", "filesAnalyzed": False,
                      "licenseConcluded": licence, "licenseDeclared": licence,
                      "copyrightText": copyright_text or "NOASSERTION"})
        entry.update(more)
        packages.append(entry)
        return spdx

    def released(spdx, path, title, licence, comment):
        data = path.read_bytes()
        return package(spdx, title, version, licence, "Copyright 2026 Velmora Softwares",
                       packageFileName=path.name, checksums=checksums(data),
                       supplier="Organization: Velmora Softwares (software@velmora.example)",
                       comment=comment)

    source_id = released("SPDXRef-Package-source", archive, name, source_expression,
                         f"The source of the release, the commit {commit}.")
    deb_id = released("SPDXRef-Package-deb", deb, f"{name} (Debian package)", OWN["velmora"][1],
                      "Built from the source archive in a clean Debian 12 chroot; what it depends on "
                      "comes from Debian.")
    setup_id = released("SPDXRef-Package-windows-setup", setup, "Velmora Free Biblical Astrology for Windows (setup)",
                        "NOASSERTION", "Installs the files of the Windows zip, and writes the uninstaller.")
    zip_id = released("SPDXRef-Package-windows-zip", portable, "Velmora Free Biblical Astrology for Windows (zip)",
                      "NOASSERTION", "Every file it holds is listed, with what it holds.")
    for spdx in (source_id, deb_id, setup_id, zip_id):
        relationships.append(("SPDXRef-DOCUMENT", "DESCRIBES", spdx))
    for spdx in (deb_id, setup_id, zip_id):
        relationships.append((spdx, "GENERATED_FROM", source_id))

    # Who made each word of third-party.txt: the program, Qt, the toolchain's
    # runtime, or a library bundled into Qt.
    qt_version = version_of_qt(qt_source)
    qt_package, qt_debian_version = qt_source.split()
    word_ids = {"velmora": source_id}
    word_licences = {"velmora": OWN["velmora"][1]}

    def word_package(word):
        if word in word_ids:
            return word_ids[word]
        spdx = spdx_id("Package", word)
        if word in OWN:
            # The words of OWN are SPDX ids but for "public domain", whose
            # text the document states itself.
            title, licence_words, _ = OWN[word]
            licence = licences.expression(licence_words, "")
            word_licences[word] = licence
            if word == "qt":
                package(spdx, "Qt", qt_version, licence, "Copyright (C) The Qt Company Ltd and other contributors",
                        sourceInfo=f"built unchanged from Debian 12's source package {qt_source}",
                        externalRefs=[purl(qt_package, qt_debian_version)])
            else:
                binary = DEBIAN_PACKAGES[word]
                binary_version, source, source_version = debian_package(binary)
                package(spdx, title, binary_version, licence, "NOASSERTION",
                        sourceInfo=f"Debian 12's package {binary} {binary_version}, "
                                   f"from the source package {source} {source_version}",
                        externalRefs=[purl(source, source_version)])
        else:
            entry = attributions.get(word)
            if entry is None:
                sys.exit(f"sbom.py: third-party.txt names {word}, which no qt_attribution.json describes")
            texts = [entry["_folder"] / part.strip() for part in entry.get("LicenseFile", "").split(",")
                     if part.strip()]
            text = "\n".join(path.read_text(encoding="utf-8", errors="replace") for path in texts if path.is_file())
            words = entry.get("LicenseId") or entry.get("License") or "NOASSERTION"
            licence = "NOASSERTION" if words == "NOASSERTION" else licences.expression(
                words, text or f"{entry.get('License', words)}: {entry.get('Copyright', '')}")
            word_licences[word] = licence
            copyright_text = " ".join(line.strip() for line in entry.get("Copyright", "").splitlines() if line.strip())
            more = {"comment": f"Bundled into Qt {qt_version} (Qt's record: {word})."}
            if entry.get("DownloadLocation"):
                more["downloadLocation"] = entry["DownloadLocation"]
            if entry.get("Homepage"):
                more["homepage"] = entry["Homepage"]
            package(spdx, entry["Name"], entry.get("Version"), licence, copyright_text, **more)
        word_ids[word] = spdx
        return spdx

    table = dict(read_table())
    prefix = f"VelmoraFreeBiblicalAstrology-{version}/"
    with zipfile.ZipFile(portable) as bundle:
        members = sorted(info.filename for info in bundle.infolist() if not info.is_dir())
        shipped = set()
        for member in members:
            if not member.startswith(prefix):
                sys.exit(f"sbom.py: {member} in the zip lies outside {prefix}")
            relative = member[len(prefix):]
            holds = table.get(relative)
            if holds is None and not relative.startswith("licenses/"):
                sys.exit(f"sbom.py: the zip ships {relative}, which third-party.txt does not list")
            data = bundle.read(member)
            spdx = spdx_id("File", "windows-" + relative)
            entry = {"fileName": "./" + relative, "SPDXID": spdx, "checksums": checksums(data)}
            if holds is None:
                entry.update({"fileTypes": ["DOCUMENTATION"], "licenseConcluded": "NOASSERTION",
                              "copyrightText": "NOASSERTION"})
            else:
                # The file is built from the first word's package; every other
                # word is a library compiled into it. Its licence is all of theirs.
                relationships.append((spdx, "GENERATED_FROM", word_package(holds[0])))
                for word in holds[1:]:
                    relationships.append((spdx, "STATIC_LINK", word_package(word)))
                parts = [word_licences[word] for word in holds if word_licences[word] != "NOASSERTION"]
                parts = [f"({part})" if " OR " in part else part for part in dict.fromkeys(parts)]
                entry.update({"fileTypes": ["BINARY"], "licenseConcluded": " AND ".join(parts) or "NOASSERTION",
                              "copyrightText": "NOASSERTION",
                              "comment": "Holds: " + ", ".join(holds) + " (packaging/windows/third-party.txt)."})
                shipped.add(relative)
            files.append(entry)
    # The zip's files are all there is of it: its package lists them, with
    # the verification code SPDX computes from their SHA-1 sums.
    zip_package = next(entry for entry in packages if entry["SPDXID"] == zip_id)
    sha1s = sorted(checksum["checksumValue"] for entry in files
                   for checksum in entry["checksums"] if checksum["algorithm"] == "SHA1")
    code = hashlib.sha1("".join(sha1s).encode()).hexdigest()
    zip_package.update({"filesAnalyzed": True, "packageVerificationCode": {"packageVerificationCodeValue": code},
                        "hasFiles": [entry["SPDXID"] for entry in files]})
    relationships.append((setup_id, "OTHER", zip_id, "installs the same files as"))
    # What third-party.txt lists but the zip does not hold is written by the
    # setup when it installs (the uninstaller).
    for relative, holds in sorted(table.items()):
        if relative not in shipped:
            for word in holds:
                if word != "velmora":
                    relationships.append((setup_id, "CONTAINS", word_package(word)))

    created = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch))
    document = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"{name}-{version}",
        "documentNamespace": f"https://velmora.example/spdx/{name}-{version}-{commit}",
        "creationInfo": {
            "created": created,
            "creators": ["Organization: Velmora Softwares (software@velmora.example)",
                         f"Tool: {name}-sbom-{version}"],
        },
        "comment": f"The release {version} of {name}, made of the commit {commit}.",
        "packages": packages,
        "files": files,
        "relationships": [dict({"spdxElementId": a, "relationshipType": kind, "relatedSpdxElement": b},
                               **({"comment": more[0]} if more else {}))
                          for a, kind, b, *more in relationships],
        "hasExtractedLicensingInfos": licences.infos(),
    }
    text = json.dumps(document, indent=2, ensure_ascii=False) + "\n"
    Path(out).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
