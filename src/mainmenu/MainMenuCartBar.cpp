// The kind-list menu's cart bar, its pop-up cart and the way on to the
// send-order screen.
#include "mainmenu/MainMenuViewCtl.h"

#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "cart/WaiterLoginLink.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "mainmenu/MainMenuLinks.h"
#include "model/MenuData.h"
#include "platform/MainQueue.h"

#include <QLabel>
#include <QPushButton>

void MainMenuViewCtl::updateCartBar()
{
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    const int lines = cart ? cart->getTotalRowNum() : 0;
    if (lines != 0) {
        txtShopCartNum->show();
        btnShopCartMoney->setText(QStringLiteral("共￥") + MenuTools::showMoneyStr(cart->getShopCartTotal()));
    } else {
        txtShopCartNum->hide();
        btnShopCartMoney->setText(EMPTY_CART_TITLE);
    }
    txtShopCartNum->setText(QString::number(cart ? cart->shopCartArr.size() : 0));
}

void MainMenuViewCtl::getShopCartData()
{
    reloadDataview();
    updateCartBar();
}

void MainMenuViewCtl::onBtnShopCartNumClick()
{
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    if (!cart || !(cart->getTotalRowNum() > 0)) {
        MenuTools::showAlertView(this, EMPTY_CART_NOTICE);
        return;
    }
    createBlackBackView();
    // The send callback keeps the menu (the pop-up holds it).
    const QPointer<MainMenuViewCtl> self(this);
    ShopCartViewCtl *popup = ShopCartViewCtl::presentFrom(this, [self] {
        if (self)
            self->shopCartSendCallBack();
    });
    if (!popup) {
        destroyBlackBackView(false);
        return;
    }
    // Once the pop-up stands, its own dimmed background (the host's backdrop
    // of a custom presentation) takes over.
    platform::runOnMain(this, [self] {
        if (self)
            self->destroyBlackBackView(false);
    });
}

void MainMenuViewCtl::onBtnShopCartClick()
{
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    if (!cart || !(cart->getTotalRowNum() > 0)) {
        MenuTools::showAlertView(this, EMPTY_CART_NOTICE);
        return;
    }
    createBlackBackView();
    ShopCartViewCtl *popup = ShopCartViewCtl::presentFrom(this);
    if (!popup) {
        destroyBlackBackView(false);
        return;
    }
    const QPointer<MainMenuViewCtl> self(this);
    platform::runOnMain(this, [self] {
        if (self)
            self->destroyBlackBackView(false);
    });
}

void MainMenuViewCtl::shopCartSendCallBack()
{
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    if (cart && cart->isFromMain) {
        // After the pop-up's own dismissal.
        const QPointer<MainMenuViewCtl> self(this);
        platform::runOnMain(this, [self] {
            if (self)
                MainMenuLinks::presentSendOrder(self, false, false);
        });
        return;
    }
    // Opened by the send-order screen: this closes the pop-up the menu
    // presents; the menu stays.
    dismiss(false);
}

void MainMenuViewCtl::onBtnSendPaperClick()
{
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    if (!cart || cart->getTotalRowNum() == 0) {
        MenuTools::showAlertView(this, EMPTY_CART_NOTICE);
        return;
    }
    if (!isFromMain) {
        // Back to the send-order screen that opened the menu.
        cart->isFromSenderPaper = true;
        dismiss(false);
        return;
    }
    appConsole(QStringLiteral("从首页进入"));
    if (!cart->isAutoLogin()) {
        openSendOrderFromMain();
        return;
    }
    const QPointer<MainMenuViewCtl> self(this);
    WaiterLoginLink::present(this, true, false, [self](const QString &, const QString &) {
        if (!self)
            return;
        // Once the login dialog has closed.
        platform::runAfter(400, self, [self] {
            if (self)
                self->openSendOrderFromMain();
        });
    });
}

void MainMenuViewCtl::openSendOrderFromMain() { MainMenuLinks::presentSendOrder(this, true, isFromMain); }
