/*
 * The header of the voucher section: a label with the summed voucher count and a button whose taps
 * are forwarded to a delegate. The total is worked out from the shared member's voucher list in
 * awakeFromNib. resizeEvent pins the label to the left and the button to the right edge.
 */
#include "VipLogin/View/VipCardCountHeaderView.h"

#include "VipLogin/View/VipLook.h"
#include "model/ModelText.h"
#include "model/UserInfoModel.h"

#include <QLabel>
#include <QPushButton>

VipCardCountHeaderView::VipCardCountHeaderView(QWidget *parent)
    : BaseView(parent)
{
    resize(540, 50);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("VipCardCountHeaderView { background: white; }"));
    countLable = VipLook::fittingLabel(this, 18, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    countLable->setObjectName(QStringLiteral("countLable"));
    allButton = VipLook::button(this, QStringLiteral("全部卡劵 〉"), QStringLiteral("allButton"),
                                QStringLiteral("QPushButton { border: none; color: #777; font-size: 15px;"
                                               " background: transparent; text-align: right; }"
                                               "QPushButton:pressed { color: #222; }"));
    // The lambda goes through allButtonClick, so a direct call to that method gets the same
    // delegate check as a tap.
    connect(allButton, &QPushButton::clicked, this, [this] { allButtonClick(); });
}

qint64 VipCardCountHeaderView::voucherTotal()
{
    qint64 total = 0;
    // Null entries are skipped. For example, counts "3", a null entry and "2" give 5.
    for (const VipCardModelPtr &voucher : UserInfoModel::shareInstance()->member_tikcet_list) {
        if (voucher)
            total += ModelText::wholeNumber(voucher->count).value_or(0);
    }
    return total;
}

void VipCardCountHeaderView::awakeFromNib()
{
    countLable->setText(QStringLiteral("卡劵 :  ") + QString::number(voucherTotal()));
}

void VipCardCountHeaderView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // The label is fixed at 220 wide. The button ends 20 in from the right edge, so in the
    // 540-wide default it spans 390 to 520.
    countLable->setGeometry(15, 0, 220, height());
    allButton->setGeometry(width() - 150, 0, 130, height());
}

void VipCardCountHeaderView::allButtonClick()
{
    if (delegate)
        delegate->buttonClick();
}
