// A picture of the kind-list menu with the sample restaurant, grabbed from
// the real screen into <build>/screenshots (docs/ with APP_MENU_UPDATE_DOCS=1).
#include "MainMenuTestEnv.h"

#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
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
    spin(50);
    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    EXPECT_TRUE(shot.save(testsupport::screenshotDir() + QStringLiteral("/kind-list-menu.png")));
}
