/*
 * Holds what the dish grids' data sources share: filling a tile's name, price and quick controls
 * from a dish and the cart, telling the kind table and registered receivers which kind the grid
 * has reached, and acting on tile button taps. A tile fill calls followKind, fillNameLines,
 * fillPriceVisibility, fillCartLine and fillQuickControls. fillCartLine leaves shopCartInfo and
 * nowOperactionShopCartInfo set for the tile just filled, and the tap handlers set them again for
 * the dish they act on. Every cart change goes through changeBy, which ends in the subclass's
 * afterCartChange.
 */
#include "mainmenu/MainMenuGridSource.h"

#include "cart/PerTableLimit.h"
#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "mainmenu/MainMenuLinks.h"
#include "mainmenu/MainMenuTileCell.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/MenuData.h"
#include "model/SoldOutRule.h"
#include "platform/Alert.h"
#include "platform/MainQueue.h"
#include "platform/Screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include <algorithm>

MainMenuGridSource::MainMenuGridSource()
    : foodOper(MenuData::sharedInstance().foodInfoOper)
{
}

void MainMenuGridSource::registerMainMenuCollInterface(const std::shared_ptr<MainMenuFoodCollInteface> &receiver)
{
    // Null and duplicate receivers are ignored, so each one is told once per kind change.
    if (!receiver || std::find(m_interfaces.begin(), m_interfaces.end(), receiver) != m_interfaces.end())
        return;
    m_interfaces.push_back(receiver);
}

void MainMenuGridSource::unRegisterMainMenuCollInterface(const std::shared_ptr<MainMenuFoodCollInteface> &receiver)
{
    const auto it = std::find(m_interfaces.begin(), m_interfaces.end(), receiver);
    // Removes the one occurrence; an unknown receiver leaves the list as it is.
    if (it != m_interfaces.end())
        m_interfaces.erase(it);
}

void MainMenuGridSource::followKind(const SecondKindPtr &kind, int first, int second)
{
    // Fills from the same kind do nothing, so scrolling through a kind sends one message when it
    // is reached.
    if (!kind || loadSecondKind.lock() == kind)
        return;
    // Stored before anyone is told, so a receiver that causes another fill of this kind is not
    // told again.
    loadSecondKind = kind;
    // The single interface pointer is told first, then each registered receiver, all with the same
    // first and second indexes.
    if (const std::shared_ptr<MainMenuFoodCollInteface> receiver = mainMenuFoodCollInterfae.lock())
        receiver->collectionViewScrollTo({first, second});
    // A copy: a receiver may register or unregister while it is told.
    const auto receivers = m_interfaces;
    for (const auto &receiver : receivers)
        receiver->collectionViewScrollTo({first, second});
}

ShopCartInfoPtr MainMenuGridSource::localLineOf(const ShopCartOper &cart, const FoodItem &dish)
{
    for (const ShopCartInfoPtr &line : cart.shopCartArr) {
        // Matches by dish code only, so the first line of that dish is taken whatever its spec.
        if (line && line->foodItem && line->foodItem->code == dish.code)
            return line;
    }
    return {};
}

float MainMenuGridSource::fillCartLine(const FoodItemPtr &dish)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    // Cleared first, so no line from the previous tile carries over when the cart or dish is
    // missing.
    nowOperactionShopCartInfo = nullptr;
    if (!cart || !dish) {
        shopCartInfo = nullptr;
        return 0;
    }
    nowOperactionShopCartInfo = localLineOf(*cart, *dish);
    shopCartInfo = cart->shopCartInfoOf(dish, nowOperactionShopCartInfo);
    // A plain dish shows its one line's count; a package sums every line with its code, e.g. lines
    // of 1 and 2 show 3.
    if (!dish->isPackage)
        return shopCartInfo ? shopCartInfo->num : 0;
    float sum = 0;
    for (const ShopCartInfoPtr &line : cart->shopCartArr) {
        if (line && line->foodItem && line->foodItem->code == dish->code)
            sum += line->num;
    }
    return sum;
}

void MainMenuGridSource::fillQuickControls(MainMenuTileCell *cell, const FoodItem &dish, float lineNum,
                                           float quantity, QWidget *addImage, QWidget *mulImage)
{
    auto setShown = [](QWidget *w, bool shown) {
        if (w)
            w->setVisible(shown);
    };
    auto add = [&](bool shown) {
        setShown(cell->foodItemAdd, shown);
        setShown(addImage, shown);
    };
    auto mul = [&](bool shown) {
        setShown(cell->foodItemMul, shown);
        setShown(mulImage, shown);
    };
    // Everything starts hidden because a reused tile keeps its last state; with QUICK_PLUS off the
    // tile has no quick controls at all.
    add(false);
    mul(false);
    setShown(cell->foodItemNum, false);
    setShown(cell->foodItemMultiSpecification, false);
    setShown(cell->foodItemMultiSpecificationLabel, false);
    if (!Constance::QUICK_PLUS)
        return;

    add(true);
    mul(true);
    setShown(cell->foodItemNum, true);
    cell->foodItemNum->setText(MenuTools::showNumStr(quantity));
    // A sold-out dish shows none of the controls, the multi-spec parts included.
    if (SoldOutRule::isSoldOut(dish)) {
        add(false);
        mul(false);
        setShown(cell->foodItemNum, false);
        return;
    }
    // From here the rules only hide, so each one can narrow what the earlier ones showed.
    if (lineNum == 0 || MenuTools::isFloat(quantity, 0) == 0) {
        mul(false);
        setShown(cell->foodItemNum, false);
    }
    // Two or more specs need a choice, so the multi-spec button and label take the place of add
    // and take-away.
    if (dish.foodSpec.size() >= 2) {
        add(false);
        mul(false);
        setShown(cell->foodItemMultiSpecification, true);
        setShown(cell->foodItemMultiSpecificationLabel, true);
    }
    // Packages and dishes with two or more requests keep add (addOne opens their details) but
    // never offer take-away on the tile.
    if (dish.itemRequestList.size() >= 2 || dish.isPackage)
        mul(false);
}

void MainMenuGridSource::fillNameLines(MainMenuTileCell *cell, const FoodItem &dish)
{
    const FoodItemSpecPtr spec = dish.foodSpec.empty() ? nullptr : dish.foodSpec.front();
    // No spec gives an empty price line; a spec with price 12 and unit bowl gives ￥12/bowl.
    const QString priceLine =
        spec ? QStringLiteral("￥") + spec->price + QStringLiteral("/") + spec->unit : QString();
    cell->foodItemName->setText(dish.name);
    cell->foodItemSpec->setText(priceLine);
    // With a second name the middle line holds that name and the price moves to foodItemSpec
    // below; without one the middle line holds the price and may shrink to 0.6.
    if (!dish.other_Name.isEmpty()) {
        // A name: a long one ends in "…" in the line's font, as the name
        // above does, instead of shrinking first.
        cell->foodItemMemPri->setMinimumScale(1.0);
        cell->foodItemMemPri->setText(dish.other_Name);
        cell->foodItemSpec->show();
    } else {
        cell->foodItemMemPri->setMinimumScale(0.6);
        cell->foodItemMemPri->setText(priceLine);
        cell->foodItemSpec->hide();
    }
}

void MainMenuGridSource::fillPriceVisibility(MainMenuTileCell *cell, const FoodItem &dish)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    const bool hasOtherName = !dish.other_Name.isEmpty();
    if (cart && cart->orderMode == QLatin1String("2") && dish.foodOrderMode == QLatin1String("2")) {
        // A buffet dish at a buffet table shows no price at all.
        cell->foodItemSpec->hide();
        cell->foodItemMemPri->setVisible(hasOtherName);
        return;
    }
    // Otherwise the middle line always shows, and the lower line only when it holds the price
    // under a second name.
    cell->foodItemMemPri->show();
    cell->foodItemSpec->setVisible(hasOtherName);
}

// ---------------------------------------------------------------- tile actions

void MainMenuGridSource::onBtnCollectionViewCellImgClick(QAbstractButton *button, int indexFrst, int indexSec,
                                                         int indexItem)
{
    // The dish is looked up again from the indexes, so a tap on a place the catalogue no longer
    // has does nothing.
    const FoodItemPtr dish = dishAt(indexFrst, indexSec, indexItem);
    if (!dish)
        return;
    // The button's tag picks the action; any other tag is ignored.
    switch (MainMenuTileCell::tagOf(button)) {
    case MainMenuTileCell::BTN_MENUFOODCOLL_FOODINFO:
        showInfo(dish, indexFrst, indexSec, indexItem);
        break;
    case MainMenuTileCell::BTN_MENUFOODCOLL_ADD:
        addOne(button, dish, indexFrst, indexSec, indexItem);
        break;
    case MainMenuTileCell::BTN_MENUFOODCOLL_MUL:
        takeOne(dish);
        break;
    default:
        break;
    }
}

void MainMenuGridSource::showInfo(const FoodItemPtr &dish, int indexFrst, int indexSec, int indexItem)
{
    // Without a controller to present from, the tap does nothing.
    platform::Screen *menu = superController;
    if (!menu)
        return;
    if (SoldOutRule::isSoldOut(*dish)) {
        platform::Alerts::notice(QStringLiteral(" ") + dish->name + QStringLiteral(" 已沽清！"));
        return;
    }
    const bool isPackage = dish->isPackage;
    // Only a plain dish refreshes its cart line and hands it to the detail screen.
    if (!isPackage) {
        const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
        nowOperactionShopCartInfo = cart ? localLineOf(*cart, *dish) : nullptr;
    }
    platform::Screen *detail = MainMenuLinks::create(isPackage ? QStringLiteral("MenuFoodInfoPakViewCtl")
                                                               : QStringLiteral("MenuFoodInfoViewCtl"));
    // On nullptr no screen is shown.
    if (!detail)
        return;
    detail->setProperty("firstKindIndex", indexFrst);
    detail->setProperty("secondKindIndex", indexSec);
    detail->setProperty("itemIndex", indexItem);
    detail->setProperty("foodInfo", QVariant::fromValue(dish));
    if (!isPackage)
        detail->setProperty("nowOperactionShopCartInfo", QVariant::fromValue(nowOperactionShopCartInfo));
    // The closure holds a shared pointer to this source, keeping it alive while the screen holds
    // the closure.
    detail->setProperty("callBack", QVariant::fromValue(handOverClosure()));
    menu->present(detail, false);
}

void MainMenuGridSource::addOne(QAbstractButton *, const FoodItemPtr &dish, int indexFrst, int indexSec,
                                int indexItem)
{
    // A dish that needs a choice opens its details instead, as its picture does.
    if (dish->foodSpec.size() >= 2 || dish->itemRequestList.size() >= 2 || dish->isPackage) {
        // A button made just to carry the details tag into the tap handler; it lives only for this
        // call.
        QPushButton info;
        info.setProperty("tag", MainMenuTileCell::BTN_MENUFOODCOLL_FOODINFO);
        onBtnCollectionViewCellImgClick(&info, indexFrst, indexSec, indexItem);
        return;
    }
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    const ShopCartInfoPtr line = cart ? lineToChange(*cart, dish) : nullptr;
    if (!line)
        return;
    // A limit of 0 or less means no limit; with limit 2 and 2 already ordered, the notice shows
    // and nothing is added.
    const float limit = PerTableLimit::limitOf(*cart, line->foodItem, line->selSpec);
    const float ordered = PerTableLimit::orderedOf(*cart, dish);
    if (limit > 0 && ordered >= limit) {
        MenuTools::showAlertView(superController, PerTableLimit::NOTICE);
        return;
    }
    changeBy(*cart, line, 1.0f);
}

void MainMenuGridSource::takeOne(const FoodItemPtr &dish)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    // Without a cart or a line, taking one away does nothing.
    if (const ShopCartInfoPtr line = cart ? lineToChange(*cart, dish) : nullptr)
        changeBy(*cart, line, -1.0f);
}

ShopCartInfoPtr MainMenuGridSource::lineToChange(ShopCartOper &cart, const FoodItemPtr &dish)
{
    nowOperactionShopCartInfo = localLineOf(cart, *dish);
    return cart.shopCartInfoOf(dish, nowOperactionShopCartInfo);
}

void MainMenuGridSource::changeBy(ShopCartOper &cart, const ShopCartInfoPtr &line, float delta)
{
    // The line changes first, then the cart takes and merges it, so afterCartChange sees the
    // merged cart.
    line->num += delta;
    cart.insert(line);
    cart.mergeShopCart();
    afterCartChange();
}

std::function<void()> MainMenuGridSource::handOverClosure()
{
    // superController is read afresh each time the closure runs, since the screen may have gone by
    // then.
    const std::shared_ptr<MainMenuGridSource> self = shared_from_this();
    return [self] {
        const QPointer<platform::Screen> menu = self->superController;
        if (!menu)
            return;
        // After 400 ms the screen is checked once more before anything is done.
        platform::runAfter(400, menu, [self] {
            platform::Screen *screen = self->superController;
            if (!screen)
                return;
            const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
            // Without a cart, or when the cart did not come from the main menu, the screen just
            // closes. Otherwise the dimmed send-order screen is shown, and the menu reloads its
            // cart data only if it is a main menu still on screen.
            if (!cart || !cart->isFromMain) {
                screen->dismiss(false);
                return;
            }
            const QPointer<MainMenuViewCtl> menu = qobject_cast<MainMenuViewCtl *>(screen);
            MainMenuLinks::presentSendOrderDimmed(screen, [menu] {
                if (menu && menu->isOnScreen())
                    menu->getShopCartData();
            });
        });
    };
}
