// A picture of the kind-list menu with the sample restaurant, grabbed from
// the real screen into <build>/screenshots (docs/kind-list-menu.png with
// APP_MENU_UPDATE_DOCS=1).
#include "MainMenuTestEnv.h"

#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "support/ScreenshotDir.h"

#include <QImage>

using namespace mainmenutest;

TEST_F(MainMenuTest, Screenshot)
{
    Constance::setQUICK_PLUS(true);
    addLine(dish("1011"), 1);
    addLine(dish("1013"), 2);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // 招牌菜, row 0 of 中餐: the dishes in the cart, sold out and limited.
    tap(menu->kindTabView->cellForRow({1, 0}));
    spin(400); // the kind table's slide
    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    EXPECT_TRUE(shot.save(testsupport::screenshotDir() + QStringLiteral("/kind-list-menu.png")));
}
