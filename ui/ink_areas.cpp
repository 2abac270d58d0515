// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ink_areas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSaveFile>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace velmora::ui {

namespace {

// The first line of the file; a file of another format is not read.
constexpr char Header[] = "velmora ink areas 1";
// Each window's few labels, with room for the fonts and sizes of a while.
constexpr std::size_t MostKept = 32;
// No label of the program is anywhere near this large.
constexpr int Largest = 100000;

} // namespace

// The one shared instance, built on the first call and used for every label.
InkAreas &InkAreas::instance()
{
    static InkAreas areas;
    return areas;
}

// Forgets what was read for the previous file, so the next find or remember reads this one; areas
// remembered before are not carried over.
void InkAreas::keepIn(const QString &file)
{
    file_ = file;
    loaded_ = false;
    areas_.clear();
}

void InkAreas::load()
{
    if (loaded_)
        return;
    // Set before reading, so a missing, unnamed or foreign file is tried only once until keepIn is
    // called again.
    loaded_ = true;
    QFile file(file_);
    if (file_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // Each read takes at most 255 bytes, far more than a line of the format needs.
    if (file.readLine(256).trimmed() != Header)
        return;
    // The file lists the most recent first, so stopping at MostKept keeps the freshest and ignores
    // the rest.
    while (areas_.size() < MostKept) {
        const QByteArray line = file.readLine(256);
        if (line.isEmpty())
            break;
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // A line needs a 64-character key, as keyOf's hex hash gives, and four numbers; a bad line
        // is skipped, not the whole file.
        if (fields.size() != 5 || fields[0].size() != 64)
            continue;
        int numbers[4];
        bool whole = true;
        for (int i = 0; i < 4 && whole; ++i) {
            bool ok = false;
            numbers[i] = fields[i + 1].toInt(&ok);
            whole = ok && std::abs(numbers[i]) <= Largest;
        }
        // For example, "<key> 2 3 40 12" becomes QRect(2, 3, 40, 12); a negative width or height
        // is skipped.
        if (!whole || numbers[2] < 0 || numbers[3] < 0)
            continue;
        areas_.emplace_back(fields[0], QRect(numbers[0], numbers[1], numbers[2], numbers[3]));
    }
}

// Without a file nothing is kept, even in memory, so every label is drawn; otherwise a linear
// search over at most MostKept entries.
std::optional<QRect> InkAreas::find(const QByteArray &key)
{
    if (file_.isEmpty())
        return std::nullopt;
    load();
    const auto found = std::find_if(areas_.begin(), areas_.end(), [&](const auto &area) { return area.first == key; });
    if (found == areas_.end())
        return std::nullopt;
    return found->second;
}

void InkAreas::remember(const QByteArray &key, const QRect &area)
{
    if (file_.isEmpty())
        return;
    load();
    // Any older area for the same key goes, so the new one, put first, is the only entry for it.
    areas_.erase(std::remove_if(areas_.begin(), areas_.end(), [&](const auto &kept) { return kept.first == key; }),
        areas_.end());
    areas_.insert(areas_.begin(), {key, area});
    if (areas_.size() > MostKept)
        areas_.resize(MostKept);
    // Several remembers before the loop runs share one write.
    if (saveScheduled_)
        return;
    saveScheduled_ = true;
    // Not while the window is being built: the file waits for the loop.
    QTimer::singleShot(0, qApp, [this] { save(); });
}

void InkAreas::save()
{
    // Cleared first, so a remember after this save schedules another.
    saveScheduled_ = false;
    if (file_.isEmpty())
        return;
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // The file is replaced only on commit, so a failed write leaves the old one whole.
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray text = QByteArray(Header) + '\n';
    for (const auto &[key, area] : areas_) {
        text += key + ' ' + QByteArray::number(area.x()) + ' ' + QByteArray::number(area.y()) + ' '
            + QByteArray::number(area.width()) + ' ' + QByteArray::number(area.height()) + '\n';
    }
    file.write(text);
    // A file that cannot be written only costs the next start a drawing.
    file.commit();
}

QByteArray InkAreas::keyOf(const QLabel *label)
{
    const QMargins margins = label->contentsMargins();
    const QStringList parts{
        QString::fromLatin1(qVersion()),
        QGuiApplication::platformName(),
        label->style()->name(),
        QString::number(label->devicePixelRatioF()),
        QString::number(label->logicalDpiY()),
        label->font().key(),
        QString::number(int(label->alignment())),
        QString::number(label->wordWrap()),
        QString::number(label->margin()),
        QString::number(label->indent()),
        QString::number(int(label->textFormat())),
        QStringLiteral("%1 %2 %3 %4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom()),
        QStringLiteral("%1 %2").arg(label->width()).arg(label->height()),
        label->text(),
    };
    // A SHA-256 in hex is 64 characters, the key length load accepts.
    return QCryptographicHash::hash(parts.join(QChar(u'\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
}

QRect DrawnInkArea(QLabel *label)
{
    const qreal ratio = label->devicePixelRatioF();
    // The image is in device pixels; a label of zero size gives a null image and so an empty area.
    QImage image(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QRect();
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // The label's own painting only: no background, no children.
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The bounds start past the image's edges, so bottom still below 0 after the scan means no
    // pixel had any alpha.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (bottom < 0)
        return QRect();
    // Device pixels to logical ones by flooring: at ratio 2, columns 7 to 9 become 3 to 4, a
    // rectangle two wide, since QRect's corner points are inclusive.
    const auto logical = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
    return QRect(QPoint(logical(left), logical(top)), QPoint(logical(right), logical(bottom)));
}

} // namespace velmora::ui
