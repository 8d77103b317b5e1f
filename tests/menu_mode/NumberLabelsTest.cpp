// Every number the page-mode menu shows stands whole: the tiles of every
// page, the kind tabs at the right edge (every name whole, a character a
// line), the customisation pop-up of every sample dish and size at
// quantity 1 and 99 (its 100 px totals in a large font used to read "¥16…"
// for ¥168.0), the set-meal pop-up of every set meal at quantity 1 and 99,
// and the full picture and the dish picker with 99 of the dearest dishes in
// the cart.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/ItemCell.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/PageTypeCell.h"
#include "model/FoodInfoOper.h"
#include "model/ForEachDish.h"
#include "package/MMPackageViewCtl.h"
#include "support/LabelSweep.h"
#include "support/ScreenshotDir.h"

#include <QPixmap>

using namespace menumodetest;
using testsupport::expectNumbersWhole;

namespace {

// The sample's dishes, set meals or not.
QList<FoodItemPtr> sampleDishes(bool setMeals)
{
    QList<FoodItemPtr> dishes;
    forEachDish(MenuData::sharedInstance().foodInfoOper->firstKindArr, [&](const FoodItemPtr &dish) {
        if (dish->isPackage == setMeals)
            dishes.append(dish);
        return true;
    });
    return dishes;
}

std::string named(const FoodItemPtr &dish, const QString &more = QString())
{
    return (dish->code + QLatin1Char(' ') + dish->name + more).toStdString();
}

} // namespace

TEST_F(MenuModeTest, EveryPageShowsItsNumbersWholeAndEveryKindTabItsWholeName)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto &pages = MenuData::sharedInstance().mmPageManage->pageList;
    ASSERT_GE(pages.size(), 15u);
    int checked = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        showPage(menu, int(i));
        spin(20);
        checked += expectNumbersWhole(menu, "page " + pages[i]->code.toStdString());
    }
    // Prices on every page, the page number and the kinds' tabs.
    EXPECT_GE(checked, int(pages.size()) * 2);

    // Each tab, selected and not.
    MMTableView *tabs = menu->pageTableView;
    const int rows = tabs->numberOfRowsInSection(0);
    ASSERT_EQ(rows, int(menu->secondKindArray.size()));
    ASSERT_GE(rows, 8);
    for (int selected : {0, rows - 1}) {
        menu->tableView_didSelectRowAtIndexPath(tabs, 0, selected);
        for (int row = 0; row < rows; ++row) {
            tabs->scrollToRow(0, row);
            auto *tab = qobject_cast<PageTypeCell *>(tabs->cellForRowAtIndexPath(0, row));
            ASSERT_NE(tab, nullptr) << row;
            const std::string where = "kind tab " + tab->name.value_or(QString()).toStdString()
                                      + (row == selected ? " (selected)" : "");
            testsupport::expectShowsWhole(tab->showLable, where);
        }
    }
    // A platform whose fonts stand taller (fewer lines to a tab): each name
    // still shows whole, the longer ones (招牌菜, 主食点心) in a smaller font.
    int shrunk = 0;
    for (int row = 0; row < rows; ++row) {
        const auto &[code, name, page] = menu->secondKindArray[size_t(row)];
        PageTypeCell tab(QStringLiteral("cell"), 0, code, name, row, 0);
        tab.resize(tabs->viewport()->width(), 100);
        QFont taller = tab.showLable->font();
        taller.setPixelSize(qRound(taller.pixelSize() * 1.25));
        tab.showLable->setFont(taller);
        tab.show();
        testsupport::expectShowsWhole(tab.showLable, "kind tab " + name.toStdString() + " in a taller font");
        if (tab.showLable->isShrunk())
            ++shrunk;
    }
    EXPECT_GE(shrunk, 2);

    // The tabs of 招牌菜 and 主食点心, for a look.
    tabs->scrollToRow(0, 0);
    spin(20);
    QWidget *window = menu->window();
    const QRect strip(tabs->mapTo(window, QPoint(0, 0)), tabs->size());
    EXPECT_TRUE(window->grab(strip).save(testsupport::screenshotDir() + QStringLiteral("/menu-kind-tabs.png")));
}

TEST_F(MenuModeTest, CustomisationPopUpShowsEveryPriceQuantityAndTotalWhole)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const QList<FoodItemPtr> dishes = sampleDishes(false);
    ASSERT_GE(dishes.size(), 50);
    int popUps = 0;
    for (const FoodItemPtr &dish : dishes) {
        for (size_t size = 0; size < dish->foodSpec.size(); ++size) {
            for (float quantity : {1.0f, 99.0f}) {
                const std::string where = named(dish, QStringLiteral(" size %1 x %2").arg(size).arg(quantity));
                const MMShopCartInfoPtr line = cart()->updateShopCart(dish, 1, MMShopCartOperaction::Alert);
                ASSERT_TRUE(line) << where;
                line->selSpec = dish->foodSpec[size];
                line->num = quantity;
                menu->showCustomViewCtl(line, menu, true);
                QPointer<MMCustomView> custom = menu->customView();
                ASSERT_TRUE(custom) << where;
                // The line's price, quantity and total, and the member row's.
                EXPECT_GE(expectNumbersWhole(custom, where), 3) << where;
                ++popUps;
                custom->removeFromSuperview();
                cart()->updateShopCart(dish, 0, MMShopCartOperaction::Delete, false);
            }
        }
    }
    EXPECT_GE(popUps, 2 * int(dishes.size()));

    // The dearest dish at 99, for a look: "¥16632.0" in a smaller font.
    const FoodItemPtr duck = dish(QStringLiteral("1011"));
    const MMShopCartInfoPtr line = cart()->updateShopCart(duck, 1, MMShopCartOperaction::Alert);
    line->selSpec = duck->foodSpec.front();
    line->num = 99;
    menu->showCustomViewCtl(line, menu, true);
    ASSERT_TRUE(menu->customView());
    EXPECT_EQ(menu->customView()->foodPriceLabel->text(), QStringLiteral("¥16632.0"));
    spin(30);
    EXPECT_TRUE(menu->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/menu-custom-99.png")));
}

TEST_F(MenuModeTest, SetMealPopUpShowsItsPricesAndQuantityWhole)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const QList<FoodItemPtr> setMeals = sampleDishes(true);
    ASSERT_GE(setMeals.size(), 2);
    for (const FoodItemPtr &meal : setMeals) {
        for (float quantity : {1.0f, 99.0f}) {
            const std::string where = named(meal, QStringLiteral(" x %1").arg(quantity));
            menu->showMMPackageViewCtl(meal);
            auto *chooser = qobject_cast<MMPackageViewCtl *>(top());
            ASSERT_TRUE(chooser && waitFor([chooser] { return chooser->isOnScreen(); })) << where;
            ASSERT_TRUE(chooser->shopCartInfo) << where;
            chooser->shopCartInfo->num = quantity;
            chooser->viewWillAppear(false);
            spin(20);
            // The price, the quantity and the items' surcharges.
            EXPECT_GE(expectNumbersWhole(chooser, where), 2) << where;
            chooser->onCloseBtnClick();
            ASSERT_TRUE(waitFor([menu] { return top() == menu; })) << where;
        }
    }
}

TEST_F(MenuModeTest, FullPictureAndPickerShowNinetyNineOfTheDearestWhole)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (const char *code : {"1011", "2024", "1073"}) {
        const MMShopCartInfoPtr line =
            cart()->updateShopCart(dish(QLatin1String(code)), 1, MMShopCartOperaction::AddOne);
        ASSERT_TRUE(line) << code;
        line->num = 99;
    }
    menu->updatePageView();
    menu->updateAllItemCount();

    for (const char *code : {"1011", "2024"}) {
        menu->foodImageClick(dish(QLatin1String(code)));
        FullImageView *picture = menu->fullImageView();
        ASSERT_TRUE(picture && picture->isVisible()) << code;
        spin(20);
        // The price, the member price, the dish's count and the cart's.
        EXPECT_GE(expectNumbersWhole(picture, std::string("full picture ") + code), 3) << code;
        picture->removeFromSuperview();
    }

    tap(menu->btnDirectory);
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMFloatingViewCtl *>(top()) != nullptr; }));
    auto *picker = qobject_cast<MMFloatingViewCtl *>(top());
    int rows = 0;
    for (size_t kind = 0; kind < picker->secondKindArray.size(); ++kind) {
        picker->tableView_didSelectRowAtIndexPath(picker->typeTableView, 0, int(kind));
        for (size_t i = 0; i < picker->searchPageArray.size(); ++i) {
            picker->itemTableView->scrollToRow(0, int(i));
            auto *row = qobject_cast<ItemCell *>(picker->itemTableView->cellForRowAtIndexPath(0, int(i)));
            ASSERT_NE(row, nullptr) << kind << " " << i;
            const FoodItemPtr &shown = picker->searchPageArray[i];
            EXPECT_GE(expectNumbersWhole(row, "picker row " + named(shown)), 1) << named(shown);
            ++rows;
        }
    }
    EXPECT_GE(rows, 50);
}
