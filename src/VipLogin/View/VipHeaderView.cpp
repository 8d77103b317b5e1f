/*
 * The member centre header: avatar, name, phone or card number, country, and a log-out button
 * forwarded to a delegate. The constructor builds the widgets. awakeFromNib styles the button as a
 * pill and swaps the avatar for a round copy, reading the current sizes, so those must be set
 * before it runs. resizeEvent places the labels at fixed spots and centres the button at the
 * right. setModel fills the labels.
 */
#include "VipLogin/View/VipHeaderView.h"

#include "VipLogin/View/VipLook.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr int kAvatar = 60;
}

VipHeaderView::VipHeaderView(QWidget *parent)
    : BaseView(parent)
{
    resize(540, 90);
    headerImage = new QLabel(this);
    headerImage->setObjectName(QStringLiteral("headerImage"));
    headerImage->setGeometry(20, 15, kAvatar, kAvatar);
    headerImage->setPixmap(VipLook::avatar(kAvatar));
    name = VipLook::label(this, 21, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    name->setObjectName(QStringLiteral("name"));
    phoneLable = VipLook::fittingLabel(this, 16, QColor(110, 110, 110));
    phoneLable->setObjectName(QStringLiteral("phoneLable"));
    country = VipLook::label(this, 16, QColor(110, 110, 110));
    country->setObjectName(QStringLiteral("country"));
    quitButton = VipLook::button(this, QStringLiteral("退出登录"), QStringLiteral("quitButton"), QString());
    // resizeEvent replaces this position; the 32 height is what awakeFromNib halves into the
    // 16-pixel radius.
    quitButton->setGeometry(0, 29, 110, 32);
    connect(quitButton, &QPushButton::clicked, this, [this] { quitButtonClick(); });
}

void VipHeaderView::awakeFromNib()
{
    // A pill-shaped button with a thin grey border and a round avatar.
    quitButton->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %2px; color: #555;"
                                             " font-size: 15px; background: white; }"
                                             "QPushButton:pressed { background: #eee; }")
                                  .arg(VipLook::lightGray().name())
                                  .arg(quitButton->height() / 2));
    // The circle the label shows comes from the pixmap redrawn below through an elliptical clip.
    headerImage->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(headerImage->height() / 2));
    QPixmap round(headerImage->size());
    round.fill(Qt::transparent);
    {
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addEllipse(QRectF(round.rect()));
        painter.setClipPath(clip);
        // The current pixmap is scaled to the label's size before clipping; the constructor's
        // avatar is already 60 by 60.
        painter.drawPixmap(0, 0, headerImage->pixmap().scaled(headerImage->size()));
    }
    headerImage->setPixmap(round);
}

void VipHeaderView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    name->setGeometry(95, 14, 190, 30);
    country->setGeometry(290, 14, 120, 30);
    phoneLable->setGeometry(95, 48, 300, 26);
    // In the 540 by 90 default the button lands at 410,29.
    quitButton->move(width() - quitButton->width() - 20, (height() - quitButton->height()) / 2);
}

void VipHeaderView::setModel(const std::shared_ptr<UserInfoModel> &model)
{
    m_model = model;
    // The labels show the shared member, whatever record was handed over.
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    // An empty phone falls back to the card number.
    phoneLable->setText(member->phone.isEmpty() ? member->card_no : member->phone);
    name->setText(member->name);
    country->setText(member->nation);
}

void VipHeaderView::quitButtonClick()
{
    if (delegate)
        delegate->quit();
}
