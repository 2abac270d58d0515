// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_icon.h"

#include "image_list.h"

#include <QIconEngine>
#include <QPainter>

#include <iterator>
#include <map>

namespace velmora::ui {

namespace {

// The icon's sizes that a title bar, a task bar, a switcher and the
// program's own windows draw, each with its "@2x" file for screens of scale
// 2. The larger sizes go to the desktop's icon theme when the program is
// installed.
constexpr int Sizes[] = {16, 32, 48};

// Reads the icon's files only when a size is first drawn, each with the
// decoder its name gives, and only the files of the scale asked for: the
// start-up reads nothing, a screen of scale 1 never reads an "@2x" file.
// (Qt's own file-based icon decodes every file as it is added, and lets Qt
// guess each format.) The icon looks the same in every mode: the program
// never shows it on a control that can be disabled.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    // The icon fills the size asked for, up to its largest file's.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(qMin(size.width(), size.height()), Sizes[std::size(Sizes) - 1]);
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    // `size` is in device pixels, `scale` the screen's device pixel ratio.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        const int side = qMin(size.width(), size.height());
        const int points = bestSize(side / scale);
        const QString path = PicturePathFor(QStringLiteral(":/icons/velmora-%1.png").arg(points), scale);
        auto kept = decoded_.find(path);
        if (kept == decoded_.end())
            kept = decoded_.emplace(path, LoadPicture(path)).first;
        const QPixmap &picture = kept->second;
        if (picture.isNull() || picture.width() <= side)
            return picture;
        return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : Sizes)
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    // The smallest size at least `side` points large, or the largest.
    static int bestSize(qreal side)
    {
        for (int size : Sizes) {
            if (size >= side)
                return size;
        }
        return Sizes[std::size(Sizes) - 1];
    }

    std::map<QString, QPixmap> decoded_;
};

} // namespace

QIcon ProgramIcon()
{
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

void DecodeProgramIcon()
{
    const QIcon icon = ProgramIcon();
    for (const QSize &size : icon.availableSizes())
        icon.pixmap(size);
}

PictureBox::Source ProgramIconPicture(QSize size)
{
    return [size](qreal devicePixelRatio) { return ProgramIcon().pixmap(size, devicePixelRatio); };
}

} // namespace velmora::ui
