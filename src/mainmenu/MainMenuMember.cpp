// The kind-list menu's member title and the member screens it opens.
#include "mainmenu/MainMenuViewCtl.h"

#include "cart/ShopCartOper.h"
#include "cart/VipScreensLink.h"
#include "mainmenu/MainMenuLoginTitle.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"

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
    const QPointer<MainMenuViewCtl> self(this);
    VipScreensLink::presentLogin(
        this, false,
        // Closed without a login.
        [self] {
            if (!self)
                return;
            self->refreshLoginTitle(true);
            self->updateCartBar();
        },
        // After a member login, once the login screen has closed (a screen
        // that presents one cannot present a second): the member centre.
        [self] {
            if (self)
                self->jumpToVipInfoVc();
        });
}

void MainMenuViewCtl::jumpToVipInfoVc()
{
    const QPointer<MainMenuViewCtl> self(this);
    VipScreensLink::presentCentre(this, [self] {
        if (!self)
            return;
        self->refreshLoginTitle(false);
        if (UserInfoModel::shareInstance()->card_no.isEmpty()) {
            self->loginTitle->setRotation(0);
            self->setTopMargin(10);
            self->loginTitle->numberOfLines = 0;
        }
        // A login charges the lines at member prices, a logout at the
        // ordinary ones: the bar's total follows at once.
        self->updateCartBar();
    });
}
