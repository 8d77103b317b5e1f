// The kind-list menu's member title and the member screens it opens.
#include "mainmenu/MainMenuViewCtl.h"

#include "cart/ShopCartOper.h"
#include "mainmenu/MainMenuLinks.h"
#include "mainmenu/MainMenuLoginTitle.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "platform/MainQueue.h"

#include <QVariant>

namespace {
// A quarter turn, as single precision.
constexpr float kQuarterTurn = 1.5707964f;
} // namespace

bool MainMenuViewCtl::memberIsLoggedInHere() const
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    // The very table record the cart chose: a record of the same code is another table.
    return !member->card_no.isEmpty() && member->seatInfo && cart && member->seatInfo == cart->seatInfoSelected;
}

void MainMenuViewCtl::refreshLoginTitle(bool keepMargin)
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    // A member who logged in from the page-mode menu is logged out here.
    if (member->isLoginFromMenuModel)
        member->clearUserInfo();
    if (!memberIsLoggedInHere()) {
        setTopMargin(10);
        loginTitle->numberOfLines = 0;
        loginTitle->setText(LOGIN_TITLE);
        return;
    }
    loginTitle->setRotation(kQuarterTurn);
    if (member->phone.isEmpty()) {
        loginTitle->setText(member->card_no);
        setTopMargin(35);
    } else {
        if (!keepMargin)
            setTopMargin(55);
        loginTitle->setText(member->phone);
    }
}

void MainMenuViewCtl::loginClick()
{
    if (memberIsLoggedInHere()) {
        jumpToVipInfoVc();
        return;
    }
    platform::Screen *login = MainMenuLinks::create(QLatin1String(MainMenuLinks::VIP_LOGIN_TAG));
    if (!login)
        return;
    login->setProperty("isLoginFromMenuModel", false);
    const QPointer<MainMenuViewCtl> self(this);
    const std::function<void()> closeViewBlock = [self] {
        if (self)
            self->refreshLoginTitle(true);
    };
    // After a member login the member centre follows once the login screen
    // has closed (a screen that presents one cannot present a second).
    const QPointer<platform::Screen> loginScreen(login);
    const auto pending = std::make_shared<bool>(false);
    const std::function<void()> callBackBlock = [self, loginScreen, pending] {
        if (!self)
            return;
        if (loginScreen) {
            *pending = true;
            return;
        }
        platform::runOnMain(self, [self] {
            if (self)
                self->jumpToVipInfoVc();
        });
    };
    MainMenuLinks::whenClosed(login, this, [self, pending] {
        if (self && *pending)
            self->jumpToVipInfoVc();
    });
    login->setProperty("closeViewBlock", QVariant::fromValue(closeViewBlock));
    login->setProperty("callBackBlock", QVariant::fromValue(callBackBlock));
    present(login, false, {}, platform::PresentationStyle::Custom);
}

void MainMenuViewCtl::jumpToVipInfoVc()
{
    platform::Screen *centre = MainMenuLinks::create(QLatin1String(MainMenuLinks::VIP_CONTENT_TAG));
    if (!centre)
        return;
    const QPointer<MainMenuViewCtl> self(this);
    const std::function<void()> callBackBlock = [self] {
        if (!self)
            return;
        self->refreshLoginTitle(false);
        if (UserInfoModel::shareInstance()->card_no.isEmpty()) {
            self->loginTitle->setRotation(0);
            self->setTopMargin(10);
            self->loginTitle->numberOfLines = 0;
        }
    };
    centre->setProperty("callBackBlock", QVariant::fromValue(callBackBlock));
    present(centre, false, {}, platform::PresentationStyle::Custom);
}
