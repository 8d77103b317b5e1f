// The waiter's road to the return and gift screens: from the main screen's
// function list, through the permission check for returns, to the screen
// that reads the desk's bill and sends the return or the gift.
#include "WaiterTestEnv.h"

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
