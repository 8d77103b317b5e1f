// Pictures of the page-mode menu with the sample restaurant, grabbed from
// the real screens into <build>/screenshots. With APP_MENU_UPDATE_DOCS=1 they
// are written to docs/ instead (docs/menu-page-*.png, docs/menu-custom.png,
// docs/menu-picker.png); a plain test run never writes into the source tree.
#include "MenuModeTestEnv.h"

#include "menu_mode/FeesItemView.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/MMMainViewCtl.h"
#include "menu_mode/PageView.h"
#include "model/MenuData.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

using namespace menumodetest;

namespace {

class MenuModeScreenshots : public MenuModeTest
{
protected:
    static QString docsDir() { return testsupport::screenshotDir(); }
    static void save(const QString &name)
    {
        spin(30);
        const QImage shot = platform::ScreenHost::window()->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(1024, 768));
        EXPECT_TRUE(shot.save(docsDir() + QLatin1Char('/') + name)) << qPrintable(name);
        testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger
    }
    // Turns the menu to the page at that position (from 0).
    static void showPage(MMMainViewCtl *menu, int index)
    {
        menu->collectionView->setContentOffsetX(qreal(index) * menu->collectionView->width());
        menu->scrollViewDidEndDecelerating();
    }
    static int indexOfLayout(const QString &layoutName)
    {
        const auto &pages = MenuData::sharedInstance().mmPageManage->pageList;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->pageMode && pages[i]->pageMode->name == layoutName)
                return int(i);
        }
        return -1;
    }
};

} // namespace

TEST_F(MenuModeScreenshots, PagesPopUpAndPicker)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    const int grid = indexOfLayout(QStringLiteral("六图"));
    const int list = indexOfLayout(QStringLiteral("左一右二"));
    ASSERT_GE(grid, 0);
    ASSERT_GE(list, 0);
    // Two dishes in the cart: their tiles show "修改" and the quantity, the
    // header the number of lines.
    for (const char *code : {"1022", "1024"}) {
        FoodItemPtr chosen;
        for (const MMPagePtr &page : MenuData::sharedInstance().mmPageManage->pageList) {
            for (const FoodItemPtr &dish : page->foodItemList) {
                if (dish->code == QLatin1String(code))
                    chosen = dish;
            }
        }
        ASSERT_TRUE(chosen);
        MenuData::sharedInstance().mmShopCartManage->updateShopCart(chosen, 2, MMShopCartOperaction::Alert);
    }
    menu->foodAddClick(nullptr);
    showPage(menu, grid);
    save(QStringLiteral("menu-page-grid.png"));
    showPage(menu, list);
    save(QStringLiteral("menu-page-split.png"));

    // The pop-up over a dish with two sizes and a member price.
    showPage(menu, 0);
    const MMPagePtr first = MenuData::sharedInstance().mmPageManage->pageList.front();
    FoodItemPtr twoSizes;
    for (const MMPagePtr &page : MenuData::sharedInstance().mmPageManage->pageList) {
        for (const FoodItemPtr &dish : page->foodItemList) {
            if (!twoSizes && dish->foodSpec.size() >= 2 && !dish->isPackage && !dish->isSelOff)
                twoSizes = dish;
        }
    }
    ASSERT_TRUE(twoSizes);
    auto line = MenuData::sharedInstance().mmShopCartManage->updateShopCart(twoSizes, 2, MMShopCartOperaction::Alert);
    menu->showCustomViewCtl(line, menu, true);
    save(QStringLiteral("menu-custom.png"));
    menu->customView()->removeFromSuperview();

    menu->onBtnDirectoryClick();
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMFloatingViewCtl *>(top()) != nullptr; }));
    save(QStringLiteral("menu-picker.png"));
}
