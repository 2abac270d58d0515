// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verses.h"

namespace velmora {

// The same verses in the World English Bible, a public-domain translation
// (verses_public_domain.inc, made by scripts/public-domain-verses.py from
// Debian's Bible-text package). Built into every build, so that the tests
// check them; shown only in a build with VELMORA_VERSES=public-domain.
const std::array<std::string_view, 12> PublicDomainVerseTexts { {
#include "verses_public_domain.inc"
} };

} // namespace velmora
