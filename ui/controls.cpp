#include "controls.h"

#include "geometry.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace velmora::ui {

namespace {

// The desktop's style, with two changes for the window's small controls.
// Drop-down lists open as a list of a few rows at their box: some styles
// open a pick-only list as a column of all its entries, which for the year
// list covers most of the screen. And a scroll bar's thumb may be short:
// in a traits box, four lines high, the usual minimum fills the whole track
// and the thumb could never show where the reader is.
class CompactStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarSliderMin)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *compactStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new CompactStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

// Keeps a widget on the desktop's colours when the desktop changes them.
class DesktopColours : public QObject {
public:
    explicit DesktopColours(QWidget *widget)
        : QObject(widget)
    {
        apply(widget);
        widget->installEventFilter(this);
    }

    static void apply(QWidget *widget)
    {
        QPalette pal = QApplication::palette(widget);
        // Every role counts as the widget's own, so none of the window's
        // colours reaches it.
        pal.setResolveMask(~QPalette::ResolveMask(0));
        widget->setPalette(pal);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            apply(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// The rectangle the label's text takes, in its container's coordinates.
QRect textArea(const QLabel *label)
{
    const QRect inside = label->contentsRect();
    QSize text = label->wordWrap() ? QSize(inside.width(), label->heightForWidth(label->width()))
                                   : label->sizeHint();
    text.setWidth(qMin(text.width(), inside.width()));
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, inside)
        .translated(label->pos());
}

} // namespace

void keepTextInside(QLabel *label, int margin)
{
    const QWidget *container = label ? label->parentWidget() : nullptr;
    if (!container)
        return;
    const QRect area = container->rect().adjusted(margin, 0, -margin, 0);
    // A one-line label wider than the whole area: the smallest step down in
    // size that lets it fit.
    if (!label->wordWrap()) {
        QFont font = label->font();
        while (label->sizeHint().width() > area.width() && font.pointSizeF() > 6) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            label->setFont(font);
            label->adjustSize();
        }
    }
    const QRect text = textArea(label);
    QPoint shift;
    if (text.left() < area.left())
        shift.rx() = area.left() - text.left();
    else if (text.right() > area.right())
        shift.rx() = qMax(area.right() - text.right(), area.left() - text.left());
    if (text.top() < area.top())
        shift.ry() = area.top() - text.top();
    else if (text.bottom() > area.bottom())
        shift.ry() = qMax(area.bottom() - text.bottom(), area.top() - text.top());
    label->move(label->pos() + shift);
}

QLabel *autoLabel(
    QWidget *parent, const QString &name, const QString &text, const QFont &font, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("autoSize", true);
    label->move(twips(left), twips(top));
    label->adjustSize();
    return label;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setAutoFillBackground(true);
    return box;
}

QComboBox *dropDownList(
    QWidget *parent, const QString &name, const QString &accessibleName, const QRect &rect)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setEditable(false);
    list->setStyle(compactStyle());
    list->setMaxVisibleItems(12);
    list->setGeometry(rect);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    list->setPalette(pal);
    return list;
}

void useCompactStyle(QWidget *widget)
{
    if (widget)
        widget->setStyle(compactStyle());
}

void useDesktopColours(QWidget *widget)
{
    if (widget)
        new DesktopColours(widget);
}

} // namespace velmora::ui
