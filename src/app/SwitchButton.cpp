/*
 * Paints a checkable button as a pill-shaped track with a round knob: green with the knob at the
 * right when checked, white with a grey outline and the knob at the left otherwise.
 */
#include "app/SwitchButton.h"

#include <QPainter>

SwitchButton::SwitchButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    p.setPen(isChecked() ? Qt::NoPen : QPen(QColor(0xd8, 0xd8, 0xd8), 1.5));
    p.setBrush(isChecked() ? QColor(0x4c, 0xd9, 0x64) : QColor(Qt::white));
    p.drawRoundedRect(track, radius, radius);
    // At the fixed 52×32 size the track is 50×30 from (1,1), so the knob is 26 wide at x 23 when
    // on or x 3 when off.
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - d - 2 : track.left() + 2;
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
