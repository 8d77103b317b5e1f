/*
 * Puts a half-transparent black child over the whole of a screen and takes it away again. create
 * replaces any earlier view held in the caller's QPointer. destroy either deletes the view at once
 * or runs a pause-then-fade group owned by the view, which hides and deletes it when the fade
 * ends.
 */
#include "foundation/BlackBackView.h"

#include <QColor>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace BlackBackView {

void create(QWidget *over, QPointer<QWidget> &held)
{
    if (!over)
        return;
    // Only one dimming view is kept per held pointer.
    if (held)
        delete held.data();
    auto *view = new QWidget(over);
    view->setObjectName(QLatin1String(NAME));
    view->setAutoFillBackground(true);
    QPalette pal = view->palette();
    // An alpha of 128 out of 255 is the 50 % black.
    pal.setColor(QPalette::Window, QColor(0, 0, 0, 128));
    view->setPalette(pal);
    // over->rect() is in over's own coordinates, which are the child's parent coordinates, so the
    // view covers over exactly. The size is set only here.
    view->setGeometry(over->rect());
    view->show();
    // Raising after showing puts the view above every existing child of over.
    view->raise();
    held = view;
}

void destroy(QPointer<QWidget> &held, bool animated)
{
    // On the animated path held is not cleared here; the QPointer becomes null by itself once the
    // view is deleted after the fade.
    QWidget *view = held;
    if (!view)
        return;
    if (!animated) {
        held = nullptr;
        delete view;
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(1.0);
    view->setGraphicsEffect(effect);
    // The group is a child of the view, so deleting the view first also ends the fade.
    auto *steps = new QSequentialAnimationGroup(view);
    steps->addPause(100);
    auto *fade = new QPropertyAnimation(effect, "opacity", steps);
    fade->setDuration(500);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::OutQuad);
    steps->addAnimation(fade);
    // The view is the connection's context, so the handler does not run after the view is gone.
    QObject::connect(steps, &QAbstractAnimation::finished, view, [view] {
        view->hide();
        view->deleteLater();
    });
    steps->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace BlackBackView
