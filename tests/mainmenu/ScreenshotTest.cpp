// Pictures of the kind-list menu with the sample restaurant, grabbed from
// the real screens into <build>/screenshots (docs/kind-list-menu.png with
// APP_MENU_UPDATE_DOCS=1).
#include "MainMenuTestEnv.h"

#include "cart/ShopCartOper.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "foundation/Constance.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"

#include <QImage>
#include <QPushButton>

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
    // Its lists follow a finger.
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window());
    EXPECT_TRUE(dragged.contains(QStringLiteral("MainMenuKindTableView \"kindTabView\""))) << dragged.join(u',').toStdString();
    EXPECT_TRUE(dragged.contains(QStringLiteral("MainMenuCollView \"foodCollView\""))) << dragged.join(u',').toStdString();
}

TEST_F(MainMenuTest, TheSendOrderScreenOverTheDimmedMenuIsReadable)
{
    registerSendOrderScreens(); // the real screen, as the application has it
    cart().seatInfoSelected = MenuData::sharedInstance().seatInfoOper->findSeatInfoWith(QStringLiteral("A01"));
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    MenuFoodInfoViewCtl *detail = detailReadyToSend(menu, "1013");
    ASSERT_NE(detail, nullptr);
    tap(detail->btnSendPaper);
    ASSERT_TRUE(waitFor([] { return topIs("SenderPaperViewCtl"); }));
    auto *screen = topAs<SenderPaperViewCtl>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([screen] { return screen->isOnScreen() && !screen->hud; })) << "its bill has been read";
    platform::Alerts::dismissAll();
    spin(50);
    EXPECT_TRUE(menu->isOnScreen()) << "the dimmed menu stays behind it";

    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    EXPECT_TRUE(shot.save(testsupport::screenshotDir() + QStringLiteral("/send-order-over-menu.png")));
    testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger
    // The screen's own background where the menu's kind table lies beneath:
    // nothing of the menu shows through the bill.
    EXPECT_EQ(shot.pixelColor(5, 120), QColor(0xfa, 0xf7, 0xf2));
    EXPECT_EQ(shot.pixelColor(1018, 400), QColor(0xfa, 0xf7, 0xf2));
}
