// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_ink.h"

#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace velmora::ui {

namespace {

// Where one line's glyphs, and its underline where the font has one, ink
// when the line is drawn at `origin`.
QRectF lineInk(const QTextLine &line, QPointF origin, qreal ratio)
{
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        // The glyphs as the screen's pixels shape them: at its scale.
        QRawFont onScreen = font;
        onScreen.setPixelSize(font.pixelSize() * ratio);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF scaled = onScreen.boundingRect(glyphs[i]);
            const QRectF box(scaled.topLeft() / ratio, scaled.size() / ratio);
            if (box.isEmpty())
                continue;
            // The painter puts each glyph's baseline on a whole pixel of the
            // screen: the nearest.
            const QPointF at = positions[i] + origin;
            ink |= box.translated(at.x(), std::round(at.y() * ratio) / ratio);
        }
        if (run.underline() && !glyphs.isEmpty()) {
            // Drawn from the run's logical start to its end, the font's
            // underline position below the baseline, as thick as the font
            // says, with square ends half that thickness long; half a pixel
            // more either way where it falls between pixels.
            const QRectF logical = run.boundingRect().translated(origin);
            const qreal baseline = std::round((origin.y() + line.y() + line.ascent()) * ratio) / ratio;
            const qreal thickness = qMax<qreal>(1, font.lineThickness());
            const qreal left = std::floor(logical.left()) - thickness / 2;
            const qreal right = std::floor(logical.right()) + thickness / 2;
            const qreal middle = baseline + font.underlinePosition();
            ink |= QRectF(
                QPointF(left, middle - thickness / 2 - 0.5), QPointF(right, middle + thickness / 2 + 0.5));
        }
    }
    return ink;
}

} // namespace

QRect TextInkArea(const QLabel *label)
{
    QString text = label->text();
    if (text.isEmpty())
        return QRect();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Where the label has its style draw the text, laid out as the painter
    // lays out a text in a rectangle.
    const int margin = label->margin();
    const QRect rect = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QFont font = label->font();

    QTextLayout layout(text, font, const_cast<QLabel *>(label));
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal lineWidth = label->wordWrap() ? qMax<qreal>(0, rect.width()) : qreal(0x01000000);
    // The space between lines, from the font the lines are laid out in:
    // asking the font for it apart would load it once more.
    qreal leading = 0;
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        if (line.lineNumber() == 0)
            leading = line.leading();
        else
            height += leading;
        // Lines start on whole pixels.
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        // The painter lays out no more lines once they fill the rectangle.
        if (height >= rect.height())
            break;
    }
    layout.endLayout();

    qreal top = rect.y();
    if (align & Qt::AlignBottom)
        top += rect.height() - height;
    else if (align & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    QRectF ink;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = rect.x();
        if (align & Qt::AlignRight)
            left += rect.width() - line.horizontalAdvance();
        else if (align & Qt::AlignHCenter)
            left += (rect.width() - line.horizontalAdvance()) / 2;
        ink |= lineInk(line, QPointF(left, top), label->devicePixelRatioF());
    }
    if (ink.isEmpty())
        return QRect();
    QRect inked(QPoint(int(std::floor(ink.left())), int(std::floor(ink.top()))),
        QPoint(int(std::ceil(ink.right())) - 1, int(std::ceil(ink.bottom())) - 1));
    // Nothing is drawn outside the text's rectangle when the text is larger
    // than it, nor outside the label; where the letters are cut there, the
    // pixel beside the cut counts as tinted, as beside any other edge of
    // theirs.
    if (width > rect.width() || height > rect.height())
        inked &= rect;
    inked &= label->rect();
    if (inked.isEmpty())
        return QRect();
    return inked.adjusted(-AntialiasMargin, -AntialiasMargin, AntialiasMargin, AntialiasMargin);
}

} // namespace velmora::ui
