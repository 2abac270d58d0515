// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace velmora::ui {

// Where labels' letters ink, measured once for a font, size and text and
// kept in a small file between starts, so that a start need not draw a
// label to place it. Without a file (the default) nothing is kept and every
// label is drawn to find out.
class InkAreas {
public:
    static InkAreas &instance();

    // The file to keep them in; empty keeps nothing. Read when first needed.
    void keepIn(const QString &file);

    std::optional<QRect> find(const QByteArray &key);
    // Kept for later starts: written to the file once the event loop runs.
    void remember(const QByteArray &key, const QRect &area);

    // What the label's letters would ink, by what decides it: its text,
    // font, size and alignment, the screen's scale and the toolkit drawing
    // it. The font's files are not in it: a kept area is checked against
    // the drawn one once the label has been painted.
    static QByteArray keyOf(const QLabel *label);

    // Written at once rather than from the event loop.
    void save();

private:
    void load();

    QString file_;
    bool loaded_ = false;
    bool saveScheduled_ = false;
    // The most recently measured first.
    std::vector<std::pair<QByteArray, QRect>> areas_;
};

// The rectangle that `label`'s letters ink when drawn, in its own
// coordinates; empty if they ink nothing.
QRect DrawnInkArea(QLabel *label);

} // namespace velmora::ui
