/*
 * Runs the waiter's kind-list set-meal screen against the waiter cart reached through the shared
 * MenuData. viewDidLoad asks the cart for the line to edit. viewWillAppear, which also runs after
 * each choice press, builds a fresh grid source and layout and refreshes price and quantity. The
 * quantity buttons change shopCartInfo->num in place and pass the line back with insert. The cart
 * and send buttons first refuse an empty cart.
 */
#include "package/MenuFoodInfoPakViewCtl.h"

#include "cart/PerTableLimit.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "cart/WaiterLoginLink.h"
#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "package/FoodInfoPkgCollCell.h"
#include "package/FoodInfoPkgCollDelgFlowLyt.h"
#include "package/FoodInfoPkgCollHeader.h"
#include "package/FoodInfoPkgDataSource.h"
#include "package/PackageGridView.h"
#include "platform/MainQueue.h"

#include <QLabel>
#include <QPushButton>
#include <QtDebug>

MenuFoodInfoPakViewCtl::MenuFoodInfoPakViewCtl(QWidget *parent)
    : PackageDetailScreen(parent)
{
    setObjectName(QLatin1String(TAG));
    btnAddToShopCart = makeButton(scrollView, QStringLiteral("btnAddToShopCart"), QStringLiteral("加入购物车"), true);
    btnShopCartInfo = makeButton(scrollView, QStringLiteral("btnShopCartInfo"), QStringLiteral("购物车"), false);
    btnSendPaper = makeButton(scrollView, QStringLiteral("btnSendPaper"), QStringLiteral("下单"), true);

    collPkgInfo->registerCell(QLatin1String(FoodInfoPkgCollCell::TAG),
                              [](QWidget *parent) { return new FoodInfoPkgCollCell(parent); });
    collPkgInfo->registerHeader(QLatin1String(FoodInfoPkgCollHeader::TAG),
                                [](QWidget *parent) { return new FoodInfoPkgCollHeader(parent); });

    connect(btnClose, &QPushButton::clicked, this, [this] { onCloseBtnClick(); });
    connect(btnAddNum, &QPushButton::clicked, this, [this] { onBtnAddNumClick(); });
    // The add-to-cart button shares the plus button's handler, so it is held to the same per-table
    // limit.
    connect(btnAddToShopCart, &QPushButton::clicked, this, [this] { onBtnAddNumClick(); });
    connect(btnMulNum, &QPushButton::clicked, this, [this] { onBtnMulNumClick(); });
    connect(btnChgNum, &QPushButton::clicked, this, [this] { onBtnChgNumClick(); });
    connect(btnShopCartInfo, &QPushButton::clicked, this, [this] { onBtnShopCartInfoClick(); });
    connect(btnSendPaper, &QPushButton::clicked, this, [this] { onBtnSendPaperClick(); });
    layoutView();
}

MenuFoodInfoPakViewCtl::~MenuFoodInfoPakViewCtl()
{
    qDebug().noquote() << QStringLiteral("release ") + QString::fromLatin1(metaObject()->className())
            + QStringLiteral("(0x") + QString::number(quintptr(this), 16) + QLatin1Char(')');
}

void MenuFoodInfoPakViewCtl::layoutOwnButtons(float sx, float sy)
{
    // Each frame is given in base units and scaled by sx and sy; a null button is skipped. For
    // example, with sx 2, x 20 and width 300 become 40 and 600.
    const auto frame = [&](QWidget *view, float x, float y, float w, float h) {
        if (view)
            view->setGeometry(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy));
    };
    frame(btnAddToShopCart, 20, 524, 300, 52);
    frame(btnShopCartInfo, 20, 624, 140, 56);
    frame(btnSendPaper, 180, 624, 140, 56);
}

void MenuFoodInfoPakViewCtl::viewDidLoad()
{
    menuData = &MenuData::sharedInstance();
    // The pop-up cart's line while the cart still holds it unsent, else a
    // new line with the default items that stands in no list yet.
    if (menuData->shopCartOper && foodInfo)
        shopCartInfo = menuData->shopCartOper->shopCartInfoOf(foodInfo, nowOperactionShopCartInfo);
}

void MenuFoodInfoPakViewCtl::viewWillAppear(bool animated)
{
    PackageDetailScreen::viewWillAppear(animated);
    pkgView->show();

    auto source = std::make_shared<FoodInfoPkgDataSource>();
    source->shopCartInfo = shopCartInfo;
    source->foodInfo = foodInfo;
    source->controller = this;
    foodInfoPkgDataSource = source;
    foodInfoPkgDelgFlowLyt = std::make_shared<FoodInfoPkgCollDelgFlowLyt>();

    if (foodInfo)
        showDish(*foodInfo, shopCartInfo ? shopCartInfo->getSelfSingleTotal() : 0.0f);
    txtFoodPrice->show();
    const std::shared_ptr<ShopCartOper> cart = menuData ? menuData->shopCartOper : nullptr;
    // The price is hidden only when both the dish and the cart have order mode "2".
    if (foodInfo && cart && foodInfo->foodOrderMode == QLatin1String("2") && cart->orderMode == QLatin1String("2"))
        txtFoodPrice->hide();

    bottomShopCartInfo();
    collPkgInfo->setDataSource(foodInfoPkgDataSource);
    collPkgInfo->setDelegate(foodInfoPkgDelgFlowLyt);
    collPkgInfo->reloadData();
}

void MenuFoodInfoPakViewCtl::bottomShopCartInfo()
{
    const float num = shopCartInfo ? shopCartInfo->num : 0.0f;
    txtShopCartNum->setText(quantityText(num));
    // The add-to-cart button shows only at quantity 0, so it is the usual way a new line first
    // rises above 0.
    btnAddToShopCart->setVisible(num == 0.0f);
}

void MenuFoodInfoPakViewCtl::onBtnAddNumClick()
{
    const std::shared_ptr<ShopCartOper> cart = menuData ? menuData->shopCartOper : nullptr;
    if (!cart || !shopCartInfo)
        return;
    // A limit of 0 or less means no limit. For example, with a limit of 2 and 2 already ordered
    // for the dish, the press is refused with the notice and num stays as it was.
    const float limit = PerTableLimit::limitOf(*cart, shopCartInfo->foodItem, shopCartInfo->selSpec);
    if (limit > 0.0f && PerTableLimit::orderedOf(*cart, shopCartInfo->foodItem) >= limit) {
        MenuTools::showAlertView(this, PerTableLimit::NOTICE);
        return;
    }
    shopCartInfo->num += 1.0f;
    cart->insert(shopCartInfo);
    bottomShopCartInfo();
}

void MenuFoodInfoPakViewCtl::onBtnMulNumClick()
{
    const std::shared_ptr<ShopCartOper> cart = menuData ? menuData->shopCartOper : nullptr;
    if (!cart || !shopCartInfo)
        return;
    // At 1 the line leaves the cart; the cart keeps a line below 0 at 0.
    shopCartInfo->num -= 1.0f;
    cart->insert(shopCartInfo);
    bottomShopCartInfo();
}

void MenuFoodInfoPakViewCtl::onBtnChgNumClick()
{
    if (!shopCartInfo)
        return;
    const QPointer<MenuFoodInfoPakViewCtl> self(this);
    InputNumViewCtl::showOver(this, quantityText(shopCartInfo->num), [self](float quantity) {
        if (self)
            self->setTypedQuantity(quantity);
    });
}

void MenuFoodInfoPakViewCtl::setTypedQuantity(float quantity)
{
    const std::shared_ptr<ShopCartOper> cart = menuData ? menuData->shopCartOper : nullptr;
    if (!cart || !shopCartInfo)
        return;
    const float limit = PerTableLimit::limitOf(*cart, shopCartInfo->foodItem, shopCartInfo->selSpec);
    // Unlike the plus check, this one passes the line itself to orderedOf, adds the typed quantity
    // and refuses only when the sum exceeds the limit. With a limit of 5 and orderedOf giving 3, a
    // typed 2 is kept and a typed 3 is refused.
    if (limit > 0.0f && PerTableLimit::orderedOf(*cart, shopCartInfo->foodItem, shopCartInfo.get()) + quantity > limit) {
        MenuTools::showAlertView(this, PerTableLimit::NOTICE);
        return;
    }
    shopCartInfo->num = quantity;
    cart->insert(shopCartInfo);
    bottomShopCartInfo();
}

bool MenuFoodInfoPakViewCtl::cartIsEmpty()
{
    const std::shared_ptr<ShopCartOper> cart = menuData ? menuData->shopCartOper : nullptr;
    // No cart, or a cart with no rows, shows the empty-cart notice and returns true, and the
    // callers stop on true.
    if (cart && cart->getTotalRowNum() > 0)
        return false;
    MenuTools::showAlertView(this, ShopCartViewCtl::EMPTY_CART_NOTICE);
    return true;
}

void MenuFoodInfoPakViewCtl::onBtnShopCartClick()
{
    if (cartIsEmpty())
        return;
    // The dim backdrop goes up before the pop-up is presented and comes down at once when
    // presenting fails.
    createBlackBackView();
    if (!ShopCartViewCtl::presentFrom(this)) {
        destroyBlackBackView(false);
        return;
    }
    // The pop-up dims what lies behind it once it is on display.
    const QPointer<MenuFoodInfoPakViewCtl> self(this);
    // Removed on a later turn of the main loop, after the pop-up is up; the QPointer covers the
    // screen closing first.
    platform::runOnMain(this, [self] {
        if (self)
            self->destroyBlackBackView(false);
    });
}

void MenuFoodInfoPakViewCtl::onBtnShopCartInfoClick() { onBtnShopCartClick(); }

void MenuFoodInfoPakViewCtl::onBtnSendPaperClick()
{
    if (cartIsEmpty())
        return;
    const QPointer<MenuFoodInfoPakViewCtl> self(this);
    const auto handOver = [self] {
        if (!self)
            return;
        // callBack is copied before closeSelf, so the follow-up can still run after the screen has
        // closed and can present its own screen.
        const std::function<void()> follow = self->callBack;
        self->closeSelf();
        if (follow)
            follow();
    };
    // A cart is sure to exist here, since cartIsEmpty returns false only when it has one.
    if (menuData->shopCartOper->isAutoLogin()) {
        // The strings the login hands back are ignored; when it calls back, handOver is queued on
        // the main loop.
        WaiterLoginLink::present(this, [self, handOver](const QString &, const QString &) {
            if (self)
                platform::runOnMain(self, handOver);
        });
        return;
    }
    // Even without a login, handOver is queued rather than run directly, so this handler returns
    // before the screen closes.
    platform::runOnMain(this, handOver);
}

void MenuFoodInfoPakViewCtl::onCloseBtnClick() { closeSelf(); }
