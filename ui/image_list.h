#pragma once

#include <QImage>
#include <QLabel>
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

QImage LoadImage(const QString &path);

// A list of pictures addressed by 1-based position, each carrying a key.
// A picture is decoded the first time it is asked for and kept from then on,
// so start-up decodes nothing and a reading never decodes twice. Opaque
// pictures are kept at three bytes a pixel rather than four.
class ImageList {
public:
    // `paths` are the pictures in order; each key is the file name.
    explicit ImageList(QStringList paths);

    int count() const { return static_cast<int>(paths_.size()); }
    QString key(int number) const;

    // Picture `number` (1 to count()), ready to show; null when there is
    // none.
    QPixmap picture(int number);

    // The decoded picture as kept.
    QImage image(int number);

private:
    QStringList paths_;
    std::vector<std::optional<QImage>> decoded_;
};

// A picture box whose first picture is decoded only when the box is first
// drawn. The sign picture's placeholder lies under the input pane until the
// first reading replaces it, so it costs the start-up nothing.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QString &placeholderPath, QWidget *parent = nullptr);

    void showPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString placeholderPath_;
};

} // namespace velmora::ui
