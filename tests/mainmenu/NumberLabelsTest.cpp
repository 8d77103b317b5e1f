// The kind-list menu with 99 of the dearest dishes in the waiter's cart
// (青禾烤鸭 and 干红葡萄酒 at 168, the set meal 家庭套餐 at 298): every tile,
// the pop-up cart and the dish detail show their prices, quantities and
// totals whole.
#include "MainMenuTestEnv.h"

#include "cart/ShopCartViewCtl.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "support/LabelSweep.h"
#include "support/MainMenuTiles.h"
#include "support/ScreenshotDir.h"

#include <QPixmap>
#include <QPushButton>

using namespace mainmenutest;
using testsupport::expectNumbersWhole;

namespace {

const char *const kDearest[] = {"1011", "2024", "1073"};

} // namespace

TEST_F(MainMenuTest, EveryTileThePopUpCartAndTheDetailShowNinetyNineOfTheDearestWhole)
{
    for (const char *code : kDearest)
        addLine(dish(QLatin1String(code)), 99);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    // Every dish's tile, scrolled to its place.
    int tiles = 0;
    const auto &sections = menu->mainMenuFoodCollDataSource->sections();
    for (int s = 0; s < sections.count(); ++s) {
        for (const FoodItemPtr &food : sections.section(s)->kind->foodItemArr) {
            MainMenuFoodCollCell *tile = tileOf(menu, food->code);
            ASSERT_NE(tile, nullptr) << food->code.toStdString();
            flush();
            const std::string where = "tile " + food->code.toStdString() + " " + food->name.toStdString();
            EXPECT_GE(expectNumbersWhole(tile, where), 1) << where;
            ++tiles;
        }
    }
    EXPECT_GE(tiles, 50);

    menu->onBtnShopCartNumClick();
    ASSERT_TRUE(waitFor([] { return qobject_cast<ShopCartViewCtl *>(platform::ScreenHost::topScreen()); }));
    auto *popup = qobject_cast<ShopCartViewCtl *>(top());
    ASSERT_TRUE(waitFor([popup] { return popup->isOnScreen(); }));
    flush();
    // Each line's quantity and total, and the number of lines.
    EXPECT_GE(expectNumbersWhole(popup, "pop-up cart"), 3 * 2 + 1);
    EXPECT_TRUE(popup->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/cart-99.png")));
    tap(popup->btnSpace);
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));

    for (const char *code : {"1011", "2024"}) {
        MainMenuFoodCollCell *tile = tileOf(menu, QLatin1String(code));
        ASSERT_NE(tile, nullptr) << code;
        tap(tile->btnFoodInfo);
        ASSERT_TRUE(waitFor([] { return qobject_cast<MenuFoodInfoViewCtl *>(platform::ScreenHost::topScreen()); }));
        auto *detail = qobject_cast<MenuFoodInfoViewCtl *>(top());
        ASSERT_TRUE(waitFor([detail] { return detail->isOnScreen(); }));
        flush();
        // The price, the sizes' prices, the quantity and the cart's count.
        EXPECT_GE(expectNumbersWhole(detail, std::string("dish detail ") + code), 3) << code;
        detail->onCloseBtnClick();
        ASSERT_TRUE(waitFor([menu] { return top() == menu; })) << code;
    }
}
