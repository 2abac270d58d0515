// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reading.h"

#include "sign_table.h"
#include "verses.h"

namespace velmora {

// Works byte by byte, so a UTF-8 byte (0x80 and up) never falls in a to z and passes unchanged;
// "Aries" becomes "ARIES".
std::string ToUpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::optional<Reading> ComposeReading(std::string_view sign)
{
    // Scans by index, not by range-for, because the row's position i also selects its picture and
    // its verse. The match is exact and case-sensitive, so "aries" or "Aries " gives nullopt.
    for (std::size_t i = 0; i < SignTable.size(); ++i) {
        const SignRecord &row = SignTable[i];
        if (row.SignName != sign)
            continue;
        Reading r;
        r.sign = ToUpperAscii(row.SignName);
        r.element = row.Element;
        r.rulingPlanet = row.RulingPlanet;
        r.luckyNumber = row.LuckyNumber;
        r.luckyColor = row.LuckyColor;
        r.luckyDay = row.LuckyDay;
        r.birthStone = row.BirthStone;
        r.quality = row.Quality;
        r.compatibility = row.Compatibility;
        r.famousPersons = row.FamousPersons;
        r.positiveTraits = row.PositiveTraits;
        r.negativeTraits = row.NegativeTraits;
        r.pictureNumber = PictureNumber(i);
        r.scriptureReference = row.ScriptureReference;
        r.biblicalTitle = ToUpperAscii(row.BiblicalTitle);
        r.signSymbol = row.SignSymbol;
        // VerseTexts is read at the same position as SignTable, so both must list the signs in the
        // same order.
        r.verseText = VerseTexts[i];
        return r;
    }
    return std::nullopt;
}

} // namespace velmora
