/*
 * Two rows of the member centre table, both filled from the shared member record. The card row
 * paints a brown gradient card and shows the card number; the balance row shows the stored-value
 * balance and the points. Each reads UserInfoModel::shareInstance() only in awakeFromNib. Each
 * overrides setFrame to force its own left edge and width over whatever the table passes, and then
 * layoutSubviews places its labels inside that frame.
 */
#include "VipLogin/View/VipCardCell.h"

#include "VipLogin/View/VipLook.h"
#include "foundation/MenuTools.h"
#include "model/ModelText.h"
#include "model/UserInfoModel.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// ---------------------------------------------------------------- card row

VipCardCell::VipCardCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("VipCardCell"));
    cardTitle = VipLook::label(this, 20, QColor(255, 236, 196), Qt::AlignLeft | Qt::AlignVCenter, true);
    cardTitle->setText(QStringLiteral("会员卡"));
    cardNo = VipLook::fittingLabel(this, 22, Qt::white, Qt::AlignLeft | Qt::AlignVCenter, true);
    cardNo->setObjectName(QStringLiteral("cardNo"));
    validDate = VipLook::fittingLabel(this, 14, QColor(255, 236, 196));
    validDate->setObjectName(QStringLiteral("validDate"));
}

void VipCardCell::awakeFromNib()
{
    // The radius is set here, not in the constructor, so a paint before awakeFromNib draws square
    // corners (radius 0).
    m_cornerRadius = 8;
    cardNo->setText(UserInfoModel::shareInstance()->card_no);
    // Hidden, though layoutSubviews still gives it a place at the bottom of the card.
    validDate->hide();
}

void VipCardCell::setFrame(const QRectF &frame)
{
    QRectF adjusted = frame;
    // Only x and width are forced; y and height stay as the table gave them. With scaleX 1.5 the
    // row is 480 wide.
    adjusted.moveLeft(10);
    adjusted.setWidth(320 * MenuTools::scaleX());
    VipTableViewCell::setFrame(adjusted);
}

void VipCardCell::layoutSubviews()
{
    cardTitle->setGeometry(20, 14, width() - 40, 28);
    // Both lower labels hang from the bottom edge: in a 120-high row cardNo starts at 74 and
    // validDate at 98.
    cardNo->setGeometry(20, height() - 46, width() - 40, 30);
    validDate->setGeometry(20, height() - 22, width() - 40, 18);
}

void VipCardCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The card is inset 6 at the top and bottom, so stacked rows show a gap between cards.
    card.addRoundedRect(QRectF(rect()).adjusted(0, 6, 0, -6), m_cornerRadius, m_cornerRadius);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(58, 46, 36));
    gradient.setColorAt(1, QColor(140, 104, 60));
    p.fillPath(card, gradient);
    p.setPen(QPen(QColor(255, 220, 150, 90), 2));
    // Two overlapping rings, centred 20 apart near the right edge, drawn with a translucent gold
    // pen.
    p.drawEllipse(QPointF(width() - 50, height() / 2.0), 26, 26);
    p.drawEllipse(QPointF(width() - 70, height() / 2.0), 26, 26);
}

// ---------------------------------------------------------------- balance row

BottomVipCardCell::BottomVipCardCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("BottomVipCardCell"));
    ticketCount = VipLook::fittingLabel(this, 16, QColor(60, 60, 60));
    ticketCount->setObjectName(QStringLiteral("ticketCount"));
    jifenCount = VipLook::fittingLabel(this, 16, QColor(60, 60, 60));
    jifenCount->setObjectName(QStringLiteral("jifenCount"));
}

QString BottomVipCardCell::pointsText(const QString &balanceScoreMoney)
{
    // The points go through the numeric helpers before display, unlike the balance beside them,
    // which is shown as its raw text.
    return QStringLiteral("积分: ") + MenuTools::floatStr(ModelText::decimalOrZero(balanceScoreMoney));
}

void BottomVipCardCell::awakeFromNib()
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    ticketCount->setText(QStringLiteral("储值余额: ") + member->balance_money);
    jifenCount->setText(pointsText(member->balance_score_money));
}

void BottomVipCardCell::setFrame(const QRectF &frame)
{
    QRectF adjusted = frame;
    // 5 further right than the card row's 10, with the same width.
    adjusted.moveLeft(15);
    adjusted.setWidth(320 * MenuTools::scaleX());
    VipTableViewCell::setFrame(adjusted);
}

void BottomVipCardCell::layoutSubviews()
{
    // The split falls 20 past the middle: in a 480-wide row the balance takes 0 to 260 and the
    // points take 260 to 480, so the two labels together fill the row.
    ticketCount->setGeometry(0, 0, width() / 2 + 20, height());
    jifenCount->setGeometry(width() / 2 + 20, 0, width() / 2 - 20, height());
}
