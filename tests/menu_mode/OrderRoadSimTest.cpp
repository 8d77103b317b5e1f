// The guest's order road through the request pieces, against the POS
// simulator serving the sample restaurant: the app's own catalogue and cart,
// the transport, the request texts and their readers, as the cart screen will
// join them. Counts what the simulator received.
#include "CartScreenEnv.h"
#include "PosSimServer.h"

#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMOrderRequest.h"
#include "menu_mode/MMSendRoad.h"
#include "model/MenuData.h"
#include "model/SeatInfoOper.h"
#include "net/NetUtil.h"
#include "support/MenuLookups.h"
#include "support/SimulatorHelpers.h"
#include "support/TestEnv.h"
#include "tables/OpenTable.h"
#include "tables/TableStates.h"

#include <gtest/gtest.h>

namespace {

class OrderRoadSimTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        MenuData::sharedInstance().clear();
        // A clock that moves a millisecond per reading: every request-file
        // name differs, and the ticket time is fixed.
        DeviceClock::set([tick = qint64(0)]() mutable {
            return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45)).addMSecs(tick++);
        });
        ASSERT_TRUE(sim.start(0));
        // The sample restaurant as the app stores and loads it.
        ASSERT_NO_FATAL_FAILURE(
            mmcarttest::useSimulatorAndSample(sim, QStringLiteral("001"), QStringLiteral("ABC345")));
    }

    void TearDown() override
    {
        sim.stop();
        MenuData::sharedInstance().clear();
        DeviceClock::reset();
        FreshRootsTest::TearDown();
    }

    // Sends the lines as the screens do (makeData, a new NetUtil, the
    // request-file name of the operation) and waits for the reply text;
    // nothing when no body was made or the transfer failed.
    std::optional<QString> exchange(const QString &operation, const QStringList &lines)
    {
        QByteArray body;
        MenuTools::makeData(lines, [] {}, [&](const QByteArray &b) { body = b; });
        if (body.isEmpty())
            return std::nullopt;
        const QString fileName = MenuTools::makeFileName(operation);
        fileNames.append(fileName);
        bool done = false;
        std::optional<QString> reply;
        NetUtil::create()->upAndDownFile(fileName, Constance::DOWN_FILE_TSLOG, body,
                                         [&](const QString &text) {
                                             reply = text;
                                             done = true;
                                         },
                                         [&] { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }));
        return reply;
    }

    std::optional<std::vector<SeatGroupPtr>> queryStates()
    {
        const RequestIdentity sent = RequestIdentity::current(TableStates::kOperation);
        const auto reply = exchange(sent.operation, TableStates::buildRequest(sent));
        if (!reply)
            return std::nullopt;
        const auto result = TableStates::readReply(*reply, sent);
        return TableStates::pickerGroups(result, *menu().seatInfoOper, seatArray);
    }

    OpenTable::Result openTable(const SeatInfoPtr &table, const QString &waiter)
    {
        const RequestIdentity sent = RequestIdentity::current(OpenTable::kOperation);
        OpenTable::Request request;
        request.desk_id = table->id;
        request.desk_no = table->code;
        request.user_no = waiter;
        request.number = cart().perNum;
        const auto reply = exchange(sent.operation, OpenTable::buildRequest(sent, request));
        return reply ? OpenTable::readReply(*reply, sent) : OpenTable::Result{};
    }

    MMOrderRequest::Result sendOrder()
    {
        const RequestIdentity sent = RequestIdentity::current(MMOrderRequest::kOperation);
        const auto reply = exchange(sent.operation, MMOrderRequest::buildRequest(sent, cart(), QString()));
        return reply ? MMOrderRequest::readReply(*reply, sent) : MMOrderRequest::Result{};
    }

    static MenuData &menu() { return MenuData::sharedInstance(); }
    static MMShopCartManage &cart() { return *menu().mmShopCartManage; }
    static FoodItemPtr dish(const QString &code) { return testsupport::firstDish(code); }

    int received(const QString &operation) const { return testsupport::requestsReceived(sim, operation); }

    void expectEachUploadedOnce()
    {
        for (const QString &name : fileNames)
            EXPECT_EQ(sim.uploadCount(name), 1) << name.toStdString();
        EXPECT_EQ(sim.requestCount(), fileNames.size());
    }

    possim::PosSimServer sim;
    std::vector<SeatInfoPtr> seatArray; // the screen's copy, taken when it opens
    QStringList fileNames;
};

} // namespace

TEST_F(OrderRoadSimTest, FreeTableIsOpenedThenTheOrderLandsOnItsBill)
{
    seatArray = menu().seatInfoOper->seatInfoArr;
    for (const char *code : {"1023", "1071", "1092"})
        cart().updateShopCart(dish(QLatin1String(code)), 1, MMShopCartOperaction::AddOne, false);
    cart().updateShopCart(dish(QStringLiteral("1023")), 1, MMShopCartOperaction::AddOne, false);

    // The picker: every grouped table is free; the table of an unlisted group is not offered.
    const auto groups = queryStates();
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 3u);
    EXPECT_EQ((*groups)[1]->groupName, QStringLiteral("包间"));
    EXPECT_EQ((*groups)[1]->seatInfoArr.size(), 6u);
    const SeatInfoPtr v01 = (*groups)[1]->seatInfoArr.front();
    EXPECT_EQ(v01->code, "V01");
    EXPECT_EQ(v01->stateInfo->stateName, QStringLiteral("空闲"));

    // Send: the checks, the table and the checked head-count into the cart.
    EXPECT_EQ(MMSendRoad::sendCheck(cart().getShopCartTotal(), v01.get(), QString()), QStringLiteral("请输入人数"));
    ASSERT_EQ(MMSendRoad::sendCheck(cart().getShopCartTotal(), v01.get(), QStringLiteral("4")), QString());
    cart().perNum = QStringLiteral("4");
    cart().seatInfoSelected = v01;
    ASSERT_EQ(MMSendRoad::afterLogin(v01->stateInfo->stateName), MMSendRoad::AfterLogin::OpenTable);

    const OpenTable::Result opened = openTable(v01, QStringLiteral("W01"));
    ASSERT_EQ(opened.status, OpenTable::Result::Status::Accepted) << opened.message.toStdString();
    const MMOrderRequest::Result ordered = sendOrder();
    ASSERT_EQ(ordered.status, MMOrderRequest::Result::Status::Accepted) << ordered.message.toStdString();

    const possim::SimBill &bill = sim.restaurant().bills[QStringLiteral("V01")];
    EXPECT_EQ(bill.people, "4");
    EXPECT_EQ(bill.waiter, "W01");
    ASSERT_EQ(bill.lines.size(), 3);
    QStringList lines;
    for (const possim::SimBillLine &line : bill.lines)
        lines << QStringLiteral("%1 %2 %3 x%4").arg(line.itemNo, line.unitCode, line.unitName).arg(line.quantity);
    // Kind groups in the cart's order: 热菜, 套餐, 外卖小食.
    EXPECT_EQ(lines, QStringList({"1023 -1 份 x2", "1071 -1 套 x1", "1092 01 半份 x1"}));
    QStringList billed, chosen;
    for (const possim::SimBillLine &item : bill.lines[1].packageItems)
        billed << item.itemNo;
    for (const auto &item : cart().getShopCartInfoWithFoodItem(dish(QStringLiteral("1071")))->selPackageItemArr)
        chosen << item->packageItem->foodItemCode;
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(billed, chosen) << "the set meal's chosen items";

    // The next query shows the table occupied, still offered.
    const auto after = queryStates();
    ASSERT_TRUE(after);
    EXPECT_EQ(v01->stateInfo->stateName, QStringLiteral("占用"));
    EXPECT_EQ((*after)[1]->seatInfoArr.front(), v01);
    EXPECT_EQ(MMSendRoad::afterLogin(v01->stateInfo->stateName), MMSendRoad::AfterLogin::SendOrder);

    EXPECT_EQ(received("BFZT"), 2);
    EXPECT_EQ(received("KT"), 1);
    EXPECT_EQ(received("DC"), 1);
    expectEachUploadedOnce();
}

TEST_F(OrderRoadSimTest, RefusedOpeningShowsTheServersMessageAndNoOrderFollows)
{
    seatArray = menu().seatInfoOper->seatInfoArr;
    cart().updateShopCart(dish(QStringLiteral("1041")), 1, MMShopCartOperaction::AddOne, false);
    // Another device opened the table after this guest's state query.
    ASSERT_TRUE(queryStates());
    ASSERT_TRUE(sim.restaurant().setTableState(QStringLiteral("A03"), QStringLiteral("占用")));
    const SeatInfoPtr a03 = menu().seatInfoOper->findSeatInfoWith(QStringLiteral("A03"));
    ASSERT_EQ(MMSendRoad::afterLogin(a03->stateInfo->stateName), MMSendRoad::AfterLogin::OpenTable);
    cart().perNum = QStringLiteral("2");
    cart().seatInfoSelected = a03;

    const OpenTable::Result opened = openTable(a03, QStringLiteral("W02"));
    EXPECT_EQ(opened.status, OpenTable::Result::Status::Refused);
    EXPECT_EQ(opened.message, QStringLiteral("大厅3号桌已被占用"));
    // Only an accepted opening goes on to the order.
    EXPECT_EQ(received("KT"), 1);
    EXPECT_EQ(received("DC"), 0);
    EXPECT_TRUE(sim.restaurant().bills.isEmpty());
    expectEachUploadedOnce();
}

TEST_F(OrderRoadSimTest, OrderWithADishTheServerDoesNotKnowIsRefusedWithItsMessage)
{
    ASSERT_TRUE(sim.restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    cart().updateShopCart(dish(QStringLiteral("1041")), 1, MMShopCartOperaction::AddOne, false);
    auto unknown = std::make_shared<FoodItem>(*dish(QStringLiteral("1042")));
    unknown->code = QStringLiteral("9042");
    cart().updateShopCart(unknown, 2, MMShopCartOperaction::Alert, false);
    cart().seatInfoSelected = menu().seatInfoOper->findSeatInfoWith(QStringLiteral("A05"));

    const MMOrderRequest::Result ordered = sendOrder();
    EXPECT_EQ(ordered.status, MMOrderRequest::Result::Status::Refused);
    EXPECT_EQ(ordered.message, QStringLiteral("菜品9042不存在"));
    EXPECT_TRUE(sim.restaurant().bills[QStringLiteral("A05")].lines.isEmpty());
    EXPECT_EQ(received("DC"), 1);
    expectEachUploadedOnce();
}
