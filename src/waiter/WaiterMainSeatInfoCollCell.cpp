/*
 * Builds one desk tile as a plain widget with three child labels (name, code and a message that
 * starts hidden) and paints its own rounded background and optional border. The colour and border
 * setters repaint only on a real change. Label positions depend on both the tile's size and
 * whether the message shows, so they are set on every resize and again through layoutLabels after
 * the message's visibility changes. The labels let mouse events pass through, so a press anywhere
 * on the tile reaches the tile itself.
 */
#include "waiter/WaiterMainSeatInfoCollCell.h"

#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QLabel>
#include <QPainter>

WaiterMainSeatInfoCollCell::WaiterMainSeatInfoCollCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // The tile itself takes mouse events; its three labels are made transparent to them at the end
    // of the constructor.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // A desk name wider than the tile ends in "…"; the POS's message may
    // carry numbers (a sum, a time): it shrinks to fit before it is cut.
    txtSeatInfo = new platform::ElidingLabel(this);
    txtSeatInfo->setObjectName(QStringLiteral("txtSeatInfo"));
    txtSeatInfo->setAlignment(Qt::AlignCenter);
    txtSeatInfoCode = new QLabel(this);
    txtSeatInfoCode->setObjectName(QStringLiteral("txtSeatInfoCode"));
    txtSeatInfoCode->setAlignment(Qt::AlignCenter);
    txtSeatInfoMessage = new platform::FittingLabel(this);
    txtSeatInfoMessage->setObjectName(QStringLiteral("txtSeatInfoMessage"));
    txtSeatInfoMessage->setAlignment(Qt::AlignCenter);
    // While the badge is hidden, layoutLabels uses the lower position for the name. fillCell shows
    // the badge only when the state carries a message.
    txtSeatInfoMessage->hide();
    for (QLabel *label : {txtSeatInfo, txtSeatInfoCode, txtSeatInfoMessage})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A tile filled again is painted again only where it changed.
void WaiterMainSeatInfoCollCell::setBackgroundColor(const QColor &color)
{
    if (m_background == color)
        return;
    m_background = color;
    // update only schedules a repaint, so several setters called in a row cost a single paint.
    update();
}

void WaiterMainSeatInfoCollCell::setBorderColor(const QColor &color)
{
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    update();
}

void WaiterMainSeatInfoCollCell::setBorderWidth(int width)
{
    if (m_borderWidth == width)
        return;
    m_borderWidth = width;
    update();
}

// The event's details are not needed: layoutLabels reads the new width and height itself.
void WaiterMainSeatInfoCollCell::resizeEvent(QResizeEvent *) { layoutLabels(); }

void WaiterMainSeatInfoCollCell::layoutLabels()
{
    const int w = width();
    const int h = height();
    // For a 120-pixel-high tile, the name starts at 18 without the badge and at 4 with it. The
    // code then ends at 86 or 72, and the badge runs from 82 to 116, so the two never overlap.
    const int top = txtSeatInfoMessage->isHidden() ? h * 18 / 120 : h * 4 / 120;
    txtSeatInfo->setGeometry(4, top, w - 8, 40);
    txtSeatInfoCode->setGeometry(4, top + 40, w - 8, 28);
    txtSeatInfoMessage->setGeometry(10, h - 38, w - 20, 34);
}

void WaiterMainSeatInfoCollCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The fill is pulled in by one pixel on each side, so the antialiased rounded edge is not cut
    // off at the widget's border.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    p.drawRoundedRect(box, 8, 8);
    // A transparent border colour means "not outlined". fillCell deselects a tile this way and
    // leaves the width alone.
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_borderColor, m_borderWidth));
        // A pen is centred on its path, so pulling the rectangle in by half the pen width keeps
        // the whole stroke inside the tile; for width 2 the inset is 1.
        const qreal inset = m_borderWidth / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
    }
}
