/*
 * Presents the member login panel: a number field and a login button over a veil. loginClick
 * checks the number locally, then shows a progress overlay and calls HttpWorkTool. Both result
 * callbacks hold a QPointer to the controller and do nothing once it is destroyed. On success the
 * overlay is hidden, and on a later main-queue turn the member is bound to the waiter table,
 * callBackBlock runs and the screen dismisses. On failure the overlay is hidden and the returned
 * text is shown; closing by hand runs closeViewBlock instead.
 */
#include "VipLogin/VipLoginViewController.h"

#include "VipLogin/View/VipLook.h"
#include "foundation/MenuTools.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "net/MemberLogin.h"
#include "platform/MainQueue.h"
#include "platform/ProgressOverlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kPanelWidth = 440;
constexpr int kPanelHeight = 270;
} // namespace

VipLoginViewController::VipLoginViewController(QWidget *parent)
    : VipLoginOpening(parent)
{
    setObjectName(QLatin1String(TAG));
    resize(VipLook::screenSize());

    // Centred horizontally and raised 60 above the vertical centre.
    panelView = VipLook::panel(this, QRect((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 2 - 60,
                                           kPanelWidth, kPanelHeight));
    QLabel *title = VipLook::label(panelView, 22, QColor(40, 40, 40), Qt::AlignCenter, true);
    title->setObjectName(QStringLiteral("title"));
    title->setText(QStringLiteral("会员登录"));
    title->setGeometry(0, 22, kPanelWidth, 32);

    closeBtn = VipLook::closeButton(panelView);
    closeBtn->setGeometry(kPanelWidth - 52, 10, 42, 42);
    connect(closeBtn, &QPushButton::clicked, this, [this] { closeButton(); });

    loginTextField = new QLineEdit(panelView);
    loginTextField->setObjectName(QStringLiteral("loginTextField"));
    loginTextField->setPlaceholderText(QStringLiteral("会员卡号或手机号"));
    loginTextField->setGeometry(40, 86, kPanelWidth - 80, 50);
    loginTextField->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #c8c8c8; border-radius: 6px;"
                                                 " padding: 0 12px; font-size: 19px; background: white; }"));

    loginButton = VipLook::button(panelView, QStringLiteral("登录"), QStringLiteral("loginButton"), QString());
    loginButton->setGeometry(40, 168, kPanelWidth - 80, 50);
    connect(loginButton, &QPushButton::clicked, this, [this] { loginClick(); });
}

void VipLoginViewController::viewDidLoad()
{
    loginButton->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 5px; background: %1;"
                                              " color: white; font-size: 20px; }"
                                              "QPushButton:pressed { background: #a81212; }")
                                   .arg(VipLook::red().name()));
    update(); // the veil
    // Focus goes to the field so the number can be typed at once.
    loginTextField->setFocus();
}

void VipLoginViewController::paintEvent(QPaintEvent *)
{
    VipLook::paintVeil(this);
}

void VipLoginViewController::hideHud()
{
    // Does nothing when no overlay is held.
    if (hud)
        hud->remove();
}

void VipLoginViewController::loginClick()
{
    const QString number = loginTextField->text();
    const MemberLogin::NumberCheck check = MemberLogin::checkNumber(number);
    // Any result other than Ok stops here with the check's text, and no request is sent.
    if (check != MemberLogin::NumberCheck::Ok) {
        MenuTools::showAlertView(this, MemberLogin::checkText(check));
        return;
    }
    hud = platform::ProgressOverlay::showOver(this, QStringLiteral("正在登录..."), true);
    // The network callbacks can arrive after the screen is gone, and the guarded pointer reads
    // null then.
    const QPointer<VipLoginViewController> self(this);
    HttpWorkTool::shareInstance().loginWithNumber(
        number,
        [self](const std::shared_ptr<UserInfoModel> &) {
            if (!self)
                return;
            self->hideHud();
            // The overlay starts to go first; the rest on the next turn.
            platform::runOnMain(self, [self] {
                if (!self)
                    return;
                MemberLogin::bindToWaiterTable(self->isLoginFromMenuModel);
                if (self->callBackBlock)
                    self->callBackBlock();
                // callBackBlock can tear down this screen, so self is tested again before dismiss.
                if (self)
                    self->dismiss(false);
            });
        },
        [self](const QString &text) {
            if (!self)
                return;
            self->hideHud();
            // The overlay is removed before the alert appears.
            MenuTools::showAlertView(self, text);
        });
}

void VipLoginViewController::closeButton()
{
    // The close callback runs before dismiss, while the screen is still shown.
    if (closeViewBlock)
        closeViewBlock();
    dismiss(false);
}
