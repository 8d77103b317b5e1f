#include "VipLogin/View/VipChitCell.h"

#include "VipLogin/View/VipLook.h"
#include "foundation/MenuTools.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kStub = 96; // width of the ticket's red stub
}

void paintVoucherTicket(QWidget *widget, int stubWidth)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all = QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath ticket;
    ticket.addRoundedRect(all, 8, 8);
    p.fillPath(ticket, Qt::white);
    p.save();
    p.setClipPath(ticket);
    p.fillRect(QRectF(all.left(), all.top(), stubWidth, all.height()), QColor(232, 76, 61));
    p.restore();
    p.setPen(QPen(QColor(225, 225, 225), 1));
    p.drawPath(ticket);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DashLine));
    p.drawLine(QPointF(stubWidth - 0.5, all.top() + 6), QPointF(stubWidth - 0.5, all.bottom() - 6));
}

// ---------------------------------------------------------------- centre row

VipChitCell::VipChitCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("VipChitCell"));
    count = VipLook::label(this, 24, Qt::white, Qt::AlignCenter, true);
    count->setObjectName(QStringLiteral("count"));
    chitName = VipLook::label(this, 18, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    chitName->setObjectName(QStringLiteral("chitName"));
    validDate = VipLook::label(this, 14, QColor(130, 130, 130));
    validDate->setObjectName(QStringLiteral("validDate"));
}

void VipChitCell::setModel(const std::shared_ptr<VipCardModel> &model)
{
    m_model = model;
    validDate->setText(model ? model->valid_date : QString());
    chitName->setText(model ? model->title : QString());
    count->setText((model ? model->count : QString()) + QStringLiteral("张"));
}

void VipChitCell::setFrame(const QRectF &frame)
{
    QRectF adjusted = frame;
    adjusted.moveLeft(xPosition + 15);
    adjusted.setHeight(adjusted.height() - (cellHeight + 15));
    adjusted.moveTop(adjusted.y() + yPosition + 15);
    adjusted.setWidth(320 * MenuTools::scaleX());
    VipTableViewCell::setFrame(adjusted);
}

void VipChitCell::layoutSubviews()
{
    count->setGeometry(0, 0, kStub, height());
    chitName->setGeometry(kStub + 16, height() / 2 - 32, width() - kStub - 26, 30);
    validDate->setGeometry(kStub + 16, height() / 2 + 4, width() - kStub - 26, 24);
}

void VipChitCell::paintEvent(QPaintEvent *)
{
    paintVoucherTicket(this, kStub);
}

// ---------------------------------------------------------------- list row

VipChitContentCell::VipChitContentCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("VipChitContentCell"));
    count = VipLook::label(this, 24, Qt::white, Qt::AlignCenter, true);
    count->setObjectName(QStringLiteral("count"));
    chitName = VipLook::label(this, 18, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    chitName->setObjectName(QStringLiteral("chitName"));
    validDate = VipLook::label(this, 14, QColor(130, 130, 130));
    validDate->setObjectName(QStringLiteral("validDate"));
}

void VipChitContentCell::setModel(const std::shared_ptr<VipCardModel> &model)
{
    m_model = model;
    validDate->setText(model ? model->valid_date : QString());
    chitName->setText(model ? model->title : QString());
    count->setText(QStringLiteral("¥ ") + (model ? model->value : QString()));
}

void VipChitContentCell::setFrame(const QRectF &frame)
{
    QRectF adjusted = frame;
    adjusted.moveLeft(xPosition + 15);
    adjusted.setHeight(adjusted.height() - (cellHeight + 15));
    adjusted.moveTop(adjusted.y() + yPosition + 15);
    adjusted.setWidth(320);
    VipTableViewCell::setFrame(adjusted);
}

void VipChitContentCell::layoutSubviews()
{
    count->setGeometry(0, 0, kStub, height());
    chitName->setGeometry(kStub + 16, height() / 2 - 32, width() - kStub - 26, 30);
    validDate->setGeometry(kStub + 16, height() / 2 + 4, width() - kStub - 26, 24);
}

void VipChitContentCell::paintEvent(QPaintEvent *)
{
    paintVoucherTicket(this, kStub);
}
