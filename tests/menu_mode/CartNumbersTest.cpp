// The guest's cart with 99 of the dearest dishes (青禾烤鸭 and 干红葡萄酒 at
// 168, the set meal 家庭套餐 at 298): every quantity, line total and the
// totals bar show their numbers whole, collapsed rows and expanded ones.
#include "CartScreenEnv.h"

#include "menu_mode/MMShopCartTableView.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "support/LabelSweep.h"
#include "support/ScreenshotDir.h"

#include <QPixmap>

using namespace mmcarttest;
using testsupport::expectNumbersWhole;

TEST_F(CartScreenTest, NinetyNineOfTheDearestDishesShowEveryNumberWhole)
{
    for (const char *code : {"1011", "2024", "1073"}) {
        MMShopCartInfoPtr line = add(QLatin1String(code));
        ASSERT_TRUE(line) << code;
        line->num = 99;
    }
    MMShopCartViewCtl *screen = openCart();
    ASSERT_TRUE(screen);
    testsupport::flush();
    // Quantities and totals of the three lines, the count and the total.
    EXPECT_GE(expectNumbersWhole(screen, "collapsed"), 3 * 2 + 2);

    MMShopCartTableView *table = screen->tableView;
    ASSERT_EQ(table->numberOfSections(), 3);
    for (int section = 0; section < table->numberOfSections(); ++section) {
        tap(table->cellForRow({section, 0}));
        testsupport::flush();
        EXPECT_GE(expectNumbersWhole(screen, "expanded line of section " + std::to_string(section)), 3 * 2 + 2);
    }
    EXPECT_TRUE(screen->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-cart-99.png")));
}
