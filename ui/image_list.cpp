#include "image_list.h"

#include <QFileInfo>
#include <QImageReader>

namespace velmora::ui {

QImage LoadImage(const QString &path)
{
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
    , decoded_(static_cast<std::size_t>(paths_.size()))
{
}

QString ImageList::key(int number) const
{
    if (number < 1 || number > count())
        return {};
    return QFileInfo(paths_[number - 1]).fileName();
}

QImage ImageList::image(int number)
{
    if (number < 1 || number > count())
        return {};
    std::optional<QImage> &slot = decoded_[static_cast<std::size_t>(number - 1)];
    if (!slot) {
        QImage decoded = LoadImage(paths_[number - 1]);
        if (!decoded.hasAlphaChannel())
            decoded.convertTo(QImage::Format_RGB888);
        slot = decoded;
    }
    return *slot;
}

QPixmap ImageList::picture(int number)
{
    const QImage decoded = image(number);
    return decoded.isNull() ? QPixmap() : QPixmap::fromImage(decoded);
}

PictureBox::PictureBox(const QString &placeholderPath, QWidget *parent)
    : QLabel(parent)
    , placeholderPath_(placeholderPath)
{
}

void PictureBox::showPicture(const QPixmap &picture)
{
    placeholderPath_.clear();
    setPixmap(picture);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (!placeholderPath_.isEmpty())
        showPicture(LoadPicture(placeholderPath_));
    QLabel::paintEvent(event);
}

} // namespace velmora::ui
