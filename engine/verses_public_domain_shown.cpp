// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verses.h"

namespace velmora {

// A build with VELMORA_VERSES=public-domain shows the public-domain verses,
// and holds no quoted text (verses.cpp is not built).
const std::array<std::string_view, 12> VerseTexts { {
#include "verses_public_domain.inc"
} };

const std::string_view VerseSource = "public-domain";

} // namespace velmora
