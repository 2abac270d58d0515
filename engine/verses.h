// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace velmora {

// The verse each sign's reading shows, in the order of SignTable (Aries
// first): the scripture reference on the first line, then the verse, with
// the lines joined by CR LF. The texts are not the program's own work and
// are kept in files of their own with their own licence: verses.cpp, the
// quotations shown by default, or verses_public_domain.inc, the same verses
// in a public-domain translation (CMake's VELMORA_VERSES chooses).
extern const std::array<std::string_view, 12> VerseTexts;

// Which of the two the build shows: "quoted" or "public-domain".
extern const std::string_view VerseSource;

// The public-domain verses, in every build (the tests check them).
extern const std::array<std::string_view, 12> PublicDomainVerseTexts;

} // namespace velmora
