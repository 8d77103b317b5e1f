#pragma once
#include <QColor>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

// The dimming view a detail screen puts over itself while the pop-up cart
// comes in and leaves: black at 50 % opacity over the whole screen. Header
// only, so that every detail screen (dish and set meal) can use it.
namespace BlackBackView {

inline constexpr const char *NAME = "atestView";

// A new dimming view with the frame of `over`, added as its topmost child.
inline QWidget *create(QWidget *over)
{
    if (!over)
        return nullptr;
    auto *view = new QWidget(over);
    view->setObjectName(QLatin1String(NAME));
    view->setAutoFillBackground(true);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0, 128));
    view->setPalette(pal);
    view->setGeometry(over->rect());
    view->show();
    view->raise();
    return view;
}

// Takes the view away: with animated, it fades out in 0.5 s (ease-out)
// after 0.1 s and is then removed; otherwise it is removed at once. The
// fade holds the view only weakly.
inline void destroy(QWidget *view, bool animated)
{
    if (!view)
        return;
    if (!animated) {
        view->hide();
        view->deleteLater();
        return;
    }
    const QPointer<QWidget> target(view);
    QTimer::singleShot(100, view, [target] {
        if (!target)
            return;
        auto *effect = new QGraphicsOpacityEffect(target);
        effect->setOpacity(1.0);
        target->setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", target);
        fade->setDuration(500);
        fade->setEasingCurve(QEasingCurve::OutQuad);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        QObject::connect(fade, &QPropertyAnimation::finished, target, [target] {
            if (target) {
                target->hide();
                target->deleteLater();
            }
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

} // namespace BlackBackView
