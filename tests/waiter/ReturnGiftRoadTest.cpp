// The waiter's road to the return and gift screens: from the main screen's
// function list, through the permission check for returns, to the screen
// that reads the desk's bill and sends the return or the gift.
#include "WaiterTestEnv.h"

#include "foundation/Constance.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/MainMenuTiles.h"
#include "waiter/TDItemCell.h"
#include "waiter/TDReasonCell.h"
#include "waiter/WaiterFunctionTDCtl.h"
#include "waiter/WaiterFunctionZDCtl.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QLabel>
#include <QPushButton>

using namespace waitertest;

namespace {

class ReturnGiftRoad : public WaiterTest
{
protected:
    // A01 is open with two 宫保鸡丁 on its bill.
    void SetUp() override
    {
        WaiterTest::SetUp();
        possim::SimRestaurant &restaurant = sim().restaurant();
        possim::SimBill bill;
        bill.people = QStringLiteral("2");
        bill.waiter = QStringLiteral("W01");
        bill.openTime = QStringLiteral("2024-01-05 11:00:00");
        possim::SimBillLine line;
        line.detailId = QStringLiteral("1");
        line.itemNo = QStringLiteral("1021");
        line.itemName = QStringLiteral("宫保鸡丁");
        line.unitCode = QStringLiteral("-1");
        line.price = QStringLiteral("42");
        line.quantity = 2;
        bill.lines = {line};
        bill.nextDetail = 1;
        restaurant.bills.insert(QStringLiteral("A01"), bill);
        restaurant.setTableState(QStringLiteral("A01"), QStringLiteral("占用"));
    }

    // On A01: "点菜", one 小炒肉 (1041) added, the send-order screen left on
    // its list of lines not yet sent, everything ticked and ordered; back on
    // the desk board with A01 chosen. The bill then holds two sent lines.
    void orderFromTheNotSentList(WaiterMainViewCtrl *main)
    {
        Constance::setMENU_MODE(false);
        Constance::setQUICK_PLUS(true);
        tapDesk(main, QStringLiteral("A01"));
        tapFunction(main, QStringLiteral("点菜"));
        MainMenuViewCtl *menu = nullptr;
        ASSERT_TRUE(waitFor([&] { return (menu = topAs<MainMenuViewCtl>()) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return testsupport::menuTileOf(menu, QStringLiteral("1041")) != nullptr; }));
        tap(testsupport::menuTileOf(menu, QStringLiteral("1041"))->foodItemAdd);
        tap(menu->btnSendPaper);
        SenderPaperViewCtl *paper = nullptr;
        ASSERT_TRUE(waitFor([&] { return (paper = topAs<SenderPaperViewCtl>()) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 2 && !paper->hud; }));
        tap(paper->noSendListButton);
        ASSERT_EQ(cart().orderClickMode, QStringLiteral("1"));
        tap(paper->allSelectOrClearButton);
        tap(paper->sendButton);
        ASSERT_NO_FATAL_FAILURE(confirmTheOrder());
        ASSERT_TRUE(waitFor([&] { return topAs<WaiterMainViewCtrl>() == main && !main->hud; }));
        ASSERT_EQ(sim().restaurant().bills.value(QStringLiteral("A01")).lines.size(), 2);
        tapDesk(main, QStringLiteral("A01"));
    }
    void TearDown() override
    {
        Constance::setQUICK_PLUS(false);
        Constance::setMENU_MODE(true);
        WaiterTest::TearDown();
    }

    // The screen's row that lists the dish, or none.
    static TDItemCell *rowOf(WaiterFunctionTDCtl *screen, const QString &code)
    {
        for (int section = 0; section < screen->itemTableView->numberOfSections(); ++section) {
            for (int row = 0; row < screen->itemTableView->numberOfRows(section); ++row) {
                auto *cell = qobject_cast<TDItemCell *>(screen->itemTableView->cellForRow(section, row));
                if (cell && cell->shopCartInfo && cell->shopCartInfo->foodItem
                    && cell->shopCartInfo->foodItem->code == code)
                    return cell;
            }
        }
        return nullptr;
    }

    struct OneLine
    {
        const char *function;  // the board's function row
        const char *query;     // the screen's bill query
        const char *operation; // the return or the gift
        const char *success;
        const char *code;   // the dish acted on
        const char *number; // the quantity sent for it
    };
    // After orderFromTheNotSentList: the function's screen lists the bill's
    // two lines, the dish's row ticked, the first reason chosen, confirmed;
    // the request names that line alone.
    void actOnOneLine(WaiterMainViewCtrl *main, const OneLine &c)
    {
        tapFunction(main, QString::fromUtf8(c.function));
        WaiterFunctionTDCtl *screen = nullptr;
        ASSERT_TRUE(waitFor([&] { return (screen = topAs<WaiterFunctionTDCtl>()) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return received(QLatin1String(c.query)) == 1 && !screen->hud; }));
        EXPECT_EQ(screen->rowCount, 2);
        EXPECT_EQ(screen->itemTableView->numberOfSections(), 2);
        TDItemCell *row = rowOf(screen, QLatin1String(c.code));
        ASSERT_NE(row, nullptr) << c.code;
        tap(row->checkBtn);
        tap(qobject_cast<TDReasonCell *>(screen->reasonTableView->cellForRow(0, 0))->resonBtn);
        tap(screen->confirmBtn);
        ASSERT_NE(waitForAlert(QString::fromUtf8(c.success)), nullptr);
        ASSERT_EQ(received(QLatin1String(c.operation)), 1);
        const QJsonArray items = requestsOf(QLatin1String(c.operation))[0].json.value("item_list").toArray();
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.at(0).toObject().value("no").toString(), QLatin1String(c.code));
        EXPECT_EQ(items.at(0).toObject().value("number").toString(), QLatin1String(c.number));
    }
};

} // namespace

TEST_F(ReturnGiftRoad, ReturnAfterTheGrantAndBackToTheMainScreen)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A01"));
    tapFunction(main, QStringLiteral("退单"));
    WaiterFunctionTDCtl *screen = nullptr;
    ASSERT_TRUE(waitFor([&] { return (screen = topAs<WaiterFunctionTDCtl>()) != nullptr; }));
    EXPECT_FALSE(screen->isGift());
    EXPECT_EQ(requestsOf(QStringLiteral("QXJY")).value(0).json.value("module_id").toString(), QStringLiteral("179"));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("TCCX")) == 1 && !screen->hud; }));
    EXPECT_EQ(requestsOf(QStringLiteral("TCCX"))[0].json.value("desk_no").toString(), QStringLiteral("A01"));
    ASSERT_EQ(screen->rowCount, 1);

    auto *row = qobject_cast<TDItemCell *>(screen->itemTableView->cellForRow(0, 0));
    ASSERT_NE(row, nullptr);
    tap(row->plusBtn);
    tap(qobject_cast<TDReasonCell *>(screen->reasonTableView->cellForRow(0, 0))->resonBtn);
    tap(screen->confirmBtn);
    platform::AlertView *done = waitForAlert(QStringLiteral("退单成功"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(received(QStringLiteral("TC")), 1);
    EXPECT_EQ(requestsOf(QStringLiteral("TC"))[0].json.value("item_list").toArray().at(0).toObject().value("number").toString(),
              QStringLiteral("1.0"));
    EXPECT_EQ(sim().restaurant().bills.value(QStringLiteral("A01")).lines.at(0).quantity, 1.0);
    done->clickButton(0);
    EXPECT_TRUE(waitFor([&] { return platform::ScreenHost::topScreen() == main; }));
}

TEST_F(ReturnGiftRoad, GiftOpensWithoutACheck)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A01"));
    tapFunction(main, QStringLiteral("赠单"));
    WaiterFunctionZDCtl *gift = nullptr;
    ASSERT_TRUE(waitFor([&] { return (gift = topAs<WaiterFunctionZDCtl>()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZCCX")) == 1 && !gift->hud; }));
    EXPECT_EQ(received(QStringLiteral("QXJY")), 0);
    EXPECT_EQ(gift->titleLable->text(), QStringLiteral("赠单<A01-大厅1号桌>"));
    EXPECT_EQ(gift->rowCount, 1);
    tap(gift->closeBtn);
    EXPECT_TRUE(waitFor([&] { return platform::ScreenHost::topScreen() == main; }));
}

// The send-order screen keeps its list mode in the cart; an order sent from
// its list of lines not yet sent must not leave the return and gift screens
// listing only such lines, which a bill never holds.
TEST_F(ReturnGiftRoad, AfterAnOrderFromTheNotSentListTheReturnScreenListsTheBill)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    orderFromTheNotSentList(main);
    actOnOneLine(main, {"退单", "TCCX", "TC", "退单成功", "1041", "1.0"});
    const possim::SimBill &bill = sim().restaurant().bills[QStringLiteral("A01")];
    for (const possim::SimBillLine &line : bill.lines)
        EXPECT_EQ(line.quantity, line.itemNo == QLatin1String("1041") ? 0.0 : 2.0) << line.itemNo.toStdString();
}

TEST_F(ReturnGiftRoad, AfterAnOrderFromTheNotSentListTheGiftScreenListsTheBill)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    orderFromTheNotSentList(main);
    actOnOneLine(main, {"赠单", "ZCCX", "ZC", "赠单成功", "1021", "2.0"});
}
