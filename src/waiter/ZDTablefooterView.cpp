/*
 * Builds a footer view whose left-button release inside its own rect becomes click(). click()
 * forwards to the delegate only while the delegate object still exists. registerXib stores a
 * factory that creates a 600×60 footer filled edge to edge by one centred label, which it hands to
 * the footer as its image.
 */
#include "waiter/ZDTablefooterView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

ZDTablefooterView::ZDTablefooterView(QWidget *parent)
    : BaseView(parent)
{
    setObjectName(QStringLiteral("ZDTablefooterView"));
}

void ZDTablefooterView::click()
{
    if (const std::shared_ptr<ZDTablefooterViewDelegate> target = delegate.lock())
        target->footerClick();
}

void ZDTablefooterView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside rect(), such as a press dragged off the view, is not a tap. The base
    // handler runs in either case.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    BaseView::mouseReleaseEvent(event);
}

void ZDTablefooterView::registerXib()
{
    BaseView::registerXib(QStringLiteral("ZDTablefooterView"), [] {
        auto *footer = new ZDTablefooterView;
        footer->resize(600, 60);
        auto *image = new QLabel(footer);
        image->setObjectName(QStringLiteral("image"));
        image->setAlignment(Qt::AlignCenter);
        auto *layout = new QHBoxLayout(footer);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(image);
        footer->setImage(image);
        return QList<QObject *>{footer};
    });
}
