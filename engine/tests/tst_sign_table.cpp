// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sign_table.h"
#include "sun_sign.h"
#include "verses.h"

#include <QSet>
#include <QStringList>
#include <QTest>

using velmora::PublicDomainVerseTexts;
using velmora::SignTable;
using velmora::VerseSource;
using velmora::VerseTexts;

namespace {

// Decodes a table field as UTF-8 using its explicit size, since a string_view need not end in a
// null byte.
QString text(std::string_view v)
{
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

// Characters as a reader counts them: a CR LF pair is two, an em dash one.
int length(std::string_view v)
{
    // Counts QString code units after UTF-8 decoding, so a character stored in several bytes still
    // counts once.
    return static_cast<int>(text(v).size());
}

// Birthdays as they are usually given. For those born under the Julian
// calendar the Gregorian date gives the same sign, which was checked too.
struct Birthday {
    const char *sign, *person, *month;
    int day;
};
// Each entry must name someone listed under its sign, and its month and day must give that sign
// through GetSunSign. Some dates sit right on a boundary: March 21 gives Aries and February 19
// gives Pisces, because the boundary day itself takes the later sign.
const Birthday people[] = {
    {"Aries", "Elton John", "March", 25},
    {"Aries", "Charlie Chaplin", "April", 16},
    {"Aries", "Vincent van Gogh", "March", 30},
    {"Aries", "Maya Angelou", "April", 4},
    {"Aries", "Johann Sebastian Bach", "March", 21},
    {"Taurus", "Queen Elizabeth II", "April", 21},
    {"Taurus", "Audrey Hepburn", "May", 4},
    {"Taurus", "Florence Nightingale", "May", 12},
    {"Taurus", "Johannes Brahms", "May", 7},
    {"Taurus", "Stevie Wonder", "May", 13},
    {"Gemini", "Marilyn Monroe", "June", 1},
    {"Gemini", "John F. Kennedy", "May", 29},
    {"Gemini", "Bob Dylan", "May", 24},
    {"Gemini", "Paul McCartney", "June", 18},
    {"Gemini", "Anne Frank", "June", 12},
    {"Cancer", "Nelson Mandela", "July", 18},
    {"Cancer", "Princess Diana", "July", 1},
    {"Cancer", "Helen Keller", "June", 27},
    {"Cancer", "Frida Kahlo", "July", 6},
    {"Cancer", "Meryl Streep", "June", 22},
    {"Leo", "Napoleon Bonaparte", "August", 15},
    {"Leo", "Ernest Hemingway", "July", 21},
    {"Leo", "Neil Armstrong", "August", 5},
    {"Leo", "Alfred Hitchcock", "August", 13},
    {"Leo", "Coco Chanel", "August", 19},
    {"Leo", "Barack Obama", "August", 4},
    {"Virgo", "Mother Teresa", "August", 26},
    {"Virgo", "Queen Elizabeth I", "September", 7},
    {"Virgo", "Leo Tolstoy", "September", 9},
    {"Virgo", "Agatha Christie", "September", 15},
    {"Virgo", "Sophia Loren", "September", 20},
    {"Libra", "Mahatma Gandhi", "October", 2},
    {"Libra", "John Lennon", "October", 9},
    {"Libra", "Oscar Wilde", "October", 16},
    {"Libra", "Eleanor Roosevelt", "October", 11},
    {"Libra", "Stephen King", "September", 21},
    {"Scorpio", "Marie Curie", "November", 7},
    {"Scorpio", "Pablo Picasso", "October", 25},
    {"Scorpio", "Claude Monet", "November", 14},
    {"Scorpio", "Leonardo DiCaprio", "November", 11},
    {"Scorpio", "Alfred Nobel", "October", 21},
    {"Sagittarius", "Sir Winston Churchill", "November", 30},
    {"Sagittarius", "Walt Disney", "December", 5},
    {"Sagittarius", "Mark Twain", "November", 30},
    {"Sagittarius", "Jane Austen", "December", 16},
    {"Sagittarius", "Frank Sinatra", "December", 12},
    {"Sagittarius", "Emily Dickinson", "December", 10},
    {"Sagittarius", "Bruce Lee", "November", 27},
    {"Capricorn", "Sir Isaac Newton", "January", 4},
    {"Capricorn", "Stephen Hawking", "January", 8},
    {"Capricorn", "Elvis Presley", "January", 8},
    {"Capricorn", "Joan of Arc", "January", 6},
    {"Capricorn", "Louis Pasteur", "December", 27},
    {"Capricorn", "Muhammad Ali", "January", 17},
    {"Capricorn", "Edgar Allan Poe", "January", 19},
    {"Aquarius", "Abraham Lincoln", "February", 12},
    {"Aquarius", "Charles Darwin", "February", 12},
    {"Aquarius", "Wolfgang Amadeus Mozart", "January", 27},
    {"Aquarius", "Thomas Edison", "February", 11},
    {"Aquarius", "Rosa Parks", "February", 4},
    {"Pisces", "Albert Einstein", "March", 14},
    {"Pisces", "Johnny Cash", "February", 26},
    {"Pisces", "Michelangelo Buonarroti", "March", 6},
    {"Pisces", "Elizabeth Taylor", "February", 27},
    {"Pisces", "Nicolaus Copernicus", "February", 19},
};

// Returns the index of the row whose SignName equals sign exactly, or -1 when no row does; callers
// check for -1 before indexing.
int rowOf(const QString &sign)
{
    for (std::size_t i = 0; i < SignTable.size(); ++i) {
        if (text(SignTable[i].SignName) == sign)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Pins every field of the sign table and the verse texts, cross-checks sign names and famous
// persons' birthdays against the month boundaries, and keeps the trait and verse texts in a fixed
// shape.
class TestSignTable : public QObject {
    Q_OBJECT
private slots:
    void fixedFields_data();
    void fixedFields();
    void signNamesAreTheSunSigns();
    void traits_data();
    void traits();
    void traitSentencesAreNotRepeated();
    void verses_data();
    void verses();
    void versesStartWithTheirReference_data();
    void versesStartWithTheirReference();
    void famousPersonsLists();
    void famousPersonsBirthdays_data();
    void famousPersonsBirthdays();
    void everyFamousPersonHasABirthday();
};

void TestSignTable::fixedFields_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("fields");
    // Sign, element, planet, number, colour, day, stone, quality,
    // compatibility, title, reference, symbol.
    const QList<QStringList> expected = {
        {"Aries", "Fire", "Mars", "9", "Red", "Tuesday", "Diamond", "Cardinal", "Leo, Sagittarius",
         "The Crowned Lamb", "Revelations 5:6", "Aries / Ram"},
        {"Taurus", "Earth", "Venus", "6", "Green", "Friday", "Emerald", "Fixed", "Capricorn, Virgo",
         "The Judge", "John 5:22", "Taurus / Bull"},
        {"Gemini", "Air", "Mercury", "5", "Yellow", "Wednesday", "Agate", "Mutable",
         "Aquarius, Libra", "The King", "Romans 1:3", "Gemini / Twins"},
        {"Cancer", "Water", "The Moon", "2", "Silver", "Monday", "Pearl", "Cardinal",
         "Pisces, Scorpio", "The Protector", "Isaiah 4:5-6", "Cancer / Crab"},
        {"Leo", "Fire", "The Sun", "8, 9", "Gold", "Sunday", "Ruby", "Fixed", "Aries, Sagittarius",
         "The Victor", "Revelations 5:5", "Leo / Lion"},
        {"Virgo", "Earth", "Mercury", "3, 5", "Blue", "Wednesday", "Sapphire", "Mutable",
         "Capricorn, Taurus", "The Incarnate Son", "Isaiah 7:14", "Virgo / Virgin"},
        {"Libra", "Air", "Venus", "6, 9", "Blue", "Friday", "Opal", "Cardinal", "Aquarius, Gemini",
         "The Redeemer", "1 Corinthians 6:20", "Libra / Scales"},
        {"Scorpio", "Water", "Pluto and Mars", "2, 4", "Burgundy and Black", "Tuesday", "Topaz",
         "Fixed", "Cancer, Pisces", "The Sufferer", "Corinthians 15:55-56", "Scorpio / Scorpion"},
        {"Sagittarius", "Fire", "Jupiter", "5, 7", "Purple", "Thursday", "Turquoise", "Mutable",
         "Aries, Leo", "The Conqueror", "Revelations 6:2", "Sagittarius / Archer"},
        {"Capricorn", "Earth", "Saturn", "8, 2", "Brown", "Saturday", "Garnet", "Cardinal",
         "Taurus, Virgo", "The Sacrifice", "Romans 3:25", "Capricorn / Goat"},
        {"Aquarius", "Air", "Uranus and Saturn", "1, 7", "Violet", "Wednesday", "Amethyst", "Fixed",
         "Taurus, Virgo", "The Living Water", "John 7:38", "Aquarius / Water-Bearer"},
        {"Pisces", "Water", "Neptune and Jupiter", "2, 6", "Sea green", "Friday", "Aquamarine",
         "Mutable", "Taurus, Virgo", "The Liberator", "Genesis 48:19; Mark 1:17", "Pisces / Fishes"},
    };
    // Rows are named "index sign", for example "0 Aries", so a failure shows both the position and
    // the sign.
    for (int i = 0; i < expected.size(); ++i)
        QTest::addRow("%d %s", i, qPrintable(expected[i][0])) << i << expected[i];
}

void TestSignTable::fixedFields()
{
    QFETCH(int, row);
    QFETCH(QStringList, fields);
    const auto &r = SignTable[static_cast<std::size_t>(row)];
    // The slots follow the order of the comment in the data function; the sign and title are
    // compared as stored, not in the capitals a reading shows.
    const QStringList actual = {text(r.SignName),      text(r.Element),       text(r.RulingPlanet),
                                text(r.LuckyNumber),   text(r.LuckyColor),    text(r.LuckyDay),
                                text(r.BirthStone),    text(r.Quality),       text(r.Compatibility),
                                text(r.BiblicalTitle), text(r.ScriptureReference), text(r.SignSymbol)};
    QCOMPARE(actual, fields);
    // Ties the picture number to the table position: row 0 gives 1, and row 11 gives 12.
    QCOMPARE(velmora::PictureNumber(static_cast<std::size_t>(row)), row + 1);
}

// The table names must equal exactly the set of signs that GetSunSign can return, so every
// computed sun sign has a row and no row is unreachable.
void TestSignTable::signNamesAreTheSunSigns()
{
    QSet<QString> produced;
    for (const auto &m : velmora::MonthBoundaryTable) {
        // Each sign appears twice in the boundary table, as one month's laterSign and the next
        // month's earlierSign; the set collapses the pair.
        produced << text(m.earlierSign) << text(m.laterSign);
    }
    QSet<QString> names;
    for (const auto &r : SignTable)
        names << text(r.SignName);
    // Requiring a size of 12 catches a duplicated name, which would also leave one sign without a
    // row.
    QCOMPARE(names.size(), 12);
    QCOMPARE(names, produced);
}

void TestSignTable::traits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("positive");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QString>("opening");
    // One entry per sign, in table order; each paragraph is pinned by its character length and its
    // opening words.
    const struct {
        int posLength;
        const char *posOpening;
        int negLength;
        const char *negOpening;
    } rows[] = {
        {724, "You may be pioneers in your fields", 601, "You may be arrogant and domineering."},
        {749, "You are patient and enduring in nature.", 405, "You are very stubborn and inflexible."},
        {745, "You are very adjusting in nature and have a lot of patience.", 520,
         "You are inconsistent in your performance."},
        {866, "You are very sensitive in nature and generally soft spoken.", 572,
         "You are very moody and do not stand by your decisions."},
        {999, "You are leaders and have a magnetic personality.", 646, "You have a violent temper."},
        {513, "You are very modest by nature.", 331, "Your need for neatness may make them fussy and finicky."},
        {717, "You are highly diplomatic individuals.", 366, "You cannot take make decisions for themselves."},
        {696, "You are intense and ong willed people", 506, "Your bluntness may hurt a lot of people."},
        {871, "You are a happy go lucky lot", 378, "You may be too outspoken for your own good."},
        {732, "You are people with a traditional frame of mind.", 549,
         "You are very rigid in nature and not susceptible to changes."},
        {754, "You are magnetic in nature and people get attracted to your personality.", 655,
         "You do not make friends very easily inspite of your extrovert nature."},
        {681, "You are very adjusting, friendly and good- natured people.", 415,
         "You want people to sympathize with your personal problems."},
    };
    for (int i = 0; i < 12; ++i) {
        const QString sign = text(SignTable[static_cast<std::size_t>(i)].SignName);
        // Each sign gets two rows, named for example "Aries positive" and "Aries negative".
        QTest::addRow("%s positive", qPrintable(sign))
            << i << true << rows[i].posLength << QString::fromLatin1(rows[i].posOpening);
        QTest::addRow("%s negative", qPrintable(sign))
            << i << false << rows[i].negLength << QString::fromLatin1(rows[i].negOpening);
    }
}

void TestSignTable::traits()
{
    QFETCH(int, row);
    QFETCH(bool, positive);
    QFETCH(int, expectedLength);
    QFETCH(QString, opening);
    const auto &r = SignTable[static_cast<std::size_t>(row)];
    const std::string_view paragraph = positive ? r.PositiveTraits : r.NegativeTraits;
    // The length is counted in characters, as length() defines, not in bytes.
    QCOMPARE(length(paragraph), expectedLength);
    QVERIFY(text(paragraph).startsWith(opening));
    // A trait paragraph must be a single line with no CR, no LF and no double spaces, and it must
    // end with a full stop.
    QVERIFY(!text(paragraph).contains(QLatin1Char('\r')));
    QVERIFY(!text(paragraph).contains(QLatin1Char('\n')));
    QVERIFY(!text(paragraph).contains(QLatin1String("  ")));
    QVERIFY(text(paragraph).endsWith(QLatin1Char('.')));
}

// Collects the sentences of every trait paragraph of every sign into one set, and fails on the
// first sentence that appears twice, whether within one sign or across signs.
void TestSignTable::traitSentencesAreNotRepeated()
{
    QSet<QString> seen;
    for (const auto &r : SignTable) {
        for (std::string_view paragraph : {r.PositiveTraits, r.NegativeTraits}) {
            // The lookbehind splits only at a space that follows . ! or ?, and keeps the
            // punctuation, so "You lead. You win." becomes "You lead." and "You win.".
            const QStringList sentences =
                text(paragraph).split(QRegularExpression(QStringLiteral("(?<=[.!?]) ")));
            for (const QString &s : sentences) {
                // The failure message quotes the repeated sentence.
                QVERIFY2(!seen.contains(s), qPrintable(s));
                seen.insert(s);
            }
        }
    }
}

void TestSignTable::verses_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedLength");
    // A line given in full, or "#n" for a line of n characters; after either,
    // "^text", "$text" and "\"\"n" check how the line opens, ends or quotes.
    QTest::addColumn<QStringList>("lines");
    // Each row is named after the sign at that table position.
    const auto add = [](int row, int len, const QStringList &lines) {
        QTest::addRow("%s", qPrintable(text(SignTable[static_cast<std::size_t>(row)].SignName)))
            << row << len << lines;
    };
    add(0, 307, {"Revelations 5:6", "#247", "^Then I saw a Lamb, looking as if it had been slain,",
                 "a. Revelation 5:6 Or the sevenfold Spirit"});
    add(1, 89, {"John 5:22", "Moreover, the Father judges no one, but has entrusted all judgment to the Son,"});
    // The two lines total 10 + 2 + 72 = 84, and "$," requires the second line to end with a comma.
    add(2, 84, {"Romans 1:3", "#72", "^regarding his Son, who as to his human nature", "$,"});
    add(3, 308, {"Isaiah 4:5-6", "#294", "^Then the LORD will create over all of Mount Zion"});
    add(4, 188, {"Revelations 5:5", "#171", "^Then one of the elders said to me,"});
    add(5, 35, {"Isaiah 7:14", "A virgin will conceive"});
    add(6, 83, {"1 Corinthians 6:20", "you were bought at a price. Therefore honor God with your body."});
    add(7, 147, {"1 Corinthians 15:55-56", "O death, where is thy sting? O grave, where is thy victory?",
                 "The sting of death is sin; and the strength of sin is the law."});
    add(8, 162, {"Revelations 6:2", "#145", "^I looked, and there before me was a white horse!"});
    add(9, 277, {"Romans 3:25", "#198", "^God presented him as a sacrifice of atonement,[a]",
                 "a. Or as the one who would turn aside his wrath, taking away sin"});
    add(10, 216, {"John 7:38",
                  "Whoever believes in me, as [a] the Scripture has said, streams of living water "
                  "will flow from within him.",
                  "a. Or / If anyone is thirsty, let him come to me. / And let him drink, 38 who "
                  "believes in me. / As"});
    add(11, 324, {"Genesis 48:19", "#228", "^But his father refused and said,", "Mark 1:17", "#68", "\"\"4"});
}

// Walks the script: "#n" and a full-text entry each move on to the next line, while "^", "$" and
// quote entries check the current line; at the end, the verse must have exactly as many lines as
// the script visited.
void TestSignTable::verses()
{
    QFETCH(int, row);
    QFETCH(int, expectedLength);
    QFETCH(QStringList, lines);
    if (VerseSource != "quoted")
        QSKIP("this build holds the public-domain verses (public_domain_verses checks them)");
    // Only the quoted set is pinned to these lengths and lines.
    const QString verse = text(VerseTexts[static_cast<std::size_t>(row)]);
    QCOMPARE(verse.size(), expectedLength);
    // CR and LF only ever come as a pair.
    QCOMPARE(verse.count(QLatin1Char('\r')), verse.count(QLatin1String("\r\n")));
    QCOMPARE(verse.count(QLatin1Char('\n')), verse.count(QLatin1String("\r\n")));

    // n CR LF pairs give n + 1 parts; actual.value() returns an empty string past the end, so a
    // script with too many lines fails its comparison instead of indexing out of range.
    const QStringList actual = verse.split(QLatin1String("\r\n"));
    // Stays -1 until the first entry that moves to a line; a check before that cannot pass, since
    // it either fails on an empty string or hits the QFAIL below.
    int line = -1;
    for (const QString &e : lines) {
        if (e.startsWith(QLatin1Char('#'))) {
            ++line;
            // mid(1) drops the marker, so "#247" compares the line's length with 247.
            QCOMPARE(actual.value(line).size(), e.mid(1).toInt());
        } else if (e.startsWith(QLatin1Char('^'))) {
            QVERIFY2(actual.value(line).startsWith(e.mid(1)), qPrintable(actual.value(line)));
        } else if (e.startsWith(QLatin1Char('$'))) {
            QVERIFY(actual.value(line).endsWith(e.mid(1)));
        } else if (e.startsWith(QLatin1String("\"\""))) {
            // A quotation: opens and closes with a double quote, holds n in all.
            const QString quote = actual.value(line);
            QVERIFY(quote.startsWith(QLatin1Char('"')) && quote.endsWith(QLatin1Char('"')));
            // mid(2) drops both quote characters of the marker, so "\"\"4" expects the line to
            // hold four double quotes in all, the opening and closing ones included.
            QCOMPARE(quote.count(QLatin1Char('"')), e.mid(2).toInt());
        } else {
            ++line;
            QCOMPARE(actual.value(line), e);
        }
        if (line < 0)
            QFAIL("a line check must follow a line");
    }
    QCOMPARE(actual.size(), line + 1);
}

void TestSignTable::versesStartWithTheirReference_data()
{
    QTest::addColumn<bool>("publicDomain");
    // The same layout rules are run over both verse sets, whichever one this build shows.
    QTest::newRow("shown") << false;
    QTest::newRow("public domain") << true;
}

// In both sets of verses, each verse opens with the sign's scripture
// reference on a line of its own, and a second reference ("Genesis 48:19;
// Mark 1:17") heads a later line (Scorpio's reference slot leaves out the
// "1 " its verse heading has). CR and LF only come as a pair.
void TestSignTable::versesStartWithTheirReference()
{
    QFETCH(bool, publicDomain);
    const auto &verses = publicDomain ? PublicDomainVerseTexts : VerseTexts;
    for (std::size_t row = 0; row < SignTable.size(); ++row) {
        const QString verse = text(verses[row]);
        const QString reference = text(SignTable[row].ScriptureReference);
        const QStringList lines = verse.split(QLatin1String("\r\n"));
        // References are separated by "; ", so Pisces has two and every other sign one.
        const QStringList references = reference.split(QLatin1String("; "));
        // There must be more lines than references, because verse text follows the reference
        // lines.
        QVERIFY2(lines.size() > references.size(), qPrintable(verse));
        // The first line only has to end with the first reference, so it may carry text before it.
        QVERIFY2(lines.first().endsWith(references.first()), qPrintable(verse));
        for (const QString &each : references)
            QVERIFY2(lines.contains(each) || lines.contains(QLatin1String("1 ") + each), qPrintable(each));
        QCOMPARE(verse.count(QLatin1Char('\r')), verse.count(QLatin1String("\r\n")));
        QCOMPARE(verse.count(QLatin1Char('\n')), verse.count(QLatin1String("\r\n")));
    }
}

void TestSignTable::famousPersonsLists()
{
    for (std::size_t i = 0; i < SignTable.size(); ++i) {
        const QString list = text(SignTable[i].FamousPersons);
        const QString sign = text(SignTable[i].SignName);
        // Leo lists 6 names, Sagittarius and Capricorn 7, and every other sign 5.
        const int expectedNames = sign == "Leo" ? 6 : (sign == "Sagittarius" || sign == "Capricorn") ? 7 : 5;
        // Each list must stay between 70 and 110 characters, counted after UTF-8 decoding.
        QVERIFY2(list.size() >= 70 && list.size() <= 110, qPrintable(sign));
        // Splitting on ", " must give exactly the expected count, so a missing separator or a
        // stray one changes the count.
        const QStringList names = list.split(QStringLiteral(", "));
        QCOMPARE(names.size(), expectedNames);
        for (const QString &name : names) {
            // Every name must hold a space and have no leading or trailing blank, so a separator
            // with an extra space is caught, and so is a one-word name.
            QVERIFY2(name.contains(QLatin1Char(' ')) && name.trimmed() == name, qPrintable(name));
            // Catches a list written as "X, Y, and Z", which would leave "and " in front of the
            // last name.
            QVERIFY(!name.startsWith(QLatin1String("and ")));
        }
        // A list is not a sentence, so it must not end in a full stop.
        QVERIFY(!list.endsWith(QLatin1Char('.')));
    }
}

void TestSignTable::famousPersonsBirthdays_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("day");
    for (const auto &p : people)
        QTest::newRow(p.person) << QString::fromLatin1(p.sign) << QString::fromLatin1(p.person)
                                << QString::fromLatin1(p.month) << p.day;
}

void TestSignTable::famousPersonsBirthdays()
{
    QFETCH(QString, sign);
    QFETCH(QString, person);
    QFETCH(QString, month);
    QFETCH(int, day);
    // rowOf gives -1 for a sign with no row, and the check stops before that value is used as an
    // index.
    const int row = rowOf(sign);
    QVERIFY(row >= 0);
    // The person must be one whole element of the sign's list, not just a substring of it.
    QVERIFY2(text(SignTable[static_cast<std::size_t>(row)].FamousPersons)
                 .split(QStringLiteral(", "))
                 .contains(person),
             qPrintable(person + " is not listed under " + sign));
    // The recorded birthday must give the same sign through the month boundaries: for example,
    // November 30 is on or after boundary 21 and so gives Sagittarius.
    const std::string bornUnder = velmora::GetSunSign(month.toStdString(), static_cast<std::int16_t>(day));
    QCOMPARE(QString::fromStdString(bornUnder), sign);
}

// The reverse check: every name in any list needs an entry in people, so a name added to a list
// without a birthday fails here.
void TestSignTable::everyFamousPersonHasABirthday()
{
    for (const auto &r : SignTable) {
        for (const QString &name : text(r.FamousPersons).split(QStringLiteral(", "))) {
            const bool known = std::any_of(std::begin(people), std::end(people), [&](const Birthday &b) {
                // Names must match exactly; the comparison converts the entry's person text from
                // Latin-1.
                return name == QLatin1String(b.person);
            });
            QVERIFY2(known, qPrintable(name + " has no birthday on record"));
        }
    }
}

// No QApplication is created, because none of these tests need one.
QTEST_APPLESS_MAIN(TestSignTable)
#include "tst_sign_table.moc"
