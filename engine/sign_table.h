// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velmora {

// Everything a reading shows for one sign. The texts are stored exactly as
// they are shown, except that the sign name and the Biblical title are put in
// capitals on screen. The verse texts are kept apart (verses.h).
struct SignRecord {
    std::string_view SignName;
    std::string_view Element;
    std::string_view RulingPlanet;
    std::string_view LuckyNumber;
    std::string_view LuckyColor;
    std::string_view LuckyDay;
    std::string_view BirthStone;
    std::string_view Quality;
    std::string_view Compatibility;
    std::string_view FamousPersons;
    std::string_view PositiveTraits;
    std::string_view NegativeTraits;
    std::string_view BiblicalTitle;
    std::string_view ScriptureReference;
    std::string_view SignSymbol;
};

// The twelve signs in zodiac order, Aries first. The order is binding: the
// sign pictures are stored in the same order and found by position.
extern const std::array<SignRecord, 12> SignTable;

// 1-based position of row `rowIndex`'s picture among the sign pictures.
constexpr int PictureNumber(std::size_t rowIndex)
{
    return static_cast<int>(rowIndex) + 1;
}

} // namespace velmora
