/*
 * Implements the press tracking behind taps, drags and swipes. MMTapRecognizer filters one
 * widget's mouse events. On the first move past the slop it asks the ancestors for an MMDragTarget
 * to take over, and on release it ends that drag, runs the tap action, or reports a swipe.
 */
#include "menu_mode/MMGestures.h"

#include <QMouseEvent>
#include <QtMath>

MMDragTarget *MMDragTarget::find(QWidget *from, const QPointF &delta)
{
    // Walks from the widget up its parents and stops at the first window, so a drag never passes
    // to another top-level widget.
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (auto *target = dynamic_cast<MMDragTarget *>(w)) {
            if (target->acceptsDrag(delta))
                return target;
        }
        if (w->isWindow())
            break;
    }
    return nullptr;
}

MMTapRecognizer::MMTapRecognizer(QWidget *view, std::function<void(MMTapRecognizer *)> action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    // The recognizer is the view's child, so it goes away with the view.
    view->installEventFilter(this);
}

bool MMTapRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_pressGlobal = mouse->globalPosition();
        m_drag = nullptr;
        m_dragWidget = nullptr;
        // The press is consumed, so the view never sees it; every outcome is decided here.
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF delta = mouse->globalPosition() - m_pressGlobal;
        if (m_drag && m_dragWidget) {
            m_drag->dragMoved(mouse->globalPosition());
        } else if (!m_drag && (qAbs(delta.x()) > kSlop || qAbs(delta.y()) > kSlop)) {
            // The search starts at the view's parent, so the tapped view is never its own drag
            // target; for example, a 12 px move passes the slop of 10 and starts the search.
            if (MMDragTarget *target = MMDragTarget::find(m_view->parentWidget(), delta)) {
                m_drag = target;
                // Held as a QPointer so a target widget that is deleted mid-drag is not called
                // again.
                m_dragWidget = dynamic_cast<QWidget *>(target);
                m_drag->dragBegan(m_pressGlobal);
                m_drag->dragMoved(mouse->globalPosition());
            }
        }
        // Moves are consumed while pressed, even those still inside the slop.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = false;
        if (m_drag) {
            if (m_dragWidget)
                m_drag->dragEnded(mouse->globalPosition());
            m_drag = nullptr;
            m_dragWidget = nullptr;
            return true;
        }
        const QPointF delta = mouse->globalPosition() - m_pressGlobal;
        if (qAbs(delta.x()) <= kSlop && qAbs(delta.y()) <= kSlop) {
            // A tap needs both little movement and a release inside the view, so a press dragged
            // off the view does nothing.
            if (m_view && m_view->rect().contains(m_view->mapFromGlobal(mouse->globalPosition()).toPoint())
                && m_action)
                m_action(this);
        } else if (swipe && qAbs(delta.x()) >= kSwipeMinimum && qAbs(delta.x()) > qAbs(delta.y())) {
            // Reached only when no drag target took the movement; dx -80 and dy 20 pass the 50
            // minimum and the sideways test, giving -1.
            swipe(this, delta.x() < 0 ? -1 : 1);
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
