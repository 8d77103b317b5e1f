/*
 * Drives widgets with synthetic mouse, wheel and key input for tests. Input goes either straight
 * to a widget through sendEvent or through the window system with QTest on the widget's QWindow.
 * The helpers let the event loop run so that timers, posted events and deferred deletions take
 * effect. receiverAt and windowOf map a widget point into its window, so input lands on whatever
 * is topmost there. The keyboard helpers act on platform::ScreenHost::window() and its focus
 * widget.
 */
#include "support/Gestures.h"

#include "platform/Screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QThread>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

namespace {

// What the window delivers input at pos (widget's coordinates) to: its
// topmost child there, and the point in that child's coordinates.
std::pair<QWidget *, QPoint> receiverAt(QWidget *widget, const QPoint &pos)
{
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, pos);
    QWidget *target = window->childAt(inWindow);
    if (!target)
        target = window;
    // With no child at that point, the window itself receives the input.
    return {target, target->mapFrom(window, inWindow)};
}

} // namespace

void tap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent goes straight to the widget, skipping both the window and any child at the centre.
    // The release carries no held buttons.
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void fingerTap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void fingerTapAt(QWidget *widget, const QPoint &pos)
{
    ASSERT_NE(widget, nullptr);
    const auto [target, at] = receiverAt(widget, pos);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

QPoint emptySpotOf(const QWidget *widget)
{
    const QRegion shown = widget->visibleRegion();
    // The widget is scanned on an 8-pixel grid starting at (4,4). The first visible point with no
    // child over it is returned, and (-1,-1) is returned when there is none.
    for (int y = 4; y < widget->height(); y += 8) {
        for (int x = 4; x < widget->width(); x += 8) {
            if (shown.contains(QPoint(x, y)) && !widget->childAt(x, y))
                return {x, y};
        }
    }
    return {-1, -1};
}

void fingerTapEmptySpot(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    const QPoint spot = emptySpotOf(widget);
    ASSERT_NE(spot, QPoint(-1, -1)) << "no empty spot on " << widget->objectName().toStdString();
    fingerTapAt(widget, spot);
}

void typeAtKeyboard(const QString &text)
{
    QWindow *window = platform::ScreenHost::window()->windowHandle();
    ASSERT_NE(window, nullptr);
    for (const QChar c : text) {
        // keyClick takes a char, so only characters below 128 can be typed this way.
        ASSERT_LT(c.unicode(), 128) << "typed keys are plain ASCII";
        QTest::keyClick(window, char(c.unicode()));
    }
}

QWidget *keyboardHolder()
{
    QWidget *window = platform::ScreenHost::window();
    QWidget *focus = window->focusWidget();
    return focus ? focus : window;
}

::testing::AssertionResult keyboardStaysAfter(const std::function<void()> &tapIt, QWidget *field,
                                              const QString &typedNext)
{
    tapIt();
    QWidget *holder = keyboardHolder();
    // When focus is elsewhere, the failure names the holder's class and object name, and nothing
    // is typed.
    if (holder != field) {
        return ::testing::AssertionFailure()
               << "the keyboard went to " << holder->metaObject()->className() << " \""
               << holder->objectName().toStdString() << "\"";
    }
    typeAtKeyboard(typedNext);
    return ::testing::AssertionSuccess();
}

namespace {

QWindow *windowOf(QWidget *widget, QPoint at, QPoint *inWindow)
{
    QWidget *top = widget->window();
    *inWindow = widget->mapTo(top, at);
    return top->windowHandle();
}

} // namespace

void fingerDrag(QWidget *widget, QPoint from, QPoint by, int holdMs)
{
    fingerDrag(widget, from, by, holdMs, {});
}

void fingerDrag(QWidget *widget, QPoint from, QPoint by, int holdMs, const std::function<void(QPoint)> &afterMove)
{
    ASSERT_NE(widget, nullptr);
    QPoint start;
    QWindow *window = windowOf(widget, from, &start);
    ASSERT_NE(window, nullptr) << "the widget's window is not shown";
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // The callback is first called with offset (0,0), right after the press.
    if (afterMove)
        afterMove(QPoint(0, 0));
    // A frame apart (the scroller moves the content on its frame timer), in
    // steps of about 10 pixels, as a finger reports them.
    const int steps = std::max(4, int(std::max(std::abs(by.x()), std::abs(by.y())) / 10));
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(window, start + by * i / steps);
        spin(16);
        if (afterMove)
            afterMove(by * i / steps);
    }
    // Held still, the finger leaves no speed to glide on.
    if (holdMs > 0)
        spin(holdMs);
    // The release is at the exact end point, whatever the rounding of the intermediate moves.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + by);
}

void fingerTapThroughWindow(QWidget *widget, QPoint at)
{
    ASSERT_NE(widget, nullptr);
    QPoint inWindow;
    QWindow *window = windowOf(widget, at, &inWindow);
    ASSERT_NE(window, nullptr) << "the widget's window is not shown";
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void wheelOver(QWidget *widget, QPoint angleDelta)
{
    ASSERT_NE(widget, nullptr);
    const auto [target, pos] = receiverAt(widget, widget->rect().center());
    const QPointF at(pos);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event is flagged spontaneous, like input from the window system, then delivered through
    // notify to the topmost receiver at the centre.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void flush()
{
    // Three rounds also handle events posted while earlier ones ran, and the deletions those
    // events request.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void spin(int ms)
{
    // Each round processes events for at most 10 ms and then sleeps 1 ms. spin(0) returns at once,
    // and a negative ms gives a deadline that never expires.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

} // namespace testsupport
