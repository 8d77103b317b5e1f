/*
 * Draws the tick-box and memo-hint pixmaps with QPainter, and puts tick pictures on buttons and
 * labels. The picture's name is recorded in the "imageName" property, so imageName() can later
 * read back which state a widget shows.
 */
#include "sendorder/SendOrderImages.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace SendOrderImages {

QPixmap tick(bool ticked, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is 60% of the side and centred: at side 44 it is 26.4 pixels wide and starts at 8.8.
    const qreal box = side * 0.6;
    const QRectF frame((side - box) / 2, (side - box) / 2, box, box);
    p.setPen(QPen(ticked ? QColor(0xd1, 0x17, 0x17) : QColor(0x99, 0x99, 0x99), side / 22.0));
    p.setBrush(ticked ? QColor(0xd1, 0x17, 0x17) : QColor(Qt::white));
    // The corner radius is one sixth of the box.
    p.drawRoundedRect(frame, box / 6, box / 6);
    if (ticked) {
        QPainterPath mark;
        // The check mark's three points are fractions of the box, drawn in white over the filled
        // box.
        mark.moveTo(frame.left() + box * 0.22, frame.top() + box * 0.52);
        mark.lineTo(frame.left() + box * 0.42, frame.top() + box * 0.72);
        mark.lineTo(frame.left() + box * 0.78, frame.top() + box * 0.30);
        p.setPen(QPen(Qt::white, box / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    }
    return pixmap;
}

QPixmap memoHint(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen width is one twelfth of the side, with round caps.
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), side / 12.0, Qt::SolidLine, Qt::RoundCap));
    // A pencil over a line: "add a memo".
    p.drawLine(QPointF(side * 0.25, side * 0.75), QPointF(side * 0.72, side * 0.28));
    p.drawLine(QPointF(side * 0.2, side * 0.88), QPointF(side * 0.8, side * 0.88));
    return pixmap;
}

void setTickImage(QAbstractButton *button, const QString &name)
{
    if (!button)
        return;
    // Any name other than kTicked, whether kUnticked or not, draws the unticked box.
    button->setIcon(tick(name == kTicked, 44));
    // The icon fills the button once the button has a size; a button not yet sized gets 44 x 44.
    button->setIconSize(button->size().isEmpty() ? QSize(44, 44) : button->size());
    button->setProperty("imageName", name);
}

void setTickImage(QLabel *label, const QString &name)
{
    if (!label)
        return;
    // The label shows the pixmap at its drawn size of 44.
    label->setPixmap(tick(name == kTicked, 44));
    label->setProperty("imageName", name);
}

QString imageName(const QObject *object)
{
    // A null object, or one never given a name, gives a null QString.
    return object ? object->property("imageName").toString() : QString();
}

} // namespace SendOrderImages
