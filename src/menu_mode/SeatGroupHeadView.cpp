/*
 * Draws a table group's header: the whole widget is painted orange in paintEvent, with the group's
 * name in black on top. The name label starts 20 px from the left edge, runs to the right edge and
 * spans the full height. showNameLabel only replaces the label's text.
 */
#include "menu_mode/SeatGroupHeadView.h"

#include "platform/ElidingLabel.h"

#include <QLabel>
#include <QPainter>

SeatGroupHeadView::SeatGroupHeadView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // The group's name from the base data: a long one ends in "…".
    nameLabel = new platform::ElidingLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    QFont font(QStringLiteral("Chalkboard SE"));
    font.setPixelSize(20);
    nameLabel->setFont(font);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = nameLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    nameLabel->setPalette(pal);
}

void SeatGroupHeadView::showNameLabel(const QString &text) { nameLabel->setText(text); }

void SeatGroupHeadView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The 20 px offset leaves a strip of orange to the left of the name.
    nameLabel->setGeometry(20, 0, width() - 20, height());
}

void SeatGroupHeadView::paintEvent(QPaintEvent *)
{
    // The platform's orange.
    QPainter(this).fillRect(rect(), QColor::fromRgbF(1.0f, 0.5f, 0.0f));
}
