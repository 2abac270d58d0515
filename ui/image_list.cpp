#include "image_list.h"

#include <QFileInfo>
#include <QImageReader>

namespace velmora::ui {

QPixmap LoadPicture(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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

QPixmap ImageList::picture(int number)
{
    if (number < 1 || number > count())
        return {};
    std::optional<QPixmap> &slot = decoded_[static_cast<std::size_t>(number - 1)];
    if (!slot)
        slot = LoadPicture(paths_[number - 1]);
    return *slot;
}

} // namespace velmora::ui
