// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_list.h"

#include <QFileInfo>
#include <QImageReader>

namespace velmora::ui {

QString PicturePathFor(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QString sharp = path;
    return sharp.insert(dot > path.lastIndexOf(QLatin1Char('/')) ? dot : path.size(), QLatin1String("@2x"));
}

QImage LoadImage(const QString &path)
{
    // With detection off, the file's extension alone chooses the decoder.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap LoadPicture(const QString &path)
{
    return QPixmap::fromImage(LoadImage(path));
}

ImageList::ImageList(QStringList paths)
    : paths_(std::move(paths))
{
    // One row of slots for 1x images and one for @2x images, each holding a slot per path.
    for (auto &decoded : decoded_)
        decoded.resize(static_cast<std::size_t>(paths_.size()));
}

QString ImageList::key(int number) const
{
    // Numbers run from 1 to count(); anything else gives an empty key.
    if (number < 1 || number > count())
        return {};
    return QFileInfo(paths_[number - 1]).fileName();
}

QImage ImageList::image(int number, qreal devicePixelRatio)
{
    if (number < 1 || number > count())
        return {};
    const bool sharp = devicePixelRatio > 1;
    // Each image is decoded once per row; a null result is stored as well, so the file is not read
    // again.
    std::optional<QImage> &slot = decoded_[sharp ? 1 : 0][static_cast<std::size_t>(number - 1)];
    if (!slot) {
        QImage decoded = LoadImage(PicturePathFor(paths_[number - 1], devicePixelRatio));
        if (!decoded.hasAlphaChannel())
            decoded.convertTo(QImage::Format_RGB888);
        slot = decoded;
    }
    return *slot;
}

QPixmap ImageList::picture(int number, qreal devicePixelRatio)
{
    const QImage decoded = image(number, devicePixelRatio);
    return decoded.isNull() ? QPixmap() : QPixmap::fromImage(decoded);
}

PictureBox::PictureBox(Source source, QWidget *parent)
    : QLabel(parent)
    , source_(std::move(source))
{
}

PictureBox::PictureBox(const QString &path, QWidget *parent)
    : PictureBox(
        [path](qreal devicePixelRatio) { return LoadPicture(PicturePathFor(path, devicePixelRatio)); }, parent)
{
}

// A source that yields no picture is dropped, and the box keeps its current source and picture.
bool PictureBox::showPicture(Source source)
{
    const qreal ratio = devicePixelRatioF();
    const QPixmap picture = source(ratio);
    if (picture.isNull())
        return false;
    source_ = std::move(source);
    shownRatio_ = ratio;
    setPixmap(picture);
    return true;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    // The first time the box is drawn, and whenever its window has come to
    // a screen of another scale.
    const qreal ratio = devicePixelRatioF();
    // The stored ratio changes even when the source yields nothing, so the same ratio is not
    // retried on every paint.
    if (source_ && ratio != shownRatio_) {
        shownRatio_ = ratio;
        const QPixmap picture = source_(ratio);
        if (!picture.isNull())
            setPixmap(picture);
    }
    QLabel::paintEvent(event);
}

} // namespace velmora::ui
