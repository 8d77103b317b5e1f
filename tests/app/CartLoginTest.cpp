// The pop-up cart's send through the real waiter login dialog, against the
// POS simulator.
#include "AppTestEnv.h"

#include "app/CoverViewCtl.h"
#include "app/PlaceholderScreen.h"
#include "app/WaiterLoginViewCtl.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/Constance.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "support/CatalogueFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace apptest;

namespace {

class CartLogin : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Constance::setMENU_MODE(false);
        testsupport::CatalogueFixture::fillSampleMenu(MenuData::sharedInstance());
        cover = new CoverViewCtl;
        cover->makeRoot();
        ASSERT_TRUE(waitFor([this] { return !cover->hud && cover->isOnScreen(); }));
        menu = PlaceholderScreen::createOrPlaceholder(QStringLiteral("MainMenuViewCtl"));
        cover->present(menu, false);
        ASSERT_TRUE(waitFor([this] { return menu->isOnScreen(); }));

        ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
        const FoodItemPtr dish = MenuData::sharedInstance().mmPageManage->pageList.front()->foodItemList.front();
        ShopCartInfoPtr line = cart.shopCartInfoOf(dish);
        line->num = 2;
        cart.insert(line);
        cart.waiter_mode = QStringLiteral("0");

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
        QPointer<ShopCartViewCtl> popup = ShopCartViewCtl::presentFrom(menu, std::move(callBack));
        EXPECT_TRUE(waitFor([&] { return top() == popup; }));
        tap(popup->btnSendPaper);
        EXPECT_TRUE(waitFor([] { return topAs<WaiterLoginViewCtl>() != nullptr; }));
        WaiterLoginViewCtl *login = topAs<WaiterLoginViewCtl>();
        if (!login)
            return popup;
        EXPECT_FALSE(login->viewmessage->isHidden());
        EXPECT_FALSE(login->textViewmessage->isHidden()) << "the first message";
        EXPECT_TRUE(login->textViewmessage2->isHidden());
        login->editWaiterCode->setText(QStringLiteral("W01"));
        login->editWaiterPwd->setText(QStringLiteral("1234"));
        tap(login->btnLogin);
        return popup;
    }

    QPointer<CoverViewCtl> cover;
    QPointer<platform::Screen> menu;
};

} // namespace

TEST_F(CartLogin, FromTheMainRoadTheCallBackRunsAfterTheLogin)
{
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
    MenuData::sharedInstance().shopCartOper->isFromMain = false;
    int called = 0;
    QPointer<ShopCartViewCtl> popup = sendWithLogin([&called] { ++called; });
    ASSERT_TRUE(waitFor([&] { return !popup && !menu && top() == cover; }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 1);
}
