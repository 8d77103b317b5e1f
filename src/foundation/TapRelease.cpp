/*
 * Tells an event filter whether the event is a left-button release inside the watched widget, so
 * that a plain widget can act on a tap.
 */
#include "foundation/TapRelease.h"

#include <QMouseEvent>
#include <QWidget>

bool isTapRelease(const QWidget *target, const QObject *watched, const QEvent *event)
{
    if (!target || watched != target || event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *release = static_cast<const QMouseEvent *>(event);
    return release->button() == Qt::LeftButton && target->rect().contains(release->position().toPoint());
}
