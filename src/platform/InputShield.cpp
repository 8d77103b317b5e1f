/*
 * Swallows user input meant for widgets stacked beneath a cover widget. The shield is parented to
 * the cover, so it dies with it and removes its application-wide filter then. For each event,
 * eventFilter asks isUserInput whether it is mouse, key, touch, tablet, shortcut, context-menu or
 * input-method input, then isBeneath whether its receiver lies under the cover. Only when both
 * hold and the cover is not hidden is the event stopped.
 */
#include "platform/InputShield.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

InputShield::InputShield(QWidget *cover)
    : QObject(cover)
    , m_cover(cover)
{
    // With no application object yet, no filter is installed and the shield never acts.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

InputShield::~InputShield()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool InputShield::isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool InputShield::isBeneath(const QWidget *cover, const QObject *receiver)
{
    if (!cover || !receiver)
        return false;
    const QWidget *base = cover->parentWidget();
    if (!base)
        return false;
    // Shortcuts are delivered to the shortcut object, which belongs to a widget.
    const QObject *obj = receiver;
    // A shortcut or other non-widget receiver is judged by its nearest widget ancestor; a receiver
    // with no widget above it is let through.
    while (obj && !obj->isWidgetType())
        obj = obj->parent();
    if (!obj)
        return false;
    const QWidget *w = static_cast<const QWidget *>(obj);
    if (w == base)
        return true;
    // Find the child of base that holds the receiver.
    const QWidget *branch = w;
    // Walks up to the direct child of base: reaching a window or running out of parents means the
    // receiver is outside base, and reaching the cover means it is inside the cover.
    while (branch && branch->parentWidget() != base) {
        if (branch->isWindow())
            return false; // another window: not ours to guard
        branch = branch->parentWidget();
    }
    if (!branch)
        return false;
    if (branch == cover)
        return false;
    // children() is in stacking order, bottom first.
    const QObjectList &siblings = base->children();
    // Example: base's children are [A, cover, B]; a receiver in A gives 0 < 1 and is blocked, one
    // in B gives 2 < 1 and passes.
    return siblings.indexOf(const_cast<QWidget *>(branch)) < siblings.indexOf(const_cast<QWidget *>(cover));
}

bool InputShield::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_cover || m_cover->isHidden() || !isUserInput(event))
        return false;
    if (!isBeneath(m_cover, watched))
        return false;
    // Returning true drops the event before its receiver sees it.
    event->accept();
    return true;
}

} // namespace platform
