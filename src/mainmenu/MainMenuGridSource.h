#pragma once
#include "cart/ShopCartInfo.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollInteface.h"
#include "model/FoodInfoOper.h"
#include "model/FoodItem.h"
#include "model/SecondKind.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class MainMenuTileCell;
class ShopCartOper;
namespace platform {
class Screen;
}

// What the data sources of the kind-list menu's two dish grids share (the
// main grid's MainMenuFoodDataSource and the search results'
// MainMenuSearchCollDataSource): the kind table following the grid, the
// tile's cart line and quantity, the quick controls, the sold-out mark, and
// the tile actions (details, add one under the per-table limit, take one
// away) with the hand-over to the send-order screen.
class MainMenuGridSource : public MainMenuFoodCollInteface,
                           public MainMenuCollView::DataSource,
                           public std::enable_shared_from_this<MainMenuGridSource>
{
public:
    static inline const QString SOLD_OUT_TEXT = QStringLiteral("售完");

    std::weak_ptr<SecondKind> loadSecondKind;                        // the kind last told to the kind table
    std::weak_ptr<MainMenuFoodCollInteface> mainMenuFoodCollInterfae; // the kind table's delegate
    std::shared_ptr<FoodInfoOper> foodOper;                          // the catalogue at creation
    int clickCellOfFirst = 0;
    int clickCellOfSec = 0;
    int clickCellOfItem = 0;
    QPointer<platform::Screen> superController; // the menu screen
    ShopCartInfoPtr nowOperactionShopCartInfo;  // the first cart line of the dish worked on
    ShopCartInfoPtr shopCartInfo;               // the line the tile filled last shows

    // Further receivers of the kind the grid reaches (none in the menu).
    void registerMainMenuCollInterface(const std::shared_ptr<MainMenuFoodCollInteface> &receiver);
    void unRegisterMainMenuCollInterface(const std::shared_ptr<MainMenuFoodCollInteface> &receiver);
    const std::vector<std::shared_ptr<MainMenuFoodCollInteface>> &registeredInterfaces() const
    {
        return m_interfaces;
    }

    // The tile actions, by the button's tag: 1 details, 2 add one, 3 take
    // one away; any other tag does nothing.
    void onBtnCollectionViewCellImgClick(QAbstractButton *button, int indexFrst, int indexSec,
                                         int indexItem) override;

    // The closure both detail screens get as callBack: 0.4 s after their send
    // button, the send-order screen over the dimmed menu when the cart's road
    // began at the waiter main screen (isFromMain), otherwise the menu closes
    // back to the send-order screen below it. It keeps the data source alive.
    std::function<void()> handOverClosure();

    // The cart's first line of the dish (same code), or none.
    static ShopCartInfoPtr localLineOf(const ShopCartOper &cart, const FoodItem &dish);

protected:
    MainMenuGridSource();

    // The dish a tile's place names; none for a place without a dish.
    virtual FoodItemPtr dishAt(int indexFrst, int indexSec, int indexItem) const = 0;
    // What follows a change of the cart made by a tile.
    virtual void afterCartChange() = 0;

    // Tells the kind table (and the registered receivers) about the kind of
    // the tile being filled, when it is another kind than the last one told.
    void followKind(const SecondKindPtr &kind, int first, int second);
    // The tile's cart line (shopCartInfo, nowOperactionShopCartInfo) and
    // quantity: for a set meal the sum of its lines, else that line's.
    float fillCartLine(const FoodItemPtr &dish);
    // The quick add, take-away, count and size controls, shown only
    // while the quick-add switch is on; addImage and mulImage (the main
    // tile's pictures of the buttons) follow their buttons.
    static void fillQuickControls(MainMenuTileCell *cell, const FoodItem &dish, float lineNum, float quantity,
                                  QWidget *addImage, QWidget *mulImage);
    // The dish's name, the price line ("￥" + price + "/" + unit of its first
    // size, as stored) and the second line: the dish's second name
    // with the price line under it, or the price line alone.
    static void fillNameLines(MainMenuTileCell *cell, const FoodItem &dish);
    // Which price lines a tile shows (the order mode of the cart, the
    // dish's second name).
    static void fillPriceVisibility(MainMenuTileCell *cell, const FoodItem &dish);

private:
    void showInfo(const FoodItemPtr &dish, int indexFrst, int indexSec, int indexItem);
    void addOne(QAbstractButton *button, const FoodItemPtr &dish, int indexFrst, int indexSec, int indexItem);
    void takeOne(const FoodItemPtr &dish);
    // The line an add or a take-away changes: the dish's first line in the
    // cart (kept in nowOperactionShopCartInfo), else a new line of the dish
    // that the cart does not hold yet.
    ShopCartInfoPtr lineToChange(ShopCartOper &cart, const FoodItemPtr &dish);
    // The line's quantity changed by delta and stored by the cart's rules,
    // then what follows a change.
    void changeBy(ShopCartOper &cart, const ShopCartInfoPtr &line, float delta);

    std::vector<std::shared_ptr<MainMenuFoodCollInteface>> m_interfaces;
};
