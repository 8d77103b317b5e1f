// The dish detail: quantity, memo, cart and send actions and the cart summary.
#include "dish/MenuFoodInfoViewCtl.h"

#include "cart/PerTableLimit.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "cart/WaiterLoginLink.h"
#include "dish/FoodInfoSpecTabDataSource.h"
#include "dish/MemoInfoCtl.h"
#include "dish/TableView.h"
#include "foundation/Animations.h"
#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/MainQueue.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Each action fetches the cart from the shared menu data when it runs, so the pointer can be null;
// every caller here checks it before use.
std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

const QString kEmptyCart = QStringLiteral("当前购物车是空的");

} // namespace

void MenuFoodInfoViewCtl::onBtnAddNumClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!shopCartInfo || !shopCartInfo->foodItem || !cart)
        return;
    const FoodItemPtr &dish = shopCartInfo->foodItem;
    // A dish with its own practices must have one chosen before any unit goes in; otherwise only
    // the alert is shown and the line is left as it was.
    if (!dish->itemRequestList.empty() && !shopCartInfo->selItemRequest) {
        MenuTools::showAlertView(this, QStringLiteral("请选择专属做法"));
        return;
    }
    // A limit above zero means a per-table cap applies. For example, with a limit of 2 and 2
    // already ordered, the tap is refused; with 1 ordered, the count rises to the cap.
    const float limit = PerTableLimit::limitOf(*cart, dish, shopCartInfo->selSpec);
    const float ordered = PerTableLimit::orderedOf(*cart, dish);
    if (limit > 0.0f && ordered >= limit) {
        MenuTools::showAlertView(this, PerTableLimit::NOTICE);
        return;
    }
    // The count is raised before insert, so the cart receives the line with its new quantity.
    shopCartInfo->num += 1.0f;
    cart->insert(shopCartInfo);
    Animations::animationOf(btnShopCart, btnAddNum, this, [](bool) {});
    bottomShopCartInfo();
}

void MenuFoodInfoViewCtl::onBtnMulNumClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!shopCartInfo || !cart)
        return;
    // The line goes back to the cart with its new count. bottomShopCartInfo then shows that count
    // and brings back the add button once it reads zero.
    shopCartInfo->num -= 1.0f;
    cart->insert(shopCartInfo);
    bottomShopCartInfo();
}

void MenuFoodInfoViewCtl::onBtnChgNumClick()
{
    if (!shopCartInfo)
        return;
    // The number pad can answer after this screen is gone, so the callback acts only while the
    // guarded pointer is still set.
    const QPointer<MenuFoodInfoViewCtl> self(this);
    InputNumViewCtl::showOver(this, MenuTools::showNumStr(shopCartInfo->num), [self](float typed) {
        if (self)
            self->onNumberTyped(typed);
    });
}

void MenuFoodInfoViewCtl::onNumberTyped(float typed)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!shopCartInfo || !shopCartInfo->foodItem || !cart)
        return;
    const FoodItemPtr &dish = shopCartInfo->foodItem;
    const float limit = PerTableLimit::limitOf(*cart, dish, shopCartInfo->selSpec);
    // This check compares the other amount plus the typed number, using '>' where the plus button
    // uses '>='. With a limit of 5 and 3 others, typing 3 gives 6 and is refused; typing 2 gives
    // exactly 5 and is accepted.
    const float others = PerTableLimit::orderedOf(*cart, dish, shopCartInfo.get());
    if (limit > 0.0f && others + typed > limit) {
        MenuTools::showAlertView(this, PerTableLimit::NOTICE);
        return;
    }
    shopCartInfo->num = typed;
    cart->insert(shopCartInfo);
    bottomShopCartInfo();
}

void MenuFoodInfoViewCtl::bottomShopCartInfo()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    const float num = shopCartInfo ? shopCartInfo->num : 0.0f;
    txtShopCartNum->setText(MenuTools::showNumStr(num));
    // The add button lies over the minus, count and plus group, so it is visible only while the
    // line's count is zero.
    btnAddToShopCart->setVisible(num == 0.0f);
    // The row count decides between the total and the empty text. The badge shows the size of
    // shopCartArr.
    const int lines = cart ? cart->getTotalRowNum() : 0;
    txtShopCartItemNum->setText(QString::number(cart ? cart->shopCartArr.size() : 0));
    if (lines != 0)
        btnShopCartInfo->setText(QStringLiteral("共￥") + MenuTools::showMoneyStr(cart->getShopCartTotal()));
    else
        btnShopCartInfo->setText(QStringLiteral("购物车是空的"));
}

void MenuFoodInfoViewCtl::specTableSel(const ShopCartInfoPtr &line, const FoodItemSpecPtr &)
{
    // The spec table's data source is pointed at the line passed in before the reload, so the
    // table draws that line's choice.
    if (foodInfoSpecTabDataSource)
        foodInfoSpecTabDataSource->shopCartInfo = line;
    tabSpecInfo->reloadData();
    bottomShopCartInfo();
}

void MenuFoodInfoViewCtl::itemRequestSel(const ShopCartInfoPtr &line)
{
    // The total on the bar follows the practice's surcharge at once, as it
    // follows a new size.
    specTableSel(line, line ? line->selSpec : FoodItemSpecPtr());
}

void MenuFoodInfoViewCtl::onBtnEditMemoClick()
{
    if (!shopCartInfo)
        return;
    // The picker is built through the screen registry by its tag. If the registry gives nothing or
    // a screen of another type, that screen is deleted and a plain MemoInfoCtl is made instead.
    platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(MemoInfoCtl::TAG));
    auto *picker = qobject_cast<MemoInfoCtl *>(screen);
    if (!picker) {
        delete screen;
        picker = new MemoInfoCtl;
    }
    // The picker gets the same line pointer, so the memos it applies land on this line.
    picker->shopCartInfo = shopCartInfo;
    present(picker, false);
}

void MenuFoodInfoViewCtl::onBtnShopCartClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || cart->getTotalRowNum() == 0) {
        MenuTools::showAlertView(this, kEmptyCart);
        return;
    }
    // The dimming goes up before the pop-up. If presentFrom fails, it is removed at once; if it
    // succeeds, its removal is queued on the main loop so the pop-up is already up.
    createBlackBackView();
    if (!ShopCartViewCtl::presentFrom(this)) {
        destroyBlackBackView(false);
        return;
    }
    // Once the pop-up stands, its own dimmed background takes over.
    const QPointer<MenuFoodInfoViewCtl> self(this);
    platform::runOnMain(this, [self] {
        if (self)
            self->destroyBlackBackView(false);
    });
}

void MenuFoodInfoViewCtl::onBtnShopCartInfoClick()
{
    onBtnShopCartClick();
}

void MenuFoodInfoViewCtl::onBtnSendPaperClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || cart->getTotalRowNum() == 0) {
        MenuTools::showAlertView(this, kEmptyCart);
        return;
    }
    const QPointer<MenuFoodInfoViewCtl> self(this);
    // With auto login, the waiter logs in first and the two strings returned are ignored; in both
    // paths the follow-up runs later on the main loop.
    if (cart->isAutoLogin()) {
        WaiterLoginLink::present(this, [self](const QString &, const QString &) {
            if (self)
                platform::runOnMain(self, [self] {
                    if (self)
                        self->sendFollowUp();
                });
        });
        return;
    }
    platform::runOnMain(this, [self] {
        if (self)
            self->sendFollowUp();
    });
}

void MenuFoodInfoViewCtl::sendFollowUp()
{
    // The callback runs before dismiss, while this screen still exists.
    if (callBack)
        callBack();
    dismiss(false);
}
