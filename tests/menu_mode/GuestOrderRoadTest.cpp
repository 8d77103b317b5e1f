// The guest's road from the cover screen to an accepted order, through the
// real screens against the POS simulator: start, the page of a dish kind, a
// dish tile's add button, the cart, a table from the live states, the
// head-count, send, the waiter login, "KT" for a free table, "DC", "下单成功",
// and the guest back on the menu with an empty cart. The clock stands still
// unless the test moves it and line ids take a fixed random part, so the
// order's bytes are compared with a golden file (requests of one operation
// sent in the same millisecond share a file name, so only "KT" and "DC",
// between which the test moves the clock, are counted per file name).
#include "CartScreenEnv.h"

#include "app/CoverViewCtl.h"
#include "cart/CartLineId.h"
#include "foundation/DeviceClock.h"
#include "menu_mode/FeesItemView.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMMainViewCtl.h"
#include "menu_mode/MMShopCartHCell.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/MMTableView.h"
#include "menu_mode/PageView.h"
#include "menu_mode/SeatGroupCell.h"
#include "platform/ProgressOverlay.h"
#include "menu_mode/ScrollNavBar.h"
#include "support/RequestText.h"
#include "support/ScreenWaits.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>
#include <QPushButton>
#include <QTextEdit>

using namespace mmcarttest;
using namespace testsupport::requesttext;

namespace {

class GuestOrderRoad : public CartScreenTest
{
protected:
    void SetUp() override
    {
        CartScreenTest::SetUp();
        // A clock that moves only when the test says so.
        now = QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45, 120));
        DeviceClock::set([this] { return now; });
        CartLineId::setRandomSource([] { return quint32(4242); });
    }

    QDateTime now;
    MMMainViewCtl *menuShown = nullptr;
    MMShopCartViewCtl *cartShown = nullptr;

    // Cover screen, start, the page of 热菜, 宫保鸡丁 added twice and 麻婆豆腐 once
    // by their tiles' add buttons, the cart screen opened from the menu.
    void fromTheCoverToTheCart()
    {
        auto *cover = new CoverViewCtl;
        cover->makeRoot();
        ASSERT_TRUE(waitFor([cover] { return cover->isOnScreen() && !cover->hud; }));
        tap(cover->btnStartUse);
        ASSERT_TRUE(waitFor([this] {
            menuShown = qobject_cast<MMMainViewCtl *>(platform::ScreenHost::topScreen());
            return menuShown && menuShown->isOnScreen();
        }));

        // The page list's row of the kind 热菜 turns the menu to its page.
        int row = -1;
        for (size_t i = 0; i < menuShown->secondKindArray.size(); ++i) {
            if (std::get<1>(menuShown->secondKindArray[i]) == QStringLiteral("热菜"))
                row = int(i);
        }
        ASSERT_GE(row, 0);
        MMTableViewCell *kindRow = menuShown->pageTableView->cellForRowAtIndexPath(0, row);
        ASSERT_TRUE(kindRow);
        tap(kindRow);
        auto tileOf = [this](const QString &code) -> FeesItemView * {
            for (PageView *page : menuShown->visiblePageViews())
                for (FeesItemView *tile : page->tiles())
                    if (tile->foodItem() && tile->foodItem()->code == code && tile->isVisible())
                        return tile;
            return nullptr;
        };
        ASSERT_TRUE(waitFor([&] { return tileOf(QStringLiteral("1021")) && tileOf(QStringLiteral("1023")); }));
        tap(tileOf(QStringLiteral("1021"))->clickButton);
        ASSERT_EQ(cart().getShopCartTotal(), 1);
        // A second tap on a dish in the cart opens its pop-up; the cart screen adds the rest.
        tap(tileOf(QStringLiteral("1023"))->clickButton);
        ASSERT_EQ(cart().getShopCartTotal(), 2);
        EXPECT_EQ(menuShown->allItemCountLabel->text(), QStringLiteral("2"));

        tap(menuShown->btnSelected);
        ASSERT_TRUE(waitFor([this] {
            cartShown = qobject_cast<MMShopCartViewCtl *>(platform::ScreenHost::topScreen());
            return cartShown && cartShown->isOnScreen();
        }));
        ASSERT_EQ(cartShown->tableView->numberOfRows(0), 2);
        // One more portion of 宫保鸡丁 from its expanded row.
        tap(cartShown->tableView->cellForRow({0, 0}));
        QWidget *expanded = cartShown->tableView->cellForRow({0, 0});
        ASSERT_TRUE(expanded);
        tap(expanded->findChild<QPushButton *>(QStringLiteral("addOneButton")));
        ASSERT_EQ(cart().shopCartKindArray[0].lines[0]->num, 2);
    }

    void chooseTable(const QString &code)
    {
        tap(cartShown->btnDesk);
        ASSERT_TRUE(waitFor([this] { return !cartShown->seatGroupView->isHidden() && !cartShown->hud; }));
        for (size_t s = 0; s < cartShown->seatGroupArray.size(); ++s) {
            const auto &tables = cartShown->seatGroupArray[s]->seatInfoArr;
            for (size_t i = 0; i < tables.size(); ++i) {
                if (tables[i]->code == code) {
                    tap(cartShown->seatGroupColl->cellForItem(int(s), int(i)));
                    ASSERT_EQ(cartShown->selectDeskLabel->text(), tables[i]->name);
                    return;
                }
            }
        }
        FAIL() << "table not offered: " << code.toStdString();
    }

    void sendWithLogin()
    {
        tap(cartShown->btnSend);
        ASSERT_TRUE(loginAs(QStringLiteral("W01"), QStringLiteral("1234")));
    }

    // "下单成功", "好的", and the guest is back on the menu with an empty cart.
    void acceptedAndBackOnTheMenu()
    {
        platform::AlertView *done = waitForAlert(QStringLiteral("下单成功"));
        ASSERT_TRUE(done);
        EXPECT_EQ(savedLineCount(), 0) << "emptied before the guest answers";
        done->clickButton(QStringLiteral("好的"));
        ASSERT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == menuShown; }));
        EXPECT_EQ(cart().getShopCartTotal(), 0);
        EXPECT_EQ(savedLineCount(), 0);
        EXPECT_TRUE(cart().seatInfoSelected->code.isEmpty());
        // The menu redrew from the cart: no count badge.
        EXPECT_TRUE(waitFor([this] { return menuShown->allItemCountLabel->isHidden(); }));
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    }

    QList<possim::SimRequest> requestsOf(const QString &operation)
    {
        QList<possim::SimRequest> found;
        for (const possim::SimRequest &request : sim().requests())
            if (request.operation() == operation)
                found << request;
        return found;
    }
};

} // namespace

TEST_F(GuestOrderRoad, FreeTableIsOpenedAndTheOrderAccepted)
{
    fromTheCoverToTheCart();
    // A whole-order memo and a remark.
    tap(cartShown->btnMemo);
    tap(cartShown->tableMemoColl->cellForItem(0, 1));
    typeText(cartShown->editCustInputMemo, QStringLiteral("靠窗"));
    tap(cartShown->btnMemoSubmit);
    chooseTable(QStringLiteral("A01"));
    typeText(cartShown->manCountTextField, QStringLiteral("4"));
    now = now.addSecs(60);
    sendWithLogin();
    acceptedAndBackOnTheMenu();

    const auto kt = requestsOf(QStringLiteral("KT"));
    const auto dc = requestsOf(QStringLiteral("DC"));
    ASSERT_EQ(kt.size(), 1);
    ASSERT_EQ(dc.size(), 1);
    EXPECT_EQ(kt[0].json.value("number").toString(), QStringLiteral("4"));
    EXPECT_EQ(dc[0].body, golden("DC-road.txt"));
    expectEachUploadedOnce({QStringLiteral("KT"), QStringLiteral("DC")});
    const possim::SimBill &bill = sim().restaurant().bills[QStringLiteral("A01")];
    EXPECT_EQ(bill.people, QStringLiteral("4"));
    EXPECT_EQ(bill.waiter, QStringLiteral("W01"));
    ASSERT_EQ(bill.lines.size(), 2);
    EXPECT_EQ(bill.lines[0].itemNo, QStringLiteral("1021"));
    EXPECT_EQ(bill.lines[0].quantity, 2);
}

TEST_F(GuestOrderRoad, OccupiedTableGetsTheOrderAlone)
{
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    fromTheCoverToTheCart();
    chooseTable(QStringLiteral("A05"));
    sendWithLogin();
    acceptedAndBackOnTheMenu();
    EXPECT_EQ(requestsOf(QStringLiteral("KT")).size(), 0);
    EXPECT_EQ(requestsOf(QStringLiteral("DC")).size(), 1);
    expectEachUploadedOnce({QStringLiteral("KT"), QStringLiteral("DC")});
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("A05")].lines.size(), 2);
}

TEST_F(GuestOrderRoad, FailedTransferIsRetriedWithoutOpeningTheTableAgain)
{
    int orders = 0;
    sim().setIntercept([&orders](const possim::SimRequest &r) -> std::optional<possim::SimReply> {
        if (r.operation() == QStringLiteral("DC") && ++orders == 1)
            return possim::SimReply::dropped();
        return std::nullopt;
    });
    fromTheCoverToTheCart();
    chooseTable(QStringLiteral("V02"));
    typeText(cartShown->manCountTextField, QStringLiteral("6"));
    sendWithLogin();

    platform::AlertView *failed = waitForAlert(QStringLiteral("下单失败"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->buttonTitles(), QStringList({QStringLiteral("取消"), QStringLiteral("重试")}));
    EXPECT_EQ(requestsOf(QStringLiteral("KT")).size(), 1);
    EXPECT_EQ(requestsOf(QStringLiteral("DC")).size(), 1);
    now = now.addSecs(5); // the retry goes out under a file name of its own
    failed->clickButton(QStringLiteral("重试"));
    acceptedAndBackOnTheMenu();

    EXPECT_EQ(requestsOf(QStringLiteral("KT")).size(), 1);
    const auto dc = requestsOf(QStringLiteral("DC"));
    ASSERT_EQ(dc.size(), 2);
    EXPECT_NE(dc[0].path, dc[1].path);
    expectEachUploadedOnce({QStringLiteral("KT"), QStringLiteral("DC")});
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("V02")].lines.size(), 2);
}

// The guest types a custom request into the dish's pop-up, turns to the page
// of practices and types on: the order reaching the POS asks the kitchen for
// what was typed while the request showed, and for nothing typed after.
TEST_F(GuestOrderRoad, ACustomRequestReachesTheKitchenAsTypedWhileItShowed)
{
    fromTheCoverToTheCart();
    ASSERT_TRUE(testsupport::activateWindow());
    auto *expanded = qobject_cast<MMShopCartHCell *>(cartShown->tableView->cellForRow({0, 0}));
    ASSERT_TRUE(expanded);
    testsupport::fingerTap(expanded->alertButton);
    auto *custom = cartShown->findChild<MMCustomView *>();
    ASSERT_TRUE(custom);
    testsupport::fingerTap(custom->topNavBar->btnList[2]);
    testsupport::fingerTap(custom->zuofaTextView);
    testsupport::typeAtKeyboard(QStringLiteral("bcde"));
    testsupport::fingerTap(custom->topNavBar->btnList[1]);
    testsupport::typeAtKeyboard(QStringLiteral("Z"));
    testsupport::fingerTap(custom->saveButton);
    ASSERT_TRUE(waitFor([this] { return !cartShown->findChild<MMCustomView *>(); }));

    chooseTable(QStringLiteral("A01"));
    typeText(cartShown->manCountTextField, QStringLiteral("4"));
    now = now.addSecs(60);
    sendWithLogin();
    acceptedAndBackOnTheMenu();

    const auto dc = requestsOf(QStringLiteral("DC"));
    ASSERT_EQ(dc.size(), 1);
    const QJsonObject first = dc[0].json.value("item_list").toArray().at(0).toObject();
    EXPECT_EQ(first.value("no").toString(), QStringLiteral("1021"));
    EXPECT_EQ(first.value("custom_request").toString(), QStringLiteral("bcde"));
    expectEachUploadedOnce({QStringLiteral("KT"), QStringLiteral("DC")});
    const possim::SimBill &bill = sim().restaurant().bills[QStringLiteral("A01")];
    ASSERT_EQ(bill.lines.size(), 2);
    EXPECT_EQ(bill.lines[0].itemNo, QStringLiteral("1021"));
    EXPECT_EQ(bill.lines[0].memo, QStringLiteral("bcde"));
}
