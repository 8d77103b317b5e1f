/*
 * Runs the guest's page-mode set-meal chooser against the guest cart reached through the shared
 * MenuData. viewDidLoad finds or adds the dish's line and records its starting quantity.
 * viewWillAppear, which also runs after each choice press, builds a fresh grid source and layout
 * and redraws dish and quantity. The quantity buttons go through the cart's updateShopCart and
 * then re-read the line by dish; Save writes the cart, and Close puts the starting quantity back.
 */
#include "package/MMPackageViewCtl.h"

#include "cart/MMShopCartManage.h"
#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "package/MMPackageCollCell.h"
#include "package/MMPackageCollDelgFlowLyt.h"
#include "package/MMPackageCollHeader.h"
#include "package/MMPackageDataSource.h"
#include "package/PackageGridView.h"

#include <QLabel>
#include <QPushButton>
#include <QtDebug>

namespace {
// A null data pointer gives null, so each caller checks the result before touching the cart.
std::shared_ptr<MMShopCartManage> guestCart(const MenuData *data)
{
    return data ? data->mmShopCartManage : nullptr;
}
} // namespace

MMPackageViewCtl::MMPackageViewCtl(QWidget *parent)
    : PackageDetailScreen(parent)
{
    setObjectName(QLatin1String(TAG));
    minusButton = btnMulNum;
    btnSave = makeButton(scrollView, QStringLiteral("btnSave"), QStringLiteral("保存"), true);

    // Keyed by the same tags MMPackageDataSource hands to its base, so the grid can build this
    // screen's cells and headers from them.
    collPkgInfo->registerCell(QLatin1String(MMPackageCollCell::TAG),
                              [](QWidget *parent) { return new MMPackageCollCell(parent); });
    collPkgInfo->registerHeader(QLatin1String(MMPackageCollHeader::TAG),
                                [](QWidget *parent) { return new MMPackageCollHeader(parent); });

    connect(btnClose, &QPushButton::clicked, this, [this] { onCloseBtnClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { onSaveShopCartClick(); });
    connect(btnAddNum, &QPushButton::clicked, this, [this] { onBtnAddNumClick(); });
    connect(btnMulNum, &QPushButton::clicked, this, [this] { onBtnMulNumClick(); });
    connect(btnChgNum, &QPushButton::clicked, this, [this] { onBtnChgNumClick(); });
    layoutView();
}

MMPackageViewCtl::~MMPackageViewCtl() { qDebug().noquote() << QStringLiteral("MMPackageViewCtl release"); }

void MMPackageViewCtl::layoutOwnButtons(float sx, float sy)
{
    if (btnSave)
        btnSave->setGeometry(qRound(20 * sx), qRound(624 * sy), qRound(300 * sx), qRound(56 * sy));
}

FoodItemPtr MMPackageViewCtl::lineDish() const
{
    // Prefers the dish stored on the line, falling back to foodInfo when there is no line or the
    // line has no dish.
    return shopCartInfo && shopCartInfo->foodItem ? shopCartInfo->foodItem : foodInfo;
}

void MMPackageViewCtl::findLine()
{
    // Leaves shopCartInfo untouched when no cart is reachable; otherwise takes what the cart
    // returns for the dish, which may be null.
    if (const std::shared_ptr<MMShopCartManage> cart = guestCart(menuData))
        shopCartInfo = cart->getShopCartInfoWithFoodItem(lineDish());
}

void MMPackageViewCtl::viewDidLoad()
{
    menuData = &MenuData::sharedInstance();
    const std::shared_ptr<MMShopCartManage> cart = guestCart(menuData);
    // With no cart or dish the screen keeps no line, and oldShopCartInfoNumber stays -1.
    if (!cart || !foodInfo)
        return;
    shopCartInfo = cart->getShopCartInfoWithFoodItem(foodInfo);
    if (shopCartInfo) {
        // A line already in the cart: Close will set its quantity back to this value.
        oldShopCartInfoNumber = shopCartInfo->num;
    } else {
        // A line of 1 with the default items, in the saved cart at once.
        oldShopCartInfoNumber = 0;
        cart->updateShopCart(foodInfo, 1, MMShopCartOperaction::AddOne, true);
        shopCartInfo = cart->getShopCartInfoWithFoodItem(foodInfo);
    }
}

void MMPackageViewCtl::viewWillAppear(bool animated)
{
    PackageDetailScreen::viewWillAppear(animated);
    // Each call builds a fresh source that picks up the current shopCartInfo. When this runs from
    // a cell press, the old source stays alive only through the pointer the cell locked for that
    // call.
    auto source = std::make_shared<MMPackageDataSource>();
    source->shopCartInfo = shopCartInfo;
    source->foodInfo = foodInfo;
    source->controller = this;
    packageDataSource = source;
    packageDelgFlowLyt = std::make_shared<MMPackageCollDelgFlowLyt>();

    if (foodInfo)
        showDish(*foodInfo, shopCartInfo ? shopCartInfo->getSelfSingleTotal() : 0.0f);
    txtFoodPrice->show();

    collPkgInfo->setDataSource(packageDataSource);
    collPkgInfo->setDelegate(packageDelgFlowLyt);
    collPkgInfo->reloadData();
    showBtnState();
}

void MMPackageViewCtl::showBtnState()
{
    const float num = shopCartInfo ? shopCartInfo->num : 0.0f;
    txtShopCartNum->setText(quantityText(num));
    txtShopCartNum->setVisible(num != 0.0f);
}

void MMPackageViewCtl::onBtnAddNumClick()
{
    const std::shared_ptr<MMShopCartManage> cart = guestCart(menuData);
    const FoodItemPtr dish = lineDish();
    if (!cart || !dish)
        return;
    // Re-reading the line afterwards picks up a line that this add created when there was none
    // before.
    cart->updateShopCart(dish, 1, MMShopCartOperaction::AddOne, true);
    findLine();
    showBtnState();
}

void MMPackageViewCtl::onBtnMulNumClick()
{
    const std::shared_ptr<MMShopCartManage> cart = guestCart(menuData);
    const FoodItemPtr dish = lineDish();
    if (!cart || !dish)
        return;
    // Re-read first, so the floor-of-1 check uses the cart's current quantity rather than the held
    // pointer's.
    findLine();
    // Never below 1 and never a removal: Close is the way out.
    if (!shopCartInfo || shopCartInfo->num <= 1.0f)
        return;
    cart->updateShopCart(dish, -1, MMShopCartOperaction::SubOne, true);
    findLine();
    showBtnState();
}

void MMPackageViewCtl::onBtnChgNumClick()
{
    if (!shopCartInfo)
        return;
    const QPointer<MMPackageViewCtl> self(this);
    // The QPointer makes a late answer a no-op once the screen has closed. The typed quantity is
    // passed on without the minus button's floor of 1.
    InputNumViewCtl::showOver(this, MenuTools::showNumStr(shopCartInfo->num), [self](float quantity) {
        if (!self)
            return;
        const std::shared_ptr<MMShopCartManage> cart = guestCart(self->menuData);
        const FoodItemPtr dish = self->lineDish();
        if (!cart || !dish)
            return;
        cart->updateShopCart(dish, quantity, MMShopCartOperaction::Alert, true);
        self->findLine();
        self->showBtnState();
    });
}

void MMPackageViewCtl::onSaveShopCartClick()
{
    // The item choices changed the line in memory only: they are saved
    // here, so that they survive a stop before the cart's next write.
    if (const std::shared_ptr<MMShopCartManage> cart = guestCart(menuData))
        cart->writePList();
    if (closePackageViewCtl)
        closePackageViewCtl();
    closeSelf();
}

void MMPackageViewCtl::onCloseBtnClick()
{
    const std::shared_ptr<MMShopCartManage> cart = guestCart(menuData);
    if (cart && foodInfo) {
        // The -1 default, left when viewDidLoad found no cart or dish, fails both tests, so Close
        // then changes nothing.
        if (oldShopCartInfoNumber == 0.0f)
            cart->updateShopCart(foodInfo, 0, MMShopCartOperaction::Delete, true);
        else if (oldShopCartInfoNumber > 0.0f)
            cart->updateShopCart(foodInfo, oldShopCartInfoNumber, MMShopCartOperaction::Alert, true);
    }
    if (closePackageViewCtl)
        closePackageViewCtl();
    closeSelf();
}

MMPackageViewCtl *MMPackageViewCtl::presentFrom(platform::Screen *presenter, const FoodItemPtr &foodInfo,
                                                std::function<void()> closePackageViewCtl)
{
    if (!presenter)
        return nullptr;
    MMPackageViewCtl *chooser = nullptr;
    // A factory registered for the TAG is used first. A screen of another type is deleted, and a
    // plain MMPackageViewCtl is made instead.
    if (platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(TAG))) {
        chooser = qobject_cast<MMPackageViewCtl *>(screen);
        if (!chooser)
            delete screen;
    }
    if (!chooser)
        chooser = new MMPackageViewCtl;
    chooser->foodInfo = foodInfo;
    chooser->closePackageViewCtl = std::move(closePackageViewCtl);
    presenter->present(chooser, false);
    return chooser;
}
