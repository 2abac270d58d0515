// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture the program shows: the twelve sign pictures, the
// placeholder that stands before the first reading, the decorative picture
// of the input pane and the program icon at its usual sizes, also packed
// into one .ico file for the Windows executable.
//
// Each picture the program shows is drawn twice from the same drawing: at
// its size, and with twice the pixels each way as "<name>@2x" beside it, for
// screens of scale 2. Qt's "@2x" file names tell the program which is which.
//
//   draw_pictures <resources folder>
//
// The output is committed; run this again only to change a picture.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

struct Sign {
    const char *key;
    const char *name;
    const char *emblem;
    char16_t glyph;
    const char *element;
};

const Sign Signs[] = {
    {"aries", "ARIES", "The Ram", u'\u2648', "Fire"},
    {"taurus", "TAURUS", "The Bull", u'\u2649', "Earth"},
    {"gemini", "GEMINI", "The Twins", u'\u264A', "Air"},
    {"cancer", "CANCER", "The Crab", u'\u264B', "Water"},
    {"leo", "LEO", "The Lion", u'\u264C', "Fire"},
    {"virgo", "VIRGO", "The Virgin", u'\u264D', "Earth"},
    {"libra", "LIBRA", "The Scales", u'\u264E', "Air"},
    {"scorpio", "SCORPIO", "The Scorpion", u'\u264F', "Water"},
    {"sagittarius", "SAGITTARIUS", "The Archer", u'\u2650', "Fire"},
    {"capricorn", "CAPRICORN", "The Goat", u'\u2651', "Earth"},
    {"aquarius", "AQUARIUS", "The Water-Bearer", u'\u2652', "Air"},
    {"pisces", "PISCES", "The Fishes", u'\u2653', "Water"},
};

// Each element has its own colours, so the background alone tells it.
struct Palette {
    QColor inner, outer, ring, text;
};

Palette paletteFor(const QString &element)
{
    if (element == "Fire")
        return {QColor(0xff, 0xb3, 0x47), QColor(0xa8, 0x1c, 0x0c), QColor(0xff, 0xe0, 0x8a), Qt::white};
    if (element == "Earth")
        return {QColor(0xb8, 0xd0, 0x7a), QColor(0x3d, 0x5a, 0x1e), QColor(0xe8, 0xd9, 0xa0), Qt::white};
    if (element == "Air")
        return {QColor(0xf4, 0xf7, 0xff), QColor(0x6f, 0x9c, 0xd8), QColor(0xff, 0xff, 0xff), QColor(0x1c, 0x2e, 0x5c)};
    return {QColor(0x6f, 0xd6, 0xe8), QColor(0x0b, 0x2a, 0x6e), QColor(0xb8, 0xf0, 0xff), Qt::white};
}

QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// An image of `logical` size with `scale` device pixels to a point each way;
// a painter on it draws in the logical coordinates.
QImage canvas(QSize logical, int scale, QImage::Format format)
{
    QImage img(logical * scale, format);
    img.setDevicePixelRatio(scale);
    return img;
}

void drawStars(QPainter &p, const QRect &area, int count, unsigned seed, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    unsigned s = seed;
    for (int i = 0; i < count; ++i) {
        s = s * 1103515245u + 12345u;
        const int x = area.left() + int((s >> 8) % unsigned(area.width()));
        s = s * 1103515245u + 12345u;
        const int y = area.top() + int((s >> 8) % unsigned(area.height()));
        const qreal r = 0.6 + ((s >> 4) % 10) / 10.0;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.restore();
}

QImage signPicture(const Sign &sign, unsigned index, int scale)
{
    const Palette pal = paletteFor(QString::fromLatin1(sign.element));
    const QRect area(0, 0, 200, 200);
    QImage img = canvas(area.size(), scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QRadialGradient bg(QPointF(100, 90), 150);
    bg.setColorAt(0, pal.inner);
    bg.setColorAt(1, pal.outer);
    p.fillRect(area, bg);
    drawStars(p, area.adjusted(4, 4, -4, -4), 40, 7919u * (index + 1), QColor(255, 255, 255, 150));

    // The zodiac wheel: a ring with twelve ticks, this sign's tick marked.
    p.setPen(QPen(pal.ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(100, 92), 66, 66);
    for (unsigned i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0 - 90.0);
        const qreal r1 = i == index ? 54 : 60;
        p.setPen(QPen(pal.ring, i == index ? 5 : 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(100 + r1 * qCos(a), 92 + r1 * qSin(a)),
                   QPointF(100 + 66 * qCos(a), 92 + 66 * qSin(a)));
    }

    p.setPen(pal.text);
    p.setFont(font(76, false));
    p.drawText(QRect(0, 36, 200, 112), Qt::AlignCenter, QString(QChar(sign.glyph)));

    p.setFont(font(20, true));
    p.drawText(QRect(0, 160, 200, 24), Qt::AlignCenter, QString::fromLatin1(sign.name));
    p.setFont(font(11, false));
    p.drawText(QRect(0, 182, 200, 16), Qt::AlignCenter,
               QString::fromLatin1(sign.emblem) + QStringLiteral(" \u00B7 ") + QString::fromLatin1(sign.element));
    return img;
}

QImage placeholderPicture(int scale)
{
    QImage img = canvas(QSize(200, 200), scale, QImage::Format_RGB32);
    img.fill(QColor(0x40, 0x40, 0x40));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.drawEllipse(QPointF(100, 100), 80, 80);
    p.setFont(font(18, false));
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0 - 90.0);
        p.drawText(QRectF(100 + 62 * qCos(a) - 12, 100 + 62 * qSin(a) - 12, 24, 24), Qt::AlignCenter,
                   QString(QChar(char16_t(0x2648 + i))));
    }
    return img;
}

void drawStar(QPainter &p, QPointF centre, qreal outer, qreal inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = qDegreesToRadians(i * 180.0 / points - 90.0);
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.drawPath(path);
}

// An open book under a star on a night sky: the Bible and the heavens.
QImage decorativePicture(int scale)
{
    QImage img = canvas(QSize(106, 121), scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 121);
    sky.setColorAt(0, QColor(0x0b, 0x16, 0x3a));
    sky.setColorAt(1, QColor(0x2a, 0x3f, 0x86));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 104, 119), 10, 10);
    drawStars(p, QRect(6, 6, 94, 60), 25, 31u, QColor(255, 255, 255, 170));
    p.setBrush(QColor(0xff, 0xd7, 0x5e));
    drawStar(p, QPointF(53, 34), 20, 8, 8);

    // The book.
    p.setBrush(QColor(0x7a, 0x1f, 0x1f));
    p.drawRoundedRect(QRectF(12, 70, 82, 38), 4, 4);
    p.setBrush(QColor(0xfb, 0xf5, 0xe6));
    QPainterPath left;
    left.moveTo(53, 76);
    left.cubicTo(40, 68, 26, 68, 16, 72);
    left.lineTo(16, 102);
    left.cubicTo(26, 98, 40, 98, 53, 106);
    left.closeSubpath();
    p.drawPath(left);
    p.drawPath(QTransform().translate(106, 0).scale(-1, 1).map(left));
    p.setPen(QPen(QColor(0x9c, 0x8f, 0x70), 1));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 80 + i * 5;
        p.drawLine(QPointF(21, y), QPointF(47, y + 2));
        p.drawLine(QPointF(59, y + 2), QPointF(85, y));
    }
    p.setPen(QPen(QColor(0xd4, 0xaf, 0x37), 2));
    p.drawLine(QPointF(53, 76), QPointF(53, 106));
    return img;
}

// A gold eight-pointed star on a deep blue disc: plain enough to read at 16
// pixels.
QImage icon(int size, int scale)
{
    QImage img = canvas(QSize(size, size), scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QRadialGradient disc(QPointF(s * 0.4, s * 0.35), s * 0.7);
    disc.setColorAt(0, QColor(0x34, 0x4f, 0xb8));
    disc.setColorAt(1, QColor(0x10, 0x1c, 0x5a));
    p.setPen(QPen(QColor(0xd4, 0xaf, 0x37), qMax(1.0, s / 24)));
    p.setBrush(disc);
    p.drawEllipse(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd7, 0x5e));
    drawStar(p, QPointF(s / 2, s / 2), s * 0.42, s * 0.17, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s / 2, s / 2), s * 0.07, s * 0.07);
    return img;
}

bool save(const QImage &img, const QString &path, const char *format, int quality = -1)
{
    if (img.save(path, format, quality))
        return true;
    qWarning("could not write %s", qPrintable(path));
    return false;
}

// Writes `draw` at scale 1 to `path` and at scale 2 beside it as
// "<name>@2x.<suffix>".
template <class Draw>
bool saveBoth(const QDir &out, const QString &path, Draw draw, const char *format, int quality = -1)
{
    QString sharp = path;
    sharp.insert(sharp.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    return save(draw(1), out.filePath(path), format, quality)
        && save(draw(2), out.filePath(sharp), format, quality);
}

// A Windows icon file holding `images` (square, at most 256 pixels) as PNG
// entries, which Windows reads at every size since Vista.
bool saveIco(const QList<QImage> &images, const QString &path)
{
    QByteArray directory, data;
    const auto put16 = [](QByteArray &to, int v) { to.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto put32 = [&put16](QByteArray &to, qint64 v) {
        put16(to, int(v & 0xffff));
        put16(to, int((v >> 16) & 0xffff));
    };
    const qint64 start = 6 + 16 * images.size();
    for (const QImage &img : images) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG"))
            return false;
        // A size of 256 is written as 0.
        directory.append(char(img.width() & 0xff)).append(char(img.height() & 0xff)).append(2, '\0');
        put16(directory, 1); // colour planes
        put16(directory, 32); // bits per pixel
        put32(directory, png.size());
        put32(directory, start + data.size());
        data += png;
    }
    QByteArray header;
    put16(header, 0);
    put16(header, 1); // an icon, not a cursor
    put16(header, int(images.size()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(header + directory + data) == start + data.size())
        return true;
    qWarning("could not write %s", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: draw_pictures <resources folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = out.mkpath("pictures") && out.mkpath("icons");
    unsigned index = 0;
    for (const Sign &sign : Signs) {
        const auto draw = [&sign, index](int scale) { return signPicture(sign, index, scale); };
        ok &= saveBoth(out, QStringLiteral("pictures/%1.jpg").arg(sign.key), draw, "JPG", 90);
        ++index;
    }
    ok &= saveBoth(out, "pictures/placeholder.png", placeholderPicture, "PNG");
    ok &= saveBoth(out, "pictures/picture1.png", decorativePicture, "PNG");
    // The sizes the program itself shows, in title bars and its windows.
    for (int size : {16, 32, 48}) {
        const auto draw = [size](int scale) { return icon(size, scale); };
        ok &= saveBoth(out, QStringLiteral("icons/velmora-%1.png").arg(size), draw, "PNG");
    }
    // The larger sizes only go to the desktop's icon theme.
    for (int size : {64, 128, 256})
        ok &= save(icon(size, 1), out.filePath(QStringLiteral("icons/velmora-%1.png").arg(size)), "PNG");
    QList<QImage> ico;
    for (int size : {16, 24, 32, 48, 64, 256})
        ico << icon(size, 1);
    ok &= saveIco(ico, out.filePath("icons/velmora.ico"));
    return ok ? 0 : 1;
}
