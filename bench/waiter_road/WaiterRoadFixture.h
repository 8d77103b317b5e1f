#pragma once
// What the parts of the waiter's road share: one work folder and the large
// generated menu, loaded once for the whole run whichever part asks first.
#include "../LargeMenuBench.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

namespace waiterroad {

// The run's folder: the application's folders and the menu's files.
inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The large menu in MenuData, loaded at the first call; false when it could
// not be loaded.
inline bool largeMenuLoaded()
{
    static const bool loaded = benchsupport::loadLargeMenu(workDir().path());
    return loaded;
}

// A finger's tap at the widget's centre: press and release, delivered at once.
inline void tap(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace waiterroad
