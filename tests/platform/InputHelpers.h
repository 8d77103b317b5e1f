#pragma once
// Taps and key presses delivered through the application, as QTest does, so
// that application-wide event filters see them.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <ostream>

#include "platform/Screen.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace platformtest {

inline void tap(QWidget *widget, QPoint pos = QPoint(-1, -1))
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A tap where the user would put a finger: on whatever widget of the window
// lies at that point, as the window system would pick it.
inline QWidget *tapAt(QWidget *window, QPoint windowPos)
{
    QWidget *target = window->childAt(windowPos);
    if (!target)
        target = window;
    tap(target, target->mapFrom(window, windowPos));
    return target;
}

inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Runs pending deleteLater() calls: outside a running event loop (as in these
// tests) processEvents() alone leaves them pending.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fresh folders and a fresh screen host whose window is shown; what the
// test leaves is reset and deleted after it.
class ShownWindowTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        platform::ScreenHost::reset();
        flushDeletes();
        platform::ScreenHost::window()->show();
    }
    void TearDown() override
    {
        platform::ScreenHost::reset();
        flushDeletes();
        FreshRootsTest::TearDown();
    }
};

} // namespace platformtest
