/*
 * Installs one application-wide event filter that checks each scroll area shown inside the window
 * named "mainWindow" and records a non-fatal test failure for any area that is not kinetic, not a
 * text field, and not marked with the kineticOwnGestures property. The filter always returns
 * false, so no event is swallowed and the widgets behave exactly as they would without it.
 */
#include "support/ScrollSweep.h"

#include "platform/KineticScroll.h"
#include "platform/TouchFocus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

class Sweep : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The check runs at Show rather than at construction, so window() is the top-level the
        // area is actually shown in, which the window-name test below relies on.
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *area = qobject_cast<QAbstractScrollArea *>(watched);
        if (!area || platform::KineticScroll::isKinetic(area) || platform::TouchFocus::isTextField(area)
            || area->property("kineticOwnGestures").toBool())
            return false;
        // The app's screens: standalone widgets of a unit test are not.
        if (area->window()->objectName() != QLatin1String("mainWindow"))
            return false;
        // ADD_FAILURE is non-fatal and is charged to whichever test is running when the Show
        // arrives, so that test fails while the event still reaches the widget.
        ADD_FAILURE() << area->metaObject()->className() << " \"" << area->objectName().toStdString()
                      << "\" in " << area->window()->metaObject()->className()
                      << " shows without scrolling under a finger drag";
        return false;
    }
};

} // namespace

void installScrollSweep()
{
    // A function-level static: a second call finds the filter already set and returns, so no Show
    // is ever checked twice.
    static Sweep *sweep = nullptr;
    if (sweep || !qApp)
        return;
    // The filter is parented to qApp so it is deleted with the application; before an application
    // exists the call does nothing and can be repeated later.
    sweep = new Sweep(qApp);
    qApp->installEventFilter(sweep);
}

} // namespace testsupport
