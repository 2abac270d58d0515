// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The values of one reading, one member per result slot of the main window,
// declared in the order in which the window writes them.
struct Reading {
    std::string sign;               // lblResult 0, upper case
    std::string element;            // lblResult 1
    std::string rulingPlanet;       // lblResult 2
    std::string luckyNumber;        // lblResult 3
    std::string luckyColor;         // lblResult 4
    std::string luckyDay;           // lblResult 5
    std::string birthStone;         // lblResult 6
    std::string quality;            // lblResult 7
    std::string compatibility;      // lblResult 8
    std::string famousPersons;      // lblResult 9
    std::string positiveTraits;     // txtTraits 0
    std::string negativeTraits;     // txtTraits 1
    int pictureNumber = 0;          // picSunSign: 1-based picture of IMG
    std::string scriptureReference; // lblResult 11
    std::string biblicalTitle;      // lblResult 12, upper case
    std::string signSymbol;         // lblResult 13
    std::string verseText;          // lblResult 14
};

// The reading of the first sign-table row whose sign name equals `sign`
// exactly, or nothing when no row does.
std::optional<Reading> ComposeReading(std::string_view sign);

// Upper case for display: a to z become A to Z, every other byte stays as it
// is, whatever the process locale.
std::string ToUpperAscii(std::string_view text);

} // namespace velmora
