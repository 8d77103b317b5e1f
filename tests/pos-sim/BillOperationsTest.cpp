// The simulator's bill and permission requests and the waiter's form of the
// order: a table opened, ordered for (sent and saved lines, a buffet table's
// split items, a set meal) and read back with "ZDCX"; repeated dishes
// marked; "QXJY" granted by device number. Driven by the app's own request
// texts, each counted as the simulator received it.
#include "PosSimServer.h"
#include "SimTestClient.h"

#include "foundation/MenuTools.h"
#include "model/FoodItem.h"
#include "model/PackageItem.h"
#include "model/SeatInfo.h"
#include "support/RequestText.h"
#include "support/TestEnv.h"
#include "tables/BillQuery.h"
#include "tables/OpenTable.h"
#include "tables/OrderRequest.h"
#include "tables/PermissionCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace possim;
using namespace testsupport::requesttext;

namespace {

// Builds a bare menu item with only id, code, name and the package flag set. No price is given
// here, so any subtotal checked later (84 for two of 1021) is worked out by the simulator itself.
FoodItemPtr dish(const QString &id, const QString &code, const QString &name, bool isPackage = false)
{
    auto food = std::make_shared<FoodItem>();
    food->id = id;
    food->code = code;
    food->name = name;
    food->isPackage = isPackage;
    return food;
}

// An item of the waiter's form.
OrderRequest::Item waiterItem(int number, const FoodItemPtr &food, const QString &unit, float quantity,
                              const QString &sendMode, const QString &orderMode = QStringLiteral("1"))
{
    OrderRequest::Item item;
    // The item's running number within one order. A repeat mark in the reply refers back to it, as
    // DishSentAgainIsMarked checks with "2" for the second item.
    item.bill_detail_id = QString::number(number);
    item.dish = food;
    item.up_item_mode_no = QStringLiteral("1");
    item.unit_code = unit;
    item.order_mode = orderMode;
    item.number = quantity;
    // In these tests "2" is a line sent to the kitchen and "1" a line only saved. A later order
    // that sends a saved line replaces that line.
    item.send_mode = sendMode;
    item.emptyPackageListAsText = true;
    return item;
}

// Each test gets fresh roots from FreshRootsTest and its own server, so bills and table states
// never carry over from one test to the next.
class BillOperationsTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        // Port 0 lets the server pick a free port; post() reads it back through server.port().
        ASSERT_TRUE(server.start(0));
        // A fixed clock, so the opening time and the send times read back from the bill are exact
        // strings.
        server.restaurant().clock = [] { return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45)); };
    }

    // The device code defaults to "001". Only PermissionByDeviceNumber passes another one, because
    // permission depends on it.
    RequestIdentity identity(const QString &operation, const QString &code = QStringLiteral("001")) const
    {
        return RequestIdentity{operation, code, QStringLiteral("0000ABC345")};
    }

    QJsonObject post(const QString &operation, const QByteArray &requestBody)
    {
        // The counter is zero-padded to three digits, so the third post ends in "003_001.TXT".
        // This keeps each upload name unique, which the uploadCount check below relies on.
        const QString fileName = QStringLiteral("%1_20240105123045%2_001.TXT").arg(operation).arg(++m_sent, 3, 10,
                                                                                                  QLatin1Char('0'));
        const RawResponse response = uploadRequestText(server.port(), fileName, requestBody);
        EXPECT_TRUE(response.complete);
        // Each upload name must have been received exactly once, so a retried or duplicated upload
        // fails the test.
        EXPECT_EQ(server.uploadCount(fileName), 1) << fileName.toStdString();
        // A body that is not JSON gives an empty object. The callers' value checks then fail on
        // empty strings instead of crashing.
        return QJsonDocument::fromJson(response.body).object();
    }

    // Opens a table as waiter W01 for 4 guests. These are the open_desk_user and number values the
    // bill query later repeats. Customer-type counts are passed only for the buffet table.
    QJsonObject open(const QString &deskNo, const QString &orderMode = QStringLiteral("1"),
                     const QList<QPair<QString, QString>> &counts = {})
    {
        OpenTable::Request request;
        request.desk_id = QStringLiteral("D") + deskNo;
        request.desk_no = deskNo;
        request.user_no = QStringLiteral("W01");
        request.order_mode = orderMode;
        request.number = QStringLiteral("4");
        request.customerTypeNumbers = counts;
        return post("KT", requestBody(OpenTable::buildRequest(identity("KT"), request)));
    }

    // The order's time stamp matches the fixed clock, so the send_time read back is "12:30:45".
    QJsonObject order(const QString &deskNo, const std::vector<OrderRequest::Item> &items,
                      const QString &orderMode = QStringLiteral("1"))
    {
        OrderRequest::Envelope envelope;
        envelope.desk_id = QStringLiteral("D") + deskNo;
        envelope.desk_no = deskNo;
        envelope.time_stamp = QStringLiteral("12:30:45");
        envelope.order_mode = orderMode;
        return post("DC", requestBody(OrderRequest::buildRequest(identity("DC"), envelope, items)));
    }

    // The table's id and code follow the same "D" plus desk-number scheme as open() and order(),
    // so the query names the table those calls used.
    QJsonObject bill(const QString &deskNo)
    {
        SeatInfo table;
        table.id = QStringLiteral("D") + deskNo;
        table.code = deskNo;
        return post("ZDCX", requestBody(BillQuery::buildRequest(identity("ZDCX"), &table)));
    }

    PosSimServer server;

private:
    // Counts posts within one test, so file names never repeat inside it.
    int m_sent = 0;
};

} // namespace

TEST_F(BillOperationsTest, WaitersOrderIsReadBackWithItsSendStates)
{
    ASSERT_EQ(open("A01").value("success_flag").toString(), "1");
    const FoodItemPtr chicken = dish("I1021", "1021", QStringLiteral("宫保鸡丁"));
    const FoodItemPtr duck = dish("I1011", "1011", QStringLiteral("青禾烤鸭"));
    // A saved line in unit "02" with a custom request. The bill must keep all three values as they
    // were sent.
    OrderRequest::Item saved = waiterItem(2, duck, "02", 1, "1");
    saved.custom_request = QStringLiteral("片皮");
    // Quantity 2 of the sent chicken, in the "-1" unit.
    const QJsonObject first = order("A01", {waiterItem(1, chicken, "-1", 2, "2"), saved});
    ASSERT_EQ(first.value("success_flag").toString(), "1") << first.value("message").toString().toStdString();
    // The table has no earlier lines, so nothing can be marked as a repeat.
    EXPECT_FALSE(first.contains("repeat_item"));

    QJsonObject read = bill("A01");
    EXPECT_EQ(read.value("success_flag").toString(), "1");
    EXPECT_EQ(read.value("operation").toString(), "ZDCX");
    EXPECT_EQ(read.value("desk_no").toString(), "A01");
    EXPECT_EQ(read.value("open_desk_time").toString(), "2024-01-05 12:30:45");
    EXPECT_EQ(read.value("open_desk_user").toString(), "W01");
    EXPECT_EQ(read.value("order_mode").toString(), "1");
    EXPECT_EQ(read.value("number").toString(), "4");
    QJsonArray items = read.value("item_list").toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().value("no").toString(), "1021");
    EXPECT_EQ(items[0].toObject().value("number").toString(), "2");
    // The quantity 2 times the simulator's unit price for 1021.
    EXPECT_EQ(items[0].toObject().value("subtotal_price").toString(), "84");
    EXPECT_EQ(items[0].toObject().value("send_mode").toString(), "2");
    EXPECT_EQ(items[0].toObject().value("send_time").toString(), "12:30:45");
    EXPECT_EQ(items[0].toObject().value("order_emp").toString(), "W01");
    EXPECT_EQ(items[1].toObject().value("send_mode").toString(), "1");
    EXPECT_EQ(items[1].toObject().value("unit_code").toString(), "02");
    EXPECT_EQ(items[1].toObject().value("custom_request").toString(), QStringLiteral("片皮"));

    // The next order carries the saved line again (now sent): it replaces
    // the saved one instead of standing beside it.
    ASSERT_EQ(order("A01", {waiterItem(1, duck, "02", 1, "2")}).value("success_flag").toString(), "1");
    // Still two lines: the sent duck took the place of the saved one, and the chicken stays first.
    items = bill("A01").value("item_list").toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].toObject().value("no").toString(), "1011");
    EXPECT_EQ(items[1].toObject().value("send_mode").toString(), "2");
}

TEST_F(BillOperationsTest, BuffetTableSetMealAndBillMarks)
{
    // Buffet mode "2", with three guests of customer type "1" and one of type "2". The bill reads
    // back both counts in this order.
    ASSERT_EQ(open("A02", "2", {{"1", "3"}, {"2", "1"}}).value("success_flag").toString(), "1");
    // A direct reference into the simulator's stored bill. It sets values that no request carries,
    // and the query must report them.
    SimBill &stored = server.restaurant().bills["A02"];
    EXPECT_EQ(stored.orderMode, "2");
    // The buffet amount is stored only here. The bill query must echo it as self_help_money.
    stored.selfHelpMoney = QStringLiteral("236");

    // Within the quota and above it: two items of one cart line.
    const FoodItemPtr beef = dish("I1025", "1025", QStringLiteral("水煮牛肉"));
    const FoodItemPtr setMeal = dish("I1071", "1071", QStringLiteral("商务套餐"), true);
    OrderRequest::Item meal = waiterItem(3, setMeal, "-1", 1, "2");
    auto chosen = std::make_shared<SelPkgItemInfo>();
    chosen->packageItem = std::make_shared<PackageItem>();
    chosen->packageItem->foodItemCode = QStringLiteral("1022");
    chosen->packageItem->unitCode = QStringLiteral("-1");
    chosen->num = 1;
    meal.packageItems = {chosen};
    // The first beef item uses order mode "2" and comes back with a subtotal of 0. The second uses
    // the default mode and costs 136, which is two at 68. The set meal carries one chosen part.
    ASSERT_EQ(order("A02", {waiterItem(1, beef, "-1", 7, "2", "2"), waiterItem(2, beef, "-1", 2, "2"), meal}, "2")
                  .value("success_flag")
                  .toString(),
              "1");
    // Marks placed on the stored lines after ordering. The query must report a line's discount
    // name and its change-price flag as is_change_price "1".
    stored.lines[0].discName = QStringLiteral("赠");
    stored.lines[1].canChgPrice = true;

    const QJsonObject read = bill("A02");
    EXPECT_EQ(read.value("order_mode").toString(), "2");
    EXPECT_EQ(read.value("self_help_money").toString(), "236");
    const QJsonArray counts = read.value("customer_type_number_list").toArray();
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0].toObject().value("customer_type_no").toString(), "1");
    EXPECT_EQ(counts[0].toObject().value("customer_type_number").toString(), "3");
    const QJsonArray items = read.value("item_list").toArray();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].toObject().value("subtotal_price").toString(), "0") << "within the quota";
    EXPECT_EQ(items[0].toObject().value("disc_flg_name").toString(), QStringLiteral("赠"));
    EXPECT_EQ(items[1].toObject().value("subtotal_price").toString(), "136");
    EXPECT_EQ(items[1].toObject().value("is_change_price").toString(), "1");
    // The set meal (isPackage true) comes back as item type "3", with its chosen part listed under
    // package_list.
    EXPECT_EQ(items[2].toObject().value("item_type").toString(), "3");
    const QJsonArray parts = items[2].toObject().value("package_list").toArray();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].toObject().value("no").toString(), "1022");
    EXPECT_EQ(parts[0].toObject().value("number").toString(), "1");
}

TEST_F(BillOperationsTest, DishSentAgainIsMarked)
{
    ASSERT_EQ(open("A03").value("success_flag").toString(), "1");
    const FoodItemPtr chicken = dish("I1021", "1021", QStringLiteral("宫保鸡丁"));
    const FoodItemPtr tofu = dish("I1023", "1023", QStringLiteral("麻婆豆腐"));
    // Chicken is on the bill once, so the next order naming it again is a repeat.
    ASSERT_EQ(order("A03", {waiterItem(1, chicken, "-1", 1, "2")}).value("success_flag").toString(), "1");

    // Accepted, with the repeated dish marked by its item's running number.
    QJsonObject again = order("A03", {waiterItem(1, tofu, "-1", 1, "2"), waiterItem(2, chicken, "-1", 1, "2")});
    // By default a repeat is still accepted. Only the chicken, item 2, is marked, because the tofu
    // is new.
    EXPECT_EQ(again.value("success_flag").toString(), "1");
    QJsonArray marks = again.value("repeat_item").toArray();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].toObject().value("bill_detail_id").toString(), "2");
    // The colours themselves are not checked, only that both are filled in.
    EXPECT_FALSE(marks[0].toObject().value("back_color").toString().isEmpty());
    EXPECT_FALSE(marks[0].toObject().value("font_color").toString().isEmpty());
    // Chicken, tofu and the repeated chicken: the marked line was added all the same.
    EXPECT_EQ(server.restaurant().bills["A03"].lines.size(), 3);

    // A restaurant that refuses repeats takes nothing of such an order.
    server.restaurant().refuseRepeatedDishes = true;
    // With repeats refused, the whole order fails. Even the new tofu line is not kept, so the
    // count stays at 3 while the repeat is still reported.
    again = order("A03", {waiterItem(1, tofu, "-1", 1, "1"), waiterItem(2, chicken, "-1", 1, "2")});
    EXPECT_EQ(again.value("success_flag").toString(), "0");
    EXPECT_EQ(again.value("repeat_item").toArray().size(), 1);
    EXPECT_EQ(server.restaurant().bills["A03"].lines.size(), 3);
    // A saved line is no repeat.
    EXPECT_EQ(order("A03", {waiterItem(1, chicken, "-1", 1, "1")}).value("success_flag").toString(), "1");
}

TEST_F(BillOperationsTest, BillOfAFreeOrUnknownTableIsRefused)
{
    // A04 is a known table that has not been opened, so there is no bill to read.
    QJsonObject read = bill("A04");
    EXPECT_EQ(read.value("success_flag").toString(), "0");
    EXPECT_FALSE(read.value("message").toString().isEmpty());
    // Z99 is not a table of the simulator at all.
    EXPECT_EQ(bill("Z99").value("success_flag").toString(), "0");
    // Occupied without a bill of the simulator's: an empty bill.
    ASSERT_TRUE(server.restaurant().setTableState("A05", QStringLiteral("占用")));
    // Occupied only through setTableState, with no stored bill: the query succeeds and returns an
    // empty item list.
    read = bill("A05");
    EXPECT_EQ(read.value("success_flag").toString(), "1");
    EXPECT_TRUE(read.value("item_list").toArray().isEmpty());
}

TEST_F(BillOperationsTest, PermissionByDeviceNumber)
{
    // Each case gives a device code, a module number and the expected flag.
    struct Case
    {
        const char *device;
        const char *module;
        const char *flag;
    };
    // The result depends on the device code, not only on the module. 003 is granted 177 but
    // refused 179, while 001 is granted 179. An empty module number is refused.
    for (const Case c : {Case{"001", "179", "1"}, Case{"002", "177", "1"}, Case{"003", "177", "1"},
                         Case{"003", "179", "0"}, Case{"009", "179", "0"}, Case{"001", "", "0"}}) {
        const QJsonObject reply =
            post("QXJY", requestBody(PermissionCheck::buildRequest(identity("QXJY", c.device), c.module)));
        EXPECT_EQ(reply.value("success_flag").toString(), c.flag) << c.device << " " << c.module;
        // The reply echoes the device code of the request, so each case can be matched to its
        // answer.
        EXPECT_EQ(reply.value("code").toString(), c.device);
        EXPECT_EQ(reply.value("operation").toString(), "QXJY");
    }
}
