#include "image_list.h"

#include <QFileInfo>

namespace velmora::ui {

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
        slot = QPixmap(paths_[number - 1]);
    return *slot;
}

} // namespace velmora::ui
