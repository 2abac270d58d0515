#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora::ui {

// Decodes a picture of the program's own, whose format its file name tells.
// Only that format's decoder is asked; Qt would otherwise load every image
// plugin installed to guess, which slowed the start-up by milliseconds.
QPixmap LoadPicture(const QString &path);

// A list of pictures addressed by 1-based position, each carrying a key.
// A picture is decoded the first time it is asked for and kept from then on,
// so start-up decodes nothing and a reading never decodes twice.
class ImageList {
public:
    // `paths` are the pictures in order; each key is the file name.
    explicit ImageList(QStringList paths);

    int count() const { return static_cast<int>(paths_.size()); }
    QString key(int number) const;

    // Picture `number` (1 to count()); a null pixmap when there is none.
    QPixmap picture(int number);

private:
    QStringList paths_;
    std::vector<std::optional<QPixmap>> decoded_;
};

} // namespace velmora::ui
