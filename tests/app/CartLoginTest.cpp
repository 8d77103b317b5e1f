// The pop-up cart's send through the real waiter login dialog, against the
// POS simulator.
#include "AppTestEnv.h"

#include "app/CoverViewCtl.h"
#include "app/WaiterLoginViewCtl.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/Constance.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "support/CatalogueFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace apptest;

namespace {

// Fixture for cart sending with menu mode off. The sample menu is loaded, a cover is made the root
// with the main menu over it, and the cart holds one line of two of the first dish. The simulator
// accepts every DL login.
class CartLogin : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Overrides the menu-mode value that AppTest::SetUp sets to true.
        Constance::setMENU_MODE(false);
        testsupport::CatalogueFixture::fillSampleMenu(MenuData::sharedInstance());
        cover = new CoverViewCtl;
        cover->makeRoot();
        // The menu is presented only once the cover is on screen and its hud is gone.
        ASSERT_TRUE(waitFor([this] { return !cover->hud && cover->isOnScreen(); }));
        menu = platform::ScreenRegistry::create(QStringLiteral("MainMenuViewCtl"));
        cover->present(menu, false);
        ASSERT_TRUE(waitFor([this] { return menu->isOnScreen(); }));

        ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
        // Relies on fillSampleMenu leaving at least one page with at least one dish.
        const FoodItemPtr dish = MenuData::sharedInstance().mmPageManage->pageList.front()->foodItemList.front();
        ShopCartInfoPtr line = cart.shopCartInfoOf(dish);
        line->num = 2;
        cart.insert(line);
        cart.waiter_mode = QStringLiteral("0");

        // The DL reply carries success flag "1", a user name and waiter_mode "0".
        sim().setHandler(QStringLiteral("DL"), [](const possim::SimRequest &r) {
            QJsonObject reply = envelopeFor(r, QStringLiteral("1"));
            reply.insert(QStringLiteral("user_name"), QStringLiteral("张三"));
            reply.insert(QStringLiteral("waiter_mode"), QStringLiteral("0"));
            return possim::SimReply::json(reply);
        });
    }

    // Taps send on a new pop-up over the menu and logs in as W01.
    QPointer<ShopCartViewCtl> sendWithLogin(std::function<void()> callBack)
    {
        // A QPointer is returned, so the tests can see the pop-up being deleted as a null pointer.
        QPointer<ShopCartViewCtl> popup = ShopCartViewCtl::presentFrom(menu, std::move(callBack));
        EXPECT_TRUE(waitFor([&] { return top() == popup; }));
        tap(popup->btnSendPaper);
        EXPECT_TRUE(waitFor([] { return topAs<WaiterLoginViewCtl>() != nullptr; }));
        WaiterLoginViewCtl *login = topAs<WaiterLoginViewCtl>();
        // If no login dialog came up, the expectation above has already failed. Returning here
        // lets the caller's wait fail instead of dereferencing null.
        if (!login)
            return popup;
        // Of the two message views, only the first should be visible when the dialog opens.
        EXPECT_FALSE(login->viewmessage->isHidden());
        EXPECT_FALSE(login->textViewmessage->isHidden()) << "the first message";
        EXPECT_TRUE(login->textViewmessage2->isHidden());
        login->editWaiterCode->setText(QStringLiteral("W01"));
        login->editWaiterPwd->setText(QStringLiteral("1234"));
        // This tap sends the login request to the simulator's DL handler.
        tap(login->btnLogin);
        return popup;
    }

    QPointer<CoverViewCtl> cover;
    QPointer<platform::Screen> menu;
};

} // namespace

TEST_F(CartLogin, FromTheMainRoadTheCallBackRunsAfterTheLogin)
{
    // With isFromMain set, a successful login closes the pop-up back to the menu, runs the
    // callback exactly once and records W01 as the cart's userCode.
    MenuData::sharedInstance().shopCartOper->isFromMain = true;
    int called = 0;
    QPointer<ShopCartViewCtl> popup = sendWithLogin([&called] { ++called; });
    ASSERT_TRUE(waitFor([&] { return !popup && top() == menu; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 1);
    EXPECT_EQ(MenuData::sharedInstance().shopCartOper->userCode, QStringLiteral("W01"));
}

TEST_F(CartLogin, OtherwiseTheCartClosesDownToThePresentersPresenter)
{
    // Without isFromMain, both the pop-up and the menu close, the cover ends on top, and the
    // callback is never run.
    MenuData::sharedInstance().shopCartOper->isFromMain = false;
    int called = 0;
    QPointer<ShopCartViewCtl> popup = sendWithLogin([&called] { ++called; });
    ASSERT_TRUE(waitFor([&] { return !popup && !menu && top() == cover; }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 1);
}

// A login that fails leaves the pop-up cart and the cart as they were: the
// dialog stays up with the failure text, nothing is handed on, and the
// simulator received the one login request.
TEST_F(CartLogin, AFailedLoginHandsNothingOn)
{
    // Each case holds a label, the simulator's DL reply and the alert text the app must show for
    // that reply.
    struct Case
    {
        const char *what;
        std::function<possim::SimReply(const possim::SimRequest &)> reply;
        QString alert;
    };
    // "refused" answers with success flag "0", and the server's message becomes the alert.
    // "dropped" gives no reply at all, so the app shows its own text instead.
    const Case cases[] = {
        {"refused",
         [](const possim::SimRequest &r) { return possim::SimReply::json(envelopeFor(r, QStringLiteral("0"), QStringLiteral("密码错误"))); },
         QStringLiteral("密码错误")},
        {"dropped", [](const possim::SimRequest &) { return possim::SimReply::dropped(); },
         QStringLiteral("网络异常，登录失败，请重试！")},
    };
    // All four runs (two cases, each from main and not from main) share one fixture. Each
    // iteration therefore clears the requests, alerts and userCode, and installs its own handler.
    for (const bool fromMain : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fromMain ? " from the main road" : " outside it"));
            sim().clearRequests();
            sim().setHandler(QStringLiteral("DL"), c.reply);
            platform::Alerts::clearHistory();
            ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
            cart.isFromMain = fromMain;
            cart.userCode.clear();
            int called = 0;
            QPointer<ShopCartViewCtl> popup = sendWithLogin([&called] { ++called; });
            QPointer<WaiterLoginViewCtl> login = topAs<WaiterLoginViewCtl>();
            ASSERT_TRUE(login);
            // This wait allows 15 s instead of the default 5 s.
            ASSERT_TRUE(waitFor([] { return !platform::Alerts::history().isEmpty(); }, 15000));
            // A short spin lets any further alert arrive before last() is read.
            spin(50);
            EXPECT_EQ(platform::Alerts::history().last().message, c.alert);
            EXPECT_EQ(requestCount(QStringLiteral("DL")), 1);
            EXPECT_EQ(top(), login.data()) << "the login stays up for another try";
            EXPECT_TRUE(popup);
            EXPECT_TRUE(menu);
            EXPECT_EQ(called, 0);
            EXPECT_TRUE(cart.userCode.isEmpty());
            // The cart still holds its single line.
            EXPECT_EQ(cart.getTotalRowNum(), 1);

            // Closing the dialog leaves the pop-up cart over the menu.
            platform::Alerts::dismissAll();
            // Closing the dialog and then the pop-up leaves the menu on top, ready for the next
            // iteration to present a new pop-up.
            tap(login->btnClose);
            ASSERT_TRUE(waitFor([&] { return top() == popup; }));
            popup->close();
            ASSERT_TRUE(waitFor([&] { return !popup && top() == menu; }));
        }
    }
}
