// SPDX-FileCopyrightText: The holder of the copyright in the translation quoted (not named here)
// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
// SPDX-License-Identifier: LicenseRef-Quoted-Scripture

// The verse texts the program shows. They are short quotations from a
// copyrighted translation of the Bible, reproduced as quotations: they are
// not the program's own work and not under its licence (see
// LICENSES/LicenseRef-Quoted-Scripture.txt). The texts, their footnote
// markers and footnotes are kept exactly as the program has always shown
// them. Each is written one line per literal; "\r\n" joins the lines.

#include "verses.h"

namespace velmora {

const std::array<std::string_view, 12> VerseTexts { {
    // 0: Aries
    "Revelations 5:6"
    "\r\n"
    "Then I saw a Lamb, looking as if it had been slain, standing in the center of "
    "the throne, encircled by the four living creatures and the elders. He had "
    "seven horns and seven eyes, which are the seven spirits [a] of God sent out "
    "into all the earth."
    "\r\n"
    "a. Revelation 5:6 Or the sevenfold Spirit",
    // 1: Taurus
    "John 5:22"
    "\r\n"
    "Moreover, the Father judges no one, but has entrusted all judgment to the Son,",
    // 2: Gemini
    "Romans 1:3"
    "\r\n"
    "regarding his Son, who as to his human nature was a descendant of David,",
    // 3: Cancer
    "Isaiah 4:5-6"
    "\r\n"
    "Then the LORD will create over all of Mount Zion and over those who assemble "
    "there a cloud of smoke by day and a glow of flaming fire by night; over all "
    "the glory will be a canopy. 6 It will be a shelter and shade from the heat of "
    "the day, and a refuge and hiding place from the storm and rain.",
    // 4: Leo
    "Revelations 5:5"
    "\r\n"
    "Then one of the elders said to me, \"Do not weep! See, the Lion of the tribe of"
    " Judah, the Root of David, has triumphed. He is able to open the scroll and "
    "its seven seals.\"",
    // 5: Virgo
    "Isaiah 7:14"
    "\r\n"
    "A virgin will conceive",
    // 6: Libra
    "1 Corinthians 6:20"
    "\r\n"
    "you were bought at a price. Therefore honor God with your body.",
    // 7: Scorpio
    "1 Corinthians 15:55-56"
    "\r\n"
    "O death, where is thy sting? O grave, where is thy victory?"
    "\r\n"
    "The sting of death is sin; and the strength of sin is the law.",
    // 8: Sagittarius
    "Revelations 6:2"
    "\r\n"
    "I looked, and there before me was a white horse! Its rider held a bow, and he "
    "was given a crown, and he rode out as a conqueror bent on conquest.",
    // 9: Capricorn
    "Romans 3:25"
    "\r\n"
    "God presented him as a sacrifice of atonement,[a] through faith in his blood. "
    "He did this to demonstrate his justice, because in his forbearance he had left"
    " the sins committed beforehand unpunished"
    "\xE2\x80\x94\r\n"
    "a. Or as the one who would turn aside his wrath, taking away sin",
    // 10: Aquarius
    "John 7:38"
    "\r\n"
    "Whoever believes in me, as [a] the Scripture has said, streams of living water"
    " will flow from within him."
    "\r\n"
    "a. Or / If anyone is thirsty, let him come to me. / And let him drink, 38 who "
    "believes in me. / As",
    // 11: Pisces
    "Genesis 48:19"
    "\r\n"
    "But his father refused and said, \"I know, my son, I know. He too will become a"
    " people, and he too will become great. Nevertheless, his younger brother will "
    "be greater than he, and his descendants will become a group of nations.\""
    "\r\n"
    "Mark 1:17"
    "\r\n"
    "\"Come, follow me,\" Jesus said, \"and I will make you fishers of men.\"",
} };

const std::string_view VerseSource = "quoted";

} // namespace velmora
