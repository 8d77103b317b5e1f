// The kind-list menu screen with the sample restaurant and the POS
// simulator: the sold-out refresh on each appearance, the member title, the
// cart bar, and the send and back roads out of the menu.
#include "MainMenuTestEnv.h"

#include "SimOperations.h"
#include "cart/SendOrderLink.h"
#include "cart/ShopCartOper.h"
#include "cart/VipScreensLink.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/BlackBackView.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuLoginTitle.h"
#include "mainmenu/MainMenuTileCell.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "mainmenu/T12MainMenuKindDelg.h"
#include "mainmenu/T12MainMenuKindCell.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "platform/Alert.h"
#include "support/CatalogueFixture.h"
#include "support/MainMenuTiles.h"
#include "support/ScrollChecks.h"
#include "support/StubLogin.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace mainmenutest;
using testsupport::StubLogin;

namespace {

StubLogin *topLogin() { return qobject_cast<StubLogin *>(platform::ScreenHost::topScreen()); }

// With the member login on top: member 8801 logs in for the cart's table,
// the login calls back and closes itself; the member centre follows once it
// has closed. True when the centre is then on top.
bool memberLogsInForTheCartsTable(ShopCartOper &cart)
{
    const auto topIs = [](const char *tag) {
        platform::Screen *top = platform::ScreenHost::topScreen();
        return top && top->objectName() == QLatin1String(tag);
    };
    if (!testsupport::waitUntil([&] { return topIs("VipLoginViewController"); }))
        return false;
    platform::Screen *login = platform::ScreenHost::topScreen();
    const auto member = UserInfoModel::shareInstance();
    member->card_no = QStringLiteral("8801");
    member->phone = QStringLiteral("13800000000");
    member->seatInfo = cart.seatInfoSelected;
    qobject_cast<VipLoginOpening *>(login)->callBackBlock();
    login->dismiss(false);
    return testsupport::waitUntil([&] { return topIs("VipContentViewController"); });
}

} // namespace

TEST_F(MainMenuTest, EachAppearanceSendsOneSoldOutRefreshAndShowsItsMarks)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(requestCount("PXZT"), 1);
    // The simulator reports 1014 sold out and 1015 limited to 3.
    MainMenuFoodCollCell *soldOut = tileOf(menu, "1014");
    ASSERT_NE(soldOut, nullptr);
    EXPECT_FALSE(soldOut->foodSelloutLimitLabel->isHidden());
    EXPECT_EQ(soldOut->foodSelloutLimitLabel->text(), "售完");
    EXPECT_EQ(tileOf(menu, "1015")->foodSelloutLimitLabel->text(), "剩3");

    // A screen over the whole menu, then closed: the menu appears again.
    addLine(dish("1013"), 1);
    ASSERT_NE(tileOf(menu, "1013"), nullptr); // in view from here on
    tap(menu->btnSendPaper);
    ASSERT_TRUE(waitFor([] { return topIs("SenderPaperViewCtl"); }));
    EXPECT_EQ(requestCount("PXZT"), 1) << "leaving the screen sends nothing";
    answerSoldOut({{"1013", "0", ""}});
    // Its answer comes once the menu is back on display with its tiles filled.
    sim().setHandler(QStringLiteral("PXZT"), [this](const possim::SimRequest &request) {
        return possim::SimReply::delayed(
            300, possim::defaultOperations().value(request.operation())(request, sim().restaurant()));
    });
    top()->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return requestCount("PXZT") == 2; }));
    ASSERT_TRUE(waitFor([] { return dish("1013")->isSelOff; }));
    EXPECT_FALSE(dish("1014")->isSelOff) << "every refresh sets the marks afresh";
    // The reply comes after the appearance has filled the tiles: the tile in
    // view is drawn again with it, without being scrolled to.
    ASSERT_TRUE(waitFor([&] {
        MainMenuFoodCollCell *shown = testsupport::menuTileShown(menu, "1013");
        return shown && !shown->foodSelloutLimitLabel->isHidden() && shown->foodSelloutLimitLabel->text() == "售完";
    }));
    sim().removeHandler(QStringLiteral("PXZT"));

    // The pop-up cart closing runs the appearance too.
    menu->onBtnShopCartNumClick();
    ASSERT_TRUE(waitFor([] { return qobject_cast<ShopCartViewCtl *>(platform::ScreenHost::topScreen()); }));
    auto *popup = qobject_cast<ShopCartViewCtl *>(top());
    tap(popup->btnSpace);
    ASSERT_TRUE(waitFor([&] { return requestCount("PXZT") == 3; }));
    ASSERT_TRUE(waitFor([menu] { return platform::ScreenHost::topScreen() == menu; }));
    spin(100);
    EXPECT_EQ(requestCount("PXZT"), 3) << "one refresh per appearance";
}

TEST_F(MainMenuTest, MemberTitleFollowsTheMemberOfThisTable)
{
    const auto member = UserInfoModel::shareInstance();
    const SeatInfoPtr table = cart().seatInfoSelected;
    auto sameCodeOtherRecord = std::make_shared<SeatInfo>(*table);

    struct Case
    {
        const char *name;
        QString cardNo, phone;
        SeatInfoPtr seat;
        bool fromPageMode;
        QString title;
        int margin;
        bool turned;
    };
    const Case cases[] = {
        {"no member", "", "", nullptr, false, MainMenuViewCtl::LOGIN_TITLE, 10, false},
        {"another table record of the same code", "8801", "13800000000", sameCodeOtherRecord, false,
         MainMenuViewCtl::LOGIN_TITLE, 10, false},
        {"logged in from the page-mode menu", "8801", "13800000000", table, true, MainMenuViewCtl::LOGIN_TITLE, 10,
         false},
        {"this table, no phone", "8801", "", table, false, "8801", 35, true},
        {"this table with a phone (margin kept at load)", "8801", "13800000000", table, false, "13800000000", 10,
         true},
    };
    for (const Case &c : cases) {
        member->clearUserInfo();
        member->card_no = c.cardNo;
        member->phone = c.phone;
        member->seatInfo = c.seat;
        member->isLoginFromMenuModel = c.fromPageMode;
        MainMenuViewCtl *menu = openMenu();
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(menu->loginTitle->text(), c.title) << c.name;
        EXPECT_EQ(menu->topMargin, c.margin) << c.name;
        EXPECT_EQ(menu->loginTitle->rotation() != 0, c.turned) << c.name;
        if (c.fromPageMode)
            EXPECT_TRUE(member->card_no.isEmpty()) << "logged out";

        // The title opens the member login unless the member is logged in here.
        tap(menu->loginTitle);
        ASSERT_TRUE(waitFor([] { return top() && top()->objectName().startsWith("Vip"); })) << c.name;
        EXPECT_EQ(top()->objectName(), c.turned ? "VipContentViewController" : "VipLoginViewController") << c.name;
        if (!c.turned)
            EXPECT_FALSE(topAs<VipLoginOpening>()->isLoginFromMenuModel);
    }
}

TEST_F(MainMenuTest, MemberScreensCallBackIntoTheTitle)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto member = UserInfoModel::shareInstance();

    // A login: the member is bound to the cart's table, the login calls back
    // and closes; the member centre follows once the login has closed.
    menu->loginClick();
    ASSERT_TRUE(memberLogsInForTheCartsTable(cart()));

    // The member centre closes: the phone, turned, 55 points down.
    platform::Screen *centre = top();
    topAs<VipContentOpening>()->callBackBlock();
    centre->dismiss(false);
    EXPECT_EQ(menu->loginTitle->text(), "13800000000");
    EXPECT_EQ(menu->topMargin, 55);
    EXPECT_NE(menu->loginTitle->rotation(), 0);

    // Logged out in the member centre: the vertical title again.
    menu->jumpToVipInfoVc();
    ASSERT_TRUE(waitFor([] { return topIs("VipContentViewController"); }));
    member->clearUserInfo();
    topAs<VipContentOpening>()->callBackBlock();
    EXPECT_EQ(menu->loginTitle->text(), MainMenuViewCtl::LOGIN_TITLE);
    EXPECT_EQ(menu->loginTitle->rotation(), 0);
    EXPECT_EQ(menu->topMargin, 10);

    // The login's close button.
    top()->dismiss(false);
    menu->loginClick();
    ASSERT_TRUE(waitFor([] { return topIs("VipLoginViewController"); }));
    member->isLoginFromMenuModel = true;
    member->card_no = QStringLiteral("1");
    topAs<VipLoginOpening>()->closeViewBlock();
    EXPECT_TRUE(member->card_no.isEmpty()) << "the title's refresh logs a page-mode member out";
}

// A member who logs in for the cart's table has the lines charged at member
// prices, and a logout at the ordinary ones: the cart bar follows as soon as
// the member centre closes, without the cart being opened.
TEST_F(MainMenuTest, TheCartBarFollowsAMemberLoginAndLogout)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto member = UserInfoModel::shareInstance();
    addLine(dish("1013"), 1); // 东坡肉 68, member 62
    addLine(dish("1061"), 2); // 扬州炒饭 22, member 20
    menu->viewWillAppear(false);
    ASSERT_EQ(menu->btnShopCartMoney->text(), "共￥112");

    const auto barMatchesTheCart = [menu] {
        return menu->btnShopCartMoney->text() == QStringLiteral("共￥") + MenuTools::showMoneyStr(cart().getShopCartTotal());
    };

    // The title opens the login; the member logs in for this table and the
    // member centre follows; it closes.
    tap(menu->loginTitle);
    ASSERT_TRUE(memberLogsInForTheCartsTable(cart()));
    platform::Screen *centre = top();
    topAs<VipContentOpening>()->callBackBlock();
    centre->dismiss(false);
    ASSERT_TRUE(waitFor([] { return top() && !top()->objectName().startsWith("Vip"); }));
    EXPECT_EQ(menu->loginTitle->text(), "13800000000");
    EXPECT_EQ(menu->btnShopCartMoney->text(), "共￥102");
    EXPECT_TRUE(barMatchesTheCart());
    EXPECT_EQ(menu->txtShopCartNum->text(), "2");

    // The title now opens the member centre, where the member logs out.
    tap(menu->loginTitle);
    ASSERT_TRUE(waitFor([] { return topIs("VipContentViewController"); }));
    centre = top();
    member->clearUserInfo();
    topAs<VipContentOpening>()->callBackBlock();
    centre->dismiss(false);
    EXPECT_EQ(menu->loginTitle->text(), MainMenuViewCtl::LOGIN_TITLE);
    EXPECT_EQ(menu->btnShopCartMoney->text(), "共￥112");
    EXPECT_TRUE(barMatchesTheCart());

    // The login closed without a login refreshes the title, and the bar
    // with it: it shows the cart as it now stands.
    addLine(dish("1061"), 1);
    tap(menu->loginTitle);
    ASSERT_TRUE(waitFor([] { return topIs("VipLoginViewController"); }));
    platform::Screen *login = top();
    topAs<VipLoginOpening>()->closeViewBlock();
    login->dismiss(false);
    EXPECT_EQ(menu->btnShopCartMoney->text(), "共￥134");
    EXPECT_TRUE(barMatchesTheCart());
}

TEST_F(MainMenuTest, CartBarCountsLinesAndTotals)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->btnShopCartMoney->text(), "购物车是空的");
    EXPECT_TRUE(menu->txtShopCartNum->isHidden());
    EXPECT_EQ(menu->txtShopCartNum->text(), "0");

    addLine(dish("1013"), 3); // one line of three: 3 x 68
    menu->viewWillAppear(false);
    EXPECT_EQ(menu->btnShopCartMoney->text(), "共￥204");
    EXPECT_FALSE(menu->txtShopCartNum->isHidden());
    EXPECT_EQ(menu->txtShopCartNum->text(), "1");

    // A change from a main-grid tile posts "updateCount": bar and badges follow.
    Constance::setQUICK_PLUS(true);
    menu->reloadDataview();
    MainMenuFoodCollCell *tile = tileOf(menu, "1041");
    ASSERT_NE(tile, nullptr);
    tap(tile->foodItemAdd);
    EXPECT_EQ(updateCounts(), 1);
    EXPECT_EQ(menu->txtShopCartNum->text(), "2");
    EXPECT_EQ(menu->btnShopCartMoney->text(),
              QStringLiteral("共￥") + MenuTools::showMoneyStr(cart().getShopCartTotal()));

    for (QPushButton *button : {menu->btnShopCartMoney, menu->btnShopCartInfo, menu->btnSendPaper}) {
        cart().clear();
        platform::Alerts::clearHistory();
        platform::Alerts::setRecordHistory(true);
        tap(button);
        ASSERT_EQ(platform::Alerts::history().size(), 1) << qPrintable(button->objectName());
        EXPECT_EQ(platform::Alerts::history().front().message, "当前购物车是空的");
        EXPECT_EQ(platform::Alerts::history().front().title, "通知");
        platform::Alerts::dismissAll();
        EXPECT_EQ(top(), menu) << "nothing opens";
    }
}

TEST_F(MainMenuTest, SendFromTheWaiterMainScreen)
{
    for (const bool login : {false, true}) {
        MainMenuViewCtl *menu = openMenu(true);
        ASSERT_NE(menu, nullptr);
        addLine(dish("1013"), 1);
        cart().waiter_mode = login ? QStringLiteral("0") : QStringLiteral("1");
        tap(menu->btnSendPaper);
        if (login) {
            ASSERT_TRUE(waitFor([] { return topLogin() != nullptr; }));
            EXPECT_EQ(topLogin()->shown, (QList<bool>{true, false})) << "its first message";
            QElapsedTimer clock;
            clock.start();
            topLogin()->accept();
            ASSERT_TRUE(waitFor([] { return topIs("SenderPaperViewCtl"); }));
            EXPECT_GE(clock.elapsed(), 390) << "0.4 s after the login";
        } else {
            EXPECT_TRUE(topIs("SenderPaperViewCtl")) << "at once, without a login";
        }
        ASSERT_TRUE(topIs("SenderPaperViewCtl"));
        EXPECT_TRUE(topAs<SenderPaperOpening>()->isFromMain);
        EXPECT_FALSE(topAs<SenderPaperOpening>()->selectAndBack);
        EXPECT_EQ(top()->presentingScreen(), menu);
        EXPECT_FALSE(cart().isFromSenderPaper);
    }
}

TEST_F(MainMenuTest, SendFromTheSendOrderScreenGoesBackToIt)
{
    MainMenuViewCtl *menu = openMenu(false);
    ASSERT_NE(menu, nullptr);
    addLine(dish("1013"), 1);
    cart().waiter_mode = QStringLiteral("0"); // no login on this way
    const QPointer<MainMenuViewCtl> guard(menu);
    tap(menu->btnSendPaper);
    EXPECT_TRUE(cart().isFromSenderPaper);
    ASSERT_TRUE(waitFor([this] { return top() == sendOrderBelow(); }));
    EXPECT_TRUE(waitFor([guard] { return !guard; }));
    EXPECT_EQ(cart().getTotalRowNum(), 1) << "the cart keeps its lines";
}

TEST_F(MainMenuTest, PopUpCartSendLeadsOnToTheSendOrderScreen)
{
    MainMenuViewCtl *menu = openMenu(true);
    ASSERT_NE(menu, nullptr);
    addLine(dish("1013"), 1);
    menu->onBtnShopCartNumClick();
    EXPECT_TRUE(menu->atestView) << "dimmed while the pop-up comes in";
    ASSERT_TRUE(waitFor([] { return qobject_cast<ShopCartViewCtl *>(platform::ScreenHost::topScreen()); }));
    ASSERT_TRUE(waitFor([menu] { return !menu->atestView; }));
    tap(qobject_cast<ShopCartViewCtl *>(top())->btnSendPaper);
    ASSERT_TRUE(waitFor([] { return topIs("SenderPaperViewCtl"); }));
    EXPECT_EQ(top()->presentingScreen(), menu);
    EXPECT_FALSE(topAs<SenderPaperOpening>()->selectAndBack);
    EXPECT_FALSE(topAs<SenderPaperOpening>()->isFromMain) << "not set on this way";

    // The callback itself, from a menu over the send-order screen, closes only
    // the pop-up (the pop-up's own send does not call it on that road: see
    // PopUpCartSendOverTheSendOrderScreenGoesBackToIt).
    MainMenuViewCtl *second = openMenu(false);
    ASSERT_NE(second, nullptr);
    second->onBtnShopCartNumClick();
    ASSERT_TRUE(waitFor([] { return qobject_cast<ShopCartViewCtl *>(platform::ScreenHost::topScreen()); }));
    second->shopCartSendCallBack();
    ASSERT_TRUE(waitFor([second] { return platform::ScreenHost::topScreen() == second; }));
    spin(50);
    EXPECT_EQ(top(), second) << "the menu stays";
}

TEST_F(MainMenuTest, PopUpCartSendOverTheSendOrderScreenGoesBackToIt)
{
    // From a menu that the send-order screen opened, the pop-up cart hands
    // its send to the cart's own sending: after a login where the cart asks
    // for one, the pop-up and the menu close and the waiter is back on the
    // send-order screen with the lines to send.
    for (const bool login : {false, true}) {
        MainMenuViewCtl *menu = openMenu(false);
        ASSERT_NE(menu, nullptr);
        addLine(dish("1013"), 1);
        cart().waiter_mode = login ? QStringLiteral("0") : QStringLiteral("1");
        menu->onBtnShopCartNumClick();
        ASSERT_TRUE(waitFor([] { return qobject_cast<ShopCartViewCtl *>(platform::ScreenHost::topScreen()); }));
        const QPointer<MainMenuViewCtl> guard(menu);
        tap(qobject_cast<ShopCartViewCtl *>(top())->btnSendPaper);
        if (login) {
            ASSERT_TRUE(waitFor([] { return topLogin() != nullptr; })) << "login " << login;
            EXPECT_EQ(topLogin()->shown, (QList<bool>{true, false})) << "its first message";
            EXPECT_TRUE(guard) << "nothing closes before the login";
            topLogin()->accept();
        }
        ASSERT_TRUE(waitFor([guard] { return !guard; })) << "login " << login;
        ASSERT_TRUE(waitFor([this] { return top() == sendOrderBelow(); })) << "login " << login;
        EXPECT_EQ(cart().getTotalRowNum(), 1) << "the cart keeps its lines";
        cart().clear();
    }
}

TEST_F(MainMenuTest, BackEmptiesTheCartAndCloses)
{
    struct Case
    {
        bool fromMain;
        bool login;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        const QString name = QStringLiteral("fromMain %1 login %2").arg(c.fromMain).arg(c.login);
        MainMenuViewCtl *menu = openMenu(c.fromMain);
        ASSERT_NE(menu, nullptr);
        int backCalls = 0;
        menu->mainMenuViewCtlBackClickMessage = [&backCalls] { ++backCalls; };
        addLine(dish("1013"), 2);
        cart().waiter_mode = c.login ? QStringLiteral("0") : QStringLiteral("1");
        const QPointer<MainMenuViewCtl> guard(menu);
        tap(menu->btnBack);
        if (c.login) {
            ASSERT_TRUE(waitFor([] { return topLogin() != nullptr; })) << qPrintable(name);
            EXPECT_EQ(topLogin()->shown, (QList<bool>{false, false})) << "no message";
            // Cancelled: everything stays.
            top()->dismiss(false);
            ASSERT_TRUE(waitFor([menu] { return platform::ScreenHost::topScreen() == menu; }));
            EXPECT_EQ(cart().getTotalRowNum(), 1) << qPrintable(name);
            EXPECT_EQ(backCalls, 0);
            tap(menu->btnBack);
            ASSERT_TRUE(waitFor([] { return topLogin() != nullptr; }));
            topLogin()->accept();
        }
        ASSERT_TRUE(waitFor([guard] { return !guard; })) << qPrintable(name);
        EXPECT_EQ(cart().getTotalRowNum(), 0) << qPrintable(name);
        EXPECT_EQ(backCalls, 1) << qPrintable(name);
        // From the send-order screen both close: the opener is on display.
        ASSERT_TRUE(waitFor([this] { return top() == root(); })) << qPrintable(name);
    }
}

TEST_F(MainMenuTest, BlackBackViewDimsTheMenu)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->createBlackBackView();
    ASSERT_TRUE(menu->atestView);
    EXPECT_EQ(menu->atestView->geometry(), menu->rect());
    EXPECT_EQ(menu->atestView->palette().color(QPalette::Window), QColor(0, 0, 0, 128));
    const QPointer<QWidget> first = menu->atestView;
    menu->destroyBlackBackView(true);
    ASSERT_TRUE(waitFor([first] { return !first; }, 3000)) << "faded out and removed";
    menu->createBlackBackView();
    const QPointer<QWidget> second = menu->atestView;
    menu->destroyBlackBackView(false);
    EXPECT_FALSE(second);

    // Either cart button: once the pop-up cart stands, its own backdrop
    // takes over from the menu's dimming (never both over the menu).
    addLine(dish("1013"), 1);
    for (QPushButton *button : {menu->btnShopCartInfo, menu->btnShopCartMoney}) {
        ASSERT_NE(button, nullptr);
        tap(button);
        ASSERT_TRUE(waitFor([] { return topAs<ShopCartViewCtl>() && top()->isOnScreen(); }))
            << qPrintable(button->objectName());
        EXPECT_TRUE(waitFor([menu] { return !menu->atestView; })) << qPrintable(button->objectName());
        tap(topAs<ShopCartViewCtl>()->btnSpace);
        ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    }
}

TEST_F(MainMenuTest, KindBadgesCountLinesOfTheVeryDishAndFollowTheGrid)
{
    // "1066" 葱油饼 is filed under 主食点心 (105) and, as another dish record
    // with the same code, under 外卖小食 (109).
    auto dishIn = [](const char *kindCode) {
        for (const FoodItemPtr &d : kind(kindCode)->foodItemArr) {
            if (d->code == QStringLiteral("1066"))
                return d;
        }
        return FoodItemPtr();
    };
    const FoodItemPtr inStaples = dishIn("105");
    const FoodItemPtr inTakeaway = dishIn("109");
    ASSERT_TRUE(inStaples && inTakeaway);
    ASSERT_NE(inStaples, inTakeaway);
    addLine(inStaples, 1);
    addLine(inStaples, 5); // a second line of the same dish
    addLine(dish("1013"), 5);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    auto badge = [menu](int first, int row) {
        auto *cell = qobject_cast<T12MainMenuKindCell *>(menu->kindTabView->cellForRow({first, row}));
        return cell && !cell->txtShopCartNum->isHidden() ? cell->txtShopCartNum->text() : QString();
    };
    // 中餐 is the second first kind: 101 102 103 104 105 106 109.
    EXPECT_EQ(badge(1, 4), "2") << "two lines of the very dish";
    EXPECT_EQ(badge(1, 6), "") << "another record of the same code counts nothing";
    EXPECT_EQ(badge(1, 0), "1") << "one line of five counts once";
    EXPECT_EQ(badge(0, 0), "");

    // The grid reaching 外卖小食 moves the chosen row there.
    const int section = menu->mainMenuFoodCollDataSource->sections().sectionOf(1, 6);
    ASSERT_EQ(section, 8) << "the last shown kind has its section";
    menu->foodCollView->scrollToItemAtTop({section, 0});
    EXPECT_EQ(menu->mainMenuKindDelg->selIndexPath, (MainMenuIndexPath{1, 6}));
    auto *chosen = qobject_cast<T12MainMenuKindCell *>(menu->kindTabView->cellForRow({1, 6}));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->itemName->palette().color(QPalette::WindowText), QColor(201, 164, 92));
}

namespace {

// A tile in view whose add button lies in the lower half of the grid's view,
// so that a drag up by a third of the view keeps it in view.
MainMenuTileCell *tileInLowerHalf(MainMenuCollView *grid)
{
    const int height = grid->viewport()->height();
    for (const auto &[path, widget] : grid->visibleCells()) {
        auto *tile = qobject_cast<MainMenuTileCell *>(widget);
        if (!tile || !tile->foodItemAdd || !tile->foodItemAdd->isVisible())
            continue;
        const QPoint middle = tile->foodItemAdd->mapTo(grid->viewport(), tile->foodItemAdd->rect().center());
        if (middle.y() > height / 2 && middle.y() < height - 10)
            return tile;
    }
    return nullptr;
}

} // namespace

// Under a finger, through the window: the dish grid and the search results
// scroll with a drag that starts on a tile's "+", which then adds nothing; a
// tap in place adds at once. The kind list scrolls under a drag that starts
// on a row, which chooses no kind; a tap in place chooses it.
TEST_F(MainMenuTest, TheGridTheResultsAndTheKindListScrollUnderAFinger)
{
    Constance::setQUICK_PLUS(true); // the tiles' "+"
    // A group of ten kinds more, so that the kind list holds more than it
    // shows.
    using testsupport::CatalogueFixture;
    FirstKindPtr extra = CatalogueFixture::firstKind(QStringLiteral("9"), QStringLiteral("加菜"));
    for (int k = 0; k < 10; ++k) {
        const QString code = QStringLiteral("9%1").arg(k);
        SecondKindPtr added = CatalogueFixture::secondKind(code, QStringLiteral("加类%1").arg(k), QStringLiteral("9"),
                                                           QStringLiteral("1"));
        added->foodItemArr.push_back(CatalogueFixture::dish(
            code + QStringLiteral("1"), QStringLiteral("加菜%1").arg(k), code,
            {CatalogueFixture::spec(QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("份"))}));
        extra->secKindArr.push_back(added);
    }
    MenuData::sharedInstance().foodInfoOper->firstKindArr.push_back(extra);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto lines = [] { return cart().shopCartAllArr.size(); };

    struct Grid
    {
        const char *name;
        MainMenuCollView *grid;
        std::function<void()> open;
    } grids[] = {
        {"dish grid", menu->foodCollView, [] {}},
        {"search results", menu->collOfSearch,
         [menu] {
             tap(menu->btnSearch); // it opens on every dish
             flush();
         }},
    };
    for (const Grid &g : grids) {
        g.open();
        ASSERT_TRUE(g.grid->isVisible()) << g.name;
        if (g.grid->verticalScrollBar()->maximum() < g.grid->viewport()->height() / 3) {
            ADD_FAILURE() << g.name << " holds too little to scroll";
            continue;
        }
        MainMenuTileCell *tile = tileInLowerHalf(g.grid);
        ASSERT_NE(tile, nullptr) << g.name;
        const auto before = lines();
        EXPECT_TRUE(testsupport::dragsAndTaps(g.grid, tile->foodItemAdd,
                                              QPoint(0, -g.grid->viewport()->height() / 3),
                                              [&] { return lines() != before; }))
            << g.name;
        EXPECT_EQ(lines(), before + 1) << g.name;
    }
    tap(menu->btnSearch); // the search closes

    MainMenuKindTableView *kinds = menu->kindTabView;
    ASSERT_GT(kinds->verticalScrollBar()->maximum(), kinds->viewport()->height() / 3);
    // A row in the lower half of the list's view.
    QWidget *row = nullptr;
    for (int section = 0; section < kinds->numberOfSections() && !row; ++section) {
        for (int r = 0; r < kinds->numberOfRows(section) && !row; ++r) {
            QWidget *cell = kinds->cellForRow({section, r});
            if (!cell || !cell->isVisible())
                continue;
            const int middle = cell->mapTo(kinds->viewport(), cell->rect().center()).y();
            if (middle > kinds->viewport()->height() / 2 && middle < kinds->viewport()->height() - 20)
                row = cell;
        }
    }
    ASSERT_NE(row, nullptr);
    const MainMenuIndexPath chosen = menu->mainMenuKindDelg->selIndexPath;
    EXPECT_TRUE(testsupport::dragsAndTaps(kinds, row, QPoint(0, -kinds->viewport()->height() / 3),
                                          [&] { return !(menu->mainMenuKindDelg->selIndexPath == chosen); }))
        << "the kind list";
}
