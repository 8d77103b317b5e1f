#include "platform/ScrollIndicators.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>

namespace platform {

namespace {

// QAbstractScrollArea gives the viewport the whole frame and lays a bar over
// it when the bar's style reports an overlap. A style sheet cannot say so,
// and the style-sheet style asks the style beneath it: this one.
class OverlayingBarStyle : public QProxyStyle
{
public:
    OverlayingBarStyle()
        : QProxyStyle(QApplication::style()->name())
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollView_ScrollBarOverlap)
            return kScrollIndicatorThickness;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A handle only, no arrows and no groove, so that the content shows beside
// it. The bar's own rule sets no border, margin or padding: with one, the
// style-sheet style answers no overlap whatever the style beneath says.
QString indicatorSheet()
{
    return QStringLiteral(
               "QScrollBar { background: transparent; }"
               " QScrollBar:horizontal { height: %1px; } QScrollBar:vertical { width: %1px; }"
               " QScrollBar::handle { background: rgba(0, 0, 0, 70); border-radius: %2px; }"
               " QScrollBar::handle:horizontal { min-width: 40px; } QScrollBar::handle:vertical { min-height: 40px; }"
               " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
               " QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(kScrollIndicatorThickness)
        .arg(kScrollIndicatorThickness / 2);
}

// A mouse has no wheel across: over an area that scrolls across only, a
// plain wheel turn scrolls it across (down goes on towards the end) rather
// than nowhere.
class AcrossWheel : public QObject
{
public:
    explicit AcrossWheel(QAbstractScrollArea *area)
        : QObject(area)
        , m_area(area)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        QScrollBar *across = m_area->horizontalScrollBar();
        QScrollBar *down = m_area->verticalScrollBar();
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint delta = wheel->angleDelta();
        if (down->maximum() > down->minimum() || across->maximum() <= across->minimum()
            || qAbs(delta.y()) <= qAbs(delta.x()))
            return false;
        QWheelEvent turned(wheel->position(), wheel->globalPosition(), QPoint(wheel->pixelDelta().y(), 0),
                           QPoint(delta.y(), 0), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                           wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(across, &turned);
        return true;
    }

private:
    QAbstractScrollArea *m_area; // the parent
};

} // namespace

void useScrollIndicators(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // setStyle() leaves the style to its caller: the area keeps it, and its
    // bars go before it.
    auto *style = new OverlayingBarStyle;
    style->setParent(area);
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        bar->setStyle(style);
        bar->setStyleSheet(indicatorSheet());
    }
    area->viewport()->installEventFilter(new AcrossWheel(area));
    // An area laid out already places its viewport and bars again.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &relayout);
}

} // namespace platform
