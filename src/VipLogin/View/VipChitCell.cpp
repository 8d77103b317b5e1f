/*
 * Draws a voucher as a ticket with a red stub and a white body. Two row types share this and
 * supply only the stub's text and the ticket's width through virtual hooks. setModel fills the
 * three labels. setFrame reshapes the table's frame using the public offset fields, so those
 * fields must be set before the frame is applied. layoutSubviews and paintEvent both use kStub,
 * which lines the count label up with the painted red area.
 */
#include "VipLogin/View/VipChitCell.h"

#include "VipLogin/View/VipLook.h"
#include "foundation/MenuTools.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kStub = 96; // width of the ticket's red stub
}

// ---------------------------------------------------------------- ticket

VoucherTicketCell::VoucherTicketCell(const QString &objectName, QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(objectName);
    count = VipLook::fittingLabel(this, 24, Qt::white, Qt::AlignCenter, true);
    count->setObjectName(QStringLiteral("count"));
    chitName = VipLook::label(this, 18, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    chitName->setObjectName(QStringLiteral("chitName"));
    validDate = VipLook::fittingLabel(this, 14, QColor(130, 130, 130));
    validDate->setObjectName(QStringLiteral("validDate"));
}

void VoucherTicketCell::setModel(const std::shared_ptr<VipCardModel> &model)
{
    m_model = model;
    validDate->setText(model ? model->valid_date : QString());
    chitName->setText(model ? model->title : QString());
    // countText is virtual and is called after construction, so the subclass's text is used; a
    // null model is passed on as a null pointer for the subclass to handle.
    count->setText(countText(model.get()));
}

void VoucherTicketCell::setFrame(const QRectF &frame)
{
    QRectF adjusted = frame;
    adjusted.moveLeft(xPosition + 15);
    // For example, frame (0,0,400,200) with xPosition 0, yPosition 0 and cellHeight 40 becomes x
    // 15, y 15, height 145 and width ticketWidth().
    adjusted.setHeight(adjusted.height() - (cellHeight + 15));
    adjusted.moveTop(adjusted.y() + yPosition + 15);
    adjusted.setWidth(ticketWidth());
    VipTableViewCell::setFrame(adjusted);
}

void VoucherTicketCell::layoutSubviews()
{
    count->setGeometry(0, 0, kStub, height());
    // Both body lines start 16 past the stub and stop 10 short of the right edge. They sit around
    // the middle: in a 100-high ticket the name spans 18 to 48 and the date 54 to 78.
    chitName->setGeometry(kStub + 16, height() / 2 - 32, width() - kStub - 26, 30);
    validDate->setGeometry(kStub + 16, height() / 2 + 4, width() - kStub - 26, 24);
}

void VoucherTicketCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border drawn along this path on whole pixels inside
    // the widget.
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath ticket;
    ticket.addRoundedRect(all, 8, 8);
    p.fillPath(ticket, Qt::white);
    p.save();
    // Clipping to the rounded path lets the stub be a plain rectangle yet keep the ticket's
    // rounded left corners.
    p.setClipPath(ticket);
    p.fillRect(QRectF(all.left(), all.top(), kStub, all.height()), QColor(232, 76, 61));
    p.restore();
    p.setPen(QPen(QColor(225, 225, 225), 1));
    // The border is drawn after both fills, so it also runs over the red stub.
    p.drawPath(ticket);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DashLine));
    // A dashed divider along the stub's edge, stopping 6 short of the top and the bottom.
    p.drawLine(QPointF(kStub - 0.5, all.top() + 6), QPointF(kStub - 0.5, all.bottom() - 6));
}

// ---------------------------------------------------------------- centre row

VipChitCell::VipChitCell(QWidget *parent)
    : VoucherTicketCell(QStringLiteral("VipChitCell"), parent)
{
}

QString VipChitCell::countText(const VipCardModel *voucher) const
{
    // With no voucher the label shows just "张".
    return (voucher ? voucher->count : QString()) + QStringLiteral("张");
}

qreal VipChitCell::ticketWidth() const
{
    return 320 * MenuTools::scaleX();
}

// ---------------------------------------------------------------- list row

VipChitContentCell::VipChitContentCell(QWidget *parent)
    : VoucherTicketCell(QStringLiteral("VipChitContentCell"), parent)
{
}

QString VipChitContentCell::countText(const VipCardModel *voucher) const
{
    // With no voucher the label shows just "¥ ".
    return QStringLiteral("¥ ") + (voucher ? voucher->value : QString());
}

qreal VipChitContentCell::ticketWidth() const
{
    return 320;
}
