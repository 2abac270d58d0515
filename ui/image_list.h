// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::ui {

// The file of picture `path` to show on a screen of scale
// `devicePixelRatio`: its "@2x" sibling, drawn with twice the pixels each
// way, on any screen of a scale above 1, `path` itself otherwise. Every
// picture of the program's own has both.
QString PicturePathFor(const QString &path, qreal devicePixelRatio);

// Decodes a picture of the program's own, whose format its file name tells.
// Only that format's decoder is asked; Qt would otherwise load every image
// plugin installed to guess, which slowed the start-up by milliseconds. An
// "@2x" file comes with device pixel ratio 2, so it is drawn at half its
// pixel size.
QPixmap LoadPicture(const QString &path);

QImage LoadImage(const QString &path);

// A list of pictures addressed by 1-based position, each carrying a key.
// A picture is decoded the first time it is asked for at a scale and kept
// from then on, so start-up decodes nothing and a reading never decodes
// twice; a screen of scale 1 never decodes an "@2x" file. Opaque pictures
// are kept at three bytes a pixel rather than four.
class ImageList {
public:
    // `paths` are the pictures in order, at scale 1; each key is the file
    // name.
    explicit ImageList(QStringList paths);

    int count() const { return static_cast<int>(paths_.size()); }
    QString key(int number) const;

    // Picture `number` (1 to count()), ready to show on a screen of scale
    // `devicePixelRatio`; null when there is none.
    QPixmap picture(int number, qreal devicePixelRatio = 1);

    // The decoded picture as kept.
    QImage image(int number, qreal devicePixelRatio = 1);

private:
    QStringList paths_;
    // The pictures decoded for scale 1 and for the "@2x" files.
    std::array<std::vector<std::optional<QImage>>, 2> decoded_;
};

// A picture box that shows its picture as sharp as the screen it is on
// allows. It asks its source for the picture at the scale of that screen,
// and asks again when it is drawn on a screen of another scale, so a window
// moved to a screen of scale 2 gets the sharper picture.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    // Draws the picture for a screen of the given scale.
    using Source = std::function<QPixmap(qreal devicePixelRatio)>;

    // A box that shows `source`'s picture, decoded only when the box is
    // first drawn: a picture under another pane until a reading costs the
    // start-up nothing.
    explicit PictureBox(Source source, QWidget *parent = nullptr);

    // A box that shows the picture of the program's own at `path`.
    explicit PictureBox(const QString &path, QWidget *parent = nullptr);

    // Shows `source`'s picture from now on, decoded at once. A source that
    // draws nothing leaves the box as it was and returns false.
    bool showPicture(Source source);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Source source_;
    // The scale the shown picture was drawn for; 0 while none is.
    qreal shownRatio_ = 0;
};

} // namespace velmora::ui
