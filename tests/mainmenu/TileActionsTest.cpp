// The main grid's tile buttons with the sample restaurant: details or the
// sold-out notice, one more under the per-table limit, one less, and the
// hand-over to the send-order screen after a detail screen's send.
#include "MainMenuTestEnv.h"

#include "cart/SendOrderLink.h"
#include "cart/ShopCartOper.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "foundation/Constance.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/MenuData.h"
#include "package/MenuFoodInfoPakViewCtl.h"
#include "platform/Alert.h"

#include <QElapsedTimer>
#include <QPushButton>

using namespace mainmenutest;

namespace {

const QString kLimitNotice = QStringLiteral(
    "亲爱的贵客您好：\n您当前所点品项，超过台位人数最大限量，多于数量将按照品项单价进行加价，如需点选，请呼叫服务员，给您带来的不便敬请谅解。");

// The quantity of the dish in the lines of the cart made here (local), or
// in the lines of the table's bill.
float localQuantity(const QString &code, bool bill = false)
{
    float sum = 0;
    for (const ShopCartInfoPtr &line : MenuData::sharedInstance().shopCartOper->shopCartAllArr) {
        if (line->foodItem->code == code && (line->submitFlag == QLatin1String("2")) == bill)
            sum += line->num;
    }
    return sum;
}

} // namespace

TEST_F(MainMenuTest, AddStopsAtThePerTableLimit)
{
    Constance::setQUICK_PLUS(true);
    platform::Alerts::setRecordHistory(true);
    // Adults may have 2 each, children 1: 3 adults and 2 children make 8.
    cart().orderMode = QStringLiteral("2");
    cart().manNumberArray = {{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("2"), QStringLiteral("2")}};
    // Five already on the table's bill, two not yet sent.
    ShopCartInfoPtr bill = cart().shopCartInfoOf(dish("1025"));
    bill->num = 5;
    bill->submitFlag = QStringLiteral("2");
    bill->sendFlag = QStringLiteral("2");
    cart().insert(bill);
    addLine(dish("1025"), 2);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    tap(tileOf(menu, "1025")->foodItemAdd); // 7 ordered: the eighth goes in
    EXPECT_EQ(localQuantity("1025"), 3);
    EXPECT_EQ(updateCounts(), 1);
    EXPECT_TRUE(platform::Alerts::history().isEmpty());

    tap(tileOf(menu, "1025")->foodItemAdd); // 8 of 8
    ASSERT_EQ(platform::Alerts::history().size(), 1);
    EXPECT_EQ(platform::Alerts::history().front().title, "通知");
    EXPECT_EQ(platform::Alerts::history().front().message, kLimitNotice);
    EXPECT_EQ(platform::Alerts::history().front().cancelButton + platform::Alerts::history().front().otherButtons.join(""),
              "好");
    EXPECT_EQ(localQuantity("1025"), 3);
    EXPECT_EQ(updateCounts(), 1) << "a refused add posts nothing";
    EXPECT_EQ(localQuantity("1025", true), 5) << "the bill's lines stay as they are";

    // At a table that is no buffet the same dish has no limit.
    platform::Alerts::dismissAll();
    cart().orderMode = QStringLiteral("1");
    tap(tileOf(menu, "1025")->foodItemAdd);
    EXPECT_EQ(localQuantity("1025"), 4);
    EXPECT_EQ(updateCounts(), 2);
}

TEST_F(MainMenuTest, AddAndTakeAwayChangeTheDishsFirstLine)
{
    Constance::setQUICK_PLUS(true);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(tileOf(menu, "1013")->foodItemAdd);
    ASSERT_EQ(cart().shopCartArr.size(), 1u) << "a new line";
    EXPECT_EQ(cart().shopCartArr.front()->num, 1);
    EXPECT_EQ(cart().shopCartArr.front()->selSpec, dish("1013")->foodSpec.front());
    tap(tileOf(menu, "1013")->foodItemAdd);
    ASSERT_EQ(cart().shopCartArr.size(), 1u);
    EXPECT_EQ(cart().shopCartArr.front()->num, 2);
    EXPECT_EQ(tileOf(menu, "1013")->foodItemNum->text(), "2") << "the tile follows at once";
    tap(tileOf(menu, "1013")->foodItemMul);
    ASSERT_EQ(cart().shopCartArr.size(), 1u);
    EXPECT_EQ(cart().shopCartArr.front()->num, 1);
    tap(tileOf(menu, "1013")->foodItemMul);
    EXPECT_TRUE(cart().shopCartArr.empty()) << "down to 0: the line leaves the cart";
    EXPECT_EQ(updateCounts(), 4);

    // One less of a dish without a line of its own changes nothing, and says so.
    menu->mainMenuFoodCollDataSource->onBtnCollectionViewCellImgClick(tileOf(menu, "1013")->foodItemMul,
                                                                      tileOf(menu, "1013")->indexFirstKind,
                                                                      tileOf(menu, "1013")->indexSecondKind,
                                                                      tileOf(menu, "1013")->indexItem);
    EXPECT_TRUE(cart().shopCartArr.empty());
    EXPECT_EQ(updateCounts(), 5);
    EXPECT_EQ(menu->txtShopCartNum->text(), "0");
}

TEST_F(MainMenuTest, DetailsOrTheSoldOutNotice)
{
    Constance::setQUICK_PLUS(true);
    platform::Alerts::setRecordHistory(true);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    // A sold-out dish: the notice, nothing opens.
    tap(tileOf(menu, "1014")->btnFoodInfo);
    ASSERT_EQ(platform::Alerts::history().size(), 1);
    EXPECT_EQ(platform::Alerts::history().front().title, "通知");
    EXPECT_EQ(platform::Alerts::history().front().message, " 剁椒鱼头 已沽清！");
    EXPECT_EQ(top(), menu);
    platform::Alerts::dismissAll();

    struct Case
    {
        const char *name;
        const char *code;
        bool add; // the add button, else the picture
        bool package;
    };
    const Case cases[] = {
        {"picture", "1013", false, false},
        {"add on two sizes", "1011", true, false},
        {"add on two requests", "1012", true, false},
        {"add on a set meal", "1071", true, true},
        {"picture of a set meal", "1072", false, true},
    };
    addLine(dish("1013"), 2);
    const ShopCartInfoPtr line = cart().shopCartArr.front();
    for (const Case &c : cases) {
        MainMenuFoodCollCell *tile = tileOf(menu, c.code);
        ASSERT_NE(tile, nullptr) << c.name;
        const int first = tile->indexFirstKind, second = tile->indexSecondKind, item = tile->indexItem;
        tap(c.add ? static_cast<QPushButton *>(tile->foodItemAdd) : tile->btnFoodInfo);
        ASSERT_NE(top(), menu) << c.name;
        EXPECT_EQ(top()->presentingScreen(), menu) << c.name;
        EXPECT_EQ(top()->property("foodInfo").value<FoodItemPtr>(), dish(c.code)) << c.name;
        EXPECT_EQ(top()->property("firstKindIndex").toInt(), first) << c.name;
        EXPECT_EQ(top()->property("secondKindIndex").toInt(), second) << c.name;
        EXPECT_EQ(top()->property("itemIndex").toInt(), item) << c.name;
        if (c.package) {
            EXPECT_NE(qobject_cast<MenuFoodInfoPakViewCtl *>(top()), nullptr) << c.name;
        } else {
            auto *detail = qobject_cast<MenuFoodInfoViewCtl *>(top());
            ASSERT_NE(detail, nullptr) << c.name;
            EXPECT_EQ(detail->nowOperactionShopCartInfo, c.code == QStringLiteral("1013") ? line : nullptr) << c.name;
            EXPECT_TRUE(detail->callBack) << c.name;
        }
        top()->dismiss(false);
        ASSERT_TRUE(waitFor([menu] { return platform::ScreenHost::topScreen() == menu; }));
    }
    EXPECT_EQ(cart().getTotalRowNum(), 1) << "nothing added on the way";
    EXPECT_EQ(line->num, 2);
    EXPECT_EQ(updateCounts(), 0);
}

TEST_F(MainMenuTest, DetailSendHandsOverToTheSendOrderScreen)
{
    for (const bool fromMain : {true, false}) {
        MainMenuViewCtl *menu = openMenu(fromMain);
        ASSERT_NE(menu, nullptr);
        MenuFoodInfoViewCtl *detail = detailReadyToSend(menu, "1013");
        ASSERT_NE(detail, nullptr);
        const QPointer<MainMenuViewCtl> guard(menu);
        QElapsedTimer clock;
        clock.start();
        tap(detail->btnSendPaper);
        if (fromMain) {
            ASSERT_TRUE(waitFor([] { return topIs("SenderPaperViewCtl"); }));
            EXPECT_GE(clock.elapsed(), 390) << "0.4 s after the detail's send";
            EXPECT_EQ(top()->presentingScreen(), menu);
            EXPECT_FALSE(topAs<SenderPaperOpening>()->selectAndBack);
            // Over the dimmed menu, which stays on display behind it.
            EXPECT_EQ(top()->presentationStyle(), platform::PresentationStyle::Custom);
            EXPECT_TRUE(menu->isOnScreen());
            EXPECT_EQ(top()->size(), platform::ScreenHost::window()->size());
            // The order went out and its lines left the cart: once the
            // send-order screen has closed, the menu's bar and tiles follow.
            const int refreshes = requestCount("PXZT");
            cart().clear();
            top()->dismiss(false);
            EXPECT_TRUE(waitFor([menu] { return menu->btnShopCartMoney->text() == "购物车是空的"; }));
            EXPECT_TRUE(menu->txtShopCartNum->isHidden());
            EXPECT_EQ(requestCount("PXZT"), refreshes) << "the menu never left the display";
        } else {
            // The menu closes back to the send-order screen that opened it.
            ASSERT_TRUE(waitFor([guard] { return !guard; }));
            EXPECT_GE(clock.elapsed(), 390);
            EXPECT_EQ(top(), sendOrderBelow());
        }
    }
}
