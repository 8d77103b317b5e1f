#include "support/ScrollChecks.h"

#include "support/Gestures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace testsupport {

QRect shownIn(const QScrollArea *area, const QWidget *widget)
{
    return QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
}

void expectScrollsAcrossOnly(QScrollArea *strip, const QList<QWidget *> &items, const std::string &name)
{
    ASSERT_TRUE(strip && strip->widget()) << name;
    ASSERT_FALSE(items.isEmpty()) << name;
    QScrollBar *across = strip->horizontalScrollBar();
    QScrollBar *down = strip->verticalScrollBar();
    QWidget *view = strip->viewport();
    ASSERT_GT(strip->widget()->width(), view->width()) << name << ": the strip scrolls";
    ASSERT_TRUE(across->isVisible()) << name << ": its bar shows";
    across->setValue(0);
    flush();

    EXPECT_EQ(down->maximum(), 0) << name << ": no range up and down";
    for (const QWidget *item : items) {
        const QRect frame = shownIn(strip, item);
        EXPECT_TRUE(frame.top() >= 0 && frame.bottom() < view->height())
            << name << ": item " << items.indexOf(item) << " at " << frame.top() << ".." << frame.bottom()
            << " in a view " << view->height() << " tall";
    }

    wheelOver(view, QPoint(0, -120)); // a plain wheel turn, down: across, towards the end
    flush();
    EXPECT_EQ(down->value(), 0) << name << ": after a wheel turn down";
    EXPECT_GT(across->value(), 0) << name << ": after a wheel turn down";
    wheelOver(view, QPoint(0, 120));
    flush();
    EXPECT_EQ(down->value(), 0) << name << ": after a wheel turn up";
    EXPECT_EQ(across->value(), 0) << name << ": after a wheel turn up";
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(strip, &key);
    flush();
    EXPECT_EQ(down->value(), 0) << name << ": after the Down key";

    // Turned sideways, the wheel takes the strip to its end.
    for (int notch = 0; notch < 200 && across->value() < across->maximum(); ++notch)
        wheelOver(view, QPoint(-120, 0));
    flush();
    EXPECT_EQ(across->value(), across->maximum()) << name << ": the wheel reaches the end";
    EXPECT_EQ(down->value(), 0) << name;
    EXPECT_TRUE(view->rect().contains(shownIn(strip, items.last()))) << name << ": the last item whole at the end";

    across->setValue(0);
    strip->ensureWidgetVisible(items.last());
    flush();
    EXPECT_GT(across->value(), 0) << name;
    EXPECT_EQ(down->value(), 0) << name << ": the last item brought into view";
    EXPECT_TRUE(view->rect().contains(shownIn(strip, items.last()))) << name;
    across->setValue(0);
    flush();
}

} // namespace testsupport
