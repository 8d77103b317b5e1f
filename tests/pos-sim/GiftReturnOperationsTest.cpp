// The simulator's gifts and returns: "ZCCX" and "TCCX" list a table's bill
// with the values a gift or return repeats, "ZC" and "TC" change that bill
// (whole or not at all), and a gift or return above the restaurant's amount
// asks for its one authorisation code. Driven by the app's own request
// texts.
#include "PosSimServer.h"
#include "SimTestClient.h"

#include "cart/ShopCartInfo.h"
#include "foundation/MenuTools.h"
#include "model/FoodItem.h"
#include "model/SeatInfo.h"
#include "support/RequestText.h"
#include "support/TestEnv.h"
#include "tables/BillQuery.h"
#include "tables/GiftReturnRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using GiftReturnRequest::Kind;
using namespace possim;
using namespace testsupport::requesttext;

namespace {

// Builds a stored bill line directly, without any order request. The price is per unit, as a
// string. The send time and waiter are fixed because no test checks them.
SimBillLine billLine(const QString &detailId, const QString &itemNo, const QString &name, const QString &unit,
                     double quantity, const QString &price)
{
    SimBillLine line;
    line.detailId = detailId;
    line.itemNo = itemNo;
    line.itemName = name;
    line.unitCode = unit;
    line.quantity = quantity;
    line.price = price;
    line.upItemModeNo = QStringLiteral("1");
    line.sendTime = QStringLiteral("12:00:00");
    line.orderEmp = QStringLiteral("W01");
    return line;
}

class GiftReturnOperationsTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        ASSERT_TRUE(server.start(0));
        // A02 is open with half a duck twice, a whole duck and 宫保鸡丁 (42).
        SimBill bill;
        bill.people = QStringLiteral("4");
        bill.waiter = QStringLiteral("W01");
        bill.openTime = QStringLiteral("2024-01-05 12:00:00");
        // Detail 1 holds two halves at 88, detail 2 a whole duck at 168 and detail 3 a single 42
        // dish. Detail 1 and detail 2 share item number 1011 and differ only in unit.
        bill.lines = {billLine("1", "1011", QStringLiteral("青禾烤鸭"), "02", 2, "88"),
                      billLine("2", "1011", QStringLiteral("青禾烤鸭"), "01", 1, "168"),
                      billLine("3", "1021", QStringLiteral("宫保鸡丁"), "-1", 1, "42")};
        // The last detail number in use. The gift tests show the next split-off lines getting
        // detail 4 and then 5, with free ids Z4 and Z5.
        bill.nextDetail = 3;
        server.restaurant().bills.insert(QStringLiteral("A02"), bill);
        // Without the occupied state the table would not be treated as open. GiftReturn queries on
        // A01, which has no bill, are refused.
        server.restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用"));
    }

    // A02 is inserted in SetUp, so this reference always reaches that bill.
    SimBill &bill() { return server.restaurant().bills[QStringLiteral("A02")]; }

    QJsonObject post(const QString &operation, const QByteArray &requestBody)
    {
        // Unlike the bill tests, the counter is not padded and no upload count is checked. Only a
        // complete response is required.
        const QString fileName = QStringLiteral("%1_2024010512304500%2_001.TXT").arg(operation).arg(++m_sent);
        const RawResponse response = uploadRequestText(server.port(), fileName, requestBody);
        EXPECT_TRUE(response.complete);
        return QJsonDocument::fromJson(response.body).object();
    }

    // Gift and return queries differ only in the operation word, ZCCX or TCCX, that they send with
    // the same bill-query request.
    QJsonObject query(Kind kind, const QString &deskNo = QStringLiteral("A02"))
    {
        SeatInfo table;
        table.id = QStringLiteral("D") + deskNo;
        table.code = deskNo;
        const QString word = GiftReturnRequest::queryOperation(kind);
        return post(word, requestBody(BillQuery::buildRequest({word, QStringLiteral("001"), QStringLiteral("0000ABC345")},
                                                       &table)));
    }

    // A line of the app's cart made from an item of the query's reply.
    static ShopCartInfoPtr lineOf(const QJsonObject &item, float quantity)
    {
        auto dish = std::make_shared<FoodItem>();
        dish->id = QStringLiteral("I") + item.value("no").toString();
        dish->code = item.value("no").toString();
        auto line = std::make_shared<ShopCartInfo>();
        line->foodItem = dish;
        line->scId = item.value("sc_id").toString();
        line->rz_free_id = item.value("rz_free_id").toString();
        line->unitCode = item.value("unit_code").toString();
        line->unitId = item.value("unit_id").toString();
        line->tdNum = quantity;
        return line;
    }

    // An empty code means no authorisation code is sent. Returns default to reason "C1", and the
    // gift tests pass "F1".
    QJsonObject send(Kind kind, const std::vector<ShopCartInfoPtr> &lines, const QString &code = QString(),
                     const QString &reason = QStringLiteral("C1"), const QString &deskNo = QStringLiteral("A02"))
    {
        GiftReturnRequest::Request request;
        request.deskId = QStringLiteral("D") + deskNo;
        request.deskNo = deskNo;
        request.lines = lines;
        request.reasonId = reason;
        request.reasonIsSellout = QStringLiteral("false");
        request.reasonIsBreak = QStringLiteral("false");
        request.timeStamp = QStringLiteral("12:30:45");
        request.authCode = code;
        const QString word = GiftReturnRequest::operation(kind);
        return post(word, requestBody(GiftReturnRequest::buildRequest(
                              kind, {word, QStringLiteral("001"), QStringLiteral("0000ABC345")}, request)));
    }

    // Returns an empty object when no item has that sc_id. A line built from it then carries empty
    // ids.
    static QJsonObject itemWithId(const QJsonObject &reply, const QString &scId)
    {
        for (const QJsonValue &value : reply.value("item_list").toArray()) {
            if (value.toObject().value("sc_id").toString() == scId)
                return value.toObject();
        }
        return {};
    }

    PosSimServer server;

private:
    int m_sent = 0;
};

} // namespace

TEST_F(GiftReturnOperationsTest, QueriesListTheBillWithTheValuesToRepeat)
{
    // Marks detail 3 as already given, with free id Z3, before either list is read.
    bill().lines[2].freeId = QStringLiteral("Z3");
    bill().lines[2].discName = QStringLiteral("赠");

    const QJsonObject gifts = query(Kind::Gift);
    EXPECT_EQ(gifts.value("operation").toString(), QStringLiteral("ZCCX"));
    EXPECT_EQ(gifts.value("success_flag").toString(), QStringLiteral("1"));
    EXPECT_EQ(gifts.value("desk_no").toString(), QStringLiteral("A02"));
    EXPECT_EQ(gifts.value("open_desk_user").toString(), QStringLiteral("W01"));
    const QJsonArray giftable = gifts.value("item_list").toArray();
    // Detail 3 is missing from the gift list, leaving details 1 and 2 in bill order.
    ASSERT_EQ(giftable.size(), 2) << "a given line is not offered again";
    const QJsonObject half = giftable[0].toObject();
    EXPECT_EQ(half.value("sc_id").toString(), QStringLiteral("1"));
    EXPECT_EQ(half.value("number").toString(), QStringLiteral("2"));
    EXPECT_EQ(half.value("free_number_max").toString(), QStringLiteral("2"));
    // The line's total: 2 × 88 = 176.
    EXPECT_EQ(half.value("total_price").toString(), QStringLiteral("176"));
    // The unit id joins the item number and the unit code, which tells the two 1011 lines apart.
    EXPECT_EQ(half.value("unit_id").toString(), QStringLiteral("U1011-02"));
    EXPECT_EQ(giftable[1].toObject().value("unit_id").toString(), QStringLiteral("U1011-01"));
    EXPECT_EQ(half.value("up_item_mode_id").toString(), QStringLiteral("000000001"));
    // A line that has not been given carries no free id at all, not even an empty one.
    EXPECT_FALSE(half.contains("rz_free_id"));

    const QJsonObject returns = query(Kind::Return);
    EXPECT_EQ(returns.value("operation").toString(), QStringLiteral("TCCX"));
    const QJsonArray returnable = returns.value("item_list").toArray();
    ASSERT_EQ(returnable.size(), 3);
    // The return list still offers the given line, marked with disc_flg and its free id. Its total
    // is 0, and it has no gift maximum.
    const QJsonObject given = returnable[2].toObject();
    EXPECT_EQ(given.value("disc_flg").toString(), QStringLiteral("1"));
    EXPECT_EQ(given.value("rz_free_id").toString(), QStringLiteral("Z3"));
    EXPECT_EQ(given.value("total_price").toString(), QStringLiteral("0"));
    EXPECT_FALSE(given.contains("free_number_max"));

    // The bill query's refusals.
    EXPECT_EQ(query(Kind::Gift, QStringLiteral("A01")).value("success_flag").toString(), QStringLiteral("0"));
    // X99 is unknown, and A01 above has no bill. Both queries are refused.
    EXPECT_EQ(query(Kind::Return, QStringLiteral("X99")).value("success_flag").toString(), QStringLiteral("0"));
}

TEST_F(GiftReturnOperationsTest, GiftMakesLinesFree)
{
    const QJsonObject listed = query(Kind::Gift);
    // One of the two halves, and the 宫保鸡丁 whole: 88 + 42 = 130, no code needed.
    const QJsonObject reply = send(Kind::Gift, {lineOf(itemWithId(listed, "1"), 1), lineOf(itemWithId(listed, "3"), 1)},
                                   QString(), QStringLiteral("F1"));
    // 88 + 42 = 130 stays below the authorisation amount, so no code is asked for.
    ASSERT_EQ(reply.value("success_flag").toString(), QStringLiteral("1")) << reply.value("message").toString().toStdString();
    EXPECT_EQ(reply.value("operation").toString(), QStringLiteral("ZC"));

    // One half is split off from detail 1 into a new free line, detail 4, placed right after it.
    // Detail 3 was given whole, so it stays in place and takes Z3 from its own detail number.
    ASSERT_EQ(bill().lines.size(), 4);
    EXPECT_EQ(bill().lines[0].quantity, 1.0);
    EXPECT_TRUE(bill().lines[0].freeId.isEmpty());
    EXPECT_EQ(bill().lines[1].detailId, QStringLiteral("4")) << "the given part follows its line";
    EXPECT_EQ(bill().lines[1].quantity, 1.0);
    EXPECT_EQ(bill().lines[1].freeId, QStringLiteral("Z4"));
    // The new free line's subtotal is 0, because its value was given away.
    EXPECT_EQ(bill().lines[1].subtotal(), QStringLiteral("0"));
    EXPECT_EQ(bill().lines[3].freeId, QStringLiteral("Z3"));
    EXPECT_EQ(bill().lines[3].discName, QStringLiteral("赠"));

    // What the tablet reads back: the free lines are no longer giftable.
    const QJsonArray giftable = query(Kind::Gift).value("item_list").toArray();
    // Details 1 and 2 remain. Detail 1 now offers only its one paid half.
    ASSERT_EQ(giftable.size(), 2);
    EXPECT_EQ(giftable[0].toObject().value("free_number_max").toString(), QStringLiteral("1"));
    // Returns still list all four lines, the free ones included.
    EXPECT_EQ(query(Kind::Return).value("item_list").toArray().size(), 4);

    // One of three given: the new free line holds the one, its line the two left.
    ASSERT_EQ(bill().lines[2].detailId, QStringLiteral("2"));
    // Set directly, so the next gift takes only part of a line.
    bill().lines[2].quantity = 3;
    const QJsonObject part = send(Kind::Gift, {lineOf(itemWithId(query(Kind::Gift), "2"), 1)}, QString(),
                                  QStringLiteral("F1"));
    ASSERT_EQ(part.value("success_flag").toString(), QStringLiteral("1")) << part.value("message").toString().toStdString();
    // A fifth line, Z5, holds the one given duck, and detail 2 keeps the two paid ones.
    ASSERT_EQ(bill().lines.size(), 5);
    EXPECT_EQ(bill().lines[2].quantity, 2.0);
    EXPECT_TRUE(bill().lines[2].freeId.isEmpty());
    EXPECT_EQ(bill().lines[3].freeId, QStringLiteral("Z5"));
    EXPECT_EQ(bill().lines[3].quantity, 1.0);
}

TEST_F(GiftReturnOperationsTest, ReturnTakesQuantitiesOff)
{
    const QJsonObject listed = query(Kind::Return);
    // 2 − 1.5 = 0.5 halves stay on detail 1. Detail 3 is returned whole.
    const QJsonObject reply = send(Kind::Return, {lineOf(itemWithId(listed, "1"), 1.5f), lineOf(itemWithId(listed, "3"), 1)});
    ASSERT_EQ(reply.value("success_flag").toString(), QStringLiteral("1")) << reply.value("message").toString().toStdString();
    // Detail 3 leaves the bill, so detail 2 moves up to index 1.
    ASSERT_EQ(bill().lines.size(), 2) << "a line returned whole leaves the bill";
    EXPECT_EQ(bill().lines[0].quantity, 0.5);
    EXPECT_EQ(bill().lines[1].detailId, QStringLiteral("2"));
    const QJsonArray left = query(Kind::Return).value("item_list").toArray();
    ASSERT_EQ(left.size(), 2);
    // The remaining quantity is printed without trailing zeros.
    EXPECT_EQ(left[0].toObject().value("number").toString(), QStringLiteral("0.5"));
}

TEST_F(GiftReturnOperationsTest, RefusalsLeaveTheBillAsItWas)
{
    const QJsonObject listed = query(Kind::Return);
    const ShopCartInfoPtr half = lineOf(itemWithId(listed, "1"), 1);
    ShopCartInfoPtr wrongUnit = lineOf(itemWithId(listed, "1"), 1);
    wrongUnit->unitId = QStringLiteral("U1011-01");
    ShopCartInfoPtr unknown = lineOf(itemWithId(listed, "1"), 1);
    unknown->scId = QStringLiteral("99");
    const ShopCartInfoPtr tooMany = lineOf(itemWithId(listed, "1"), 3);
    const ShopCartInfoPtr none = lineOf(itemWithId(listed, "1"), 0);
    struct Case
    {
        const char *name;
        Kind kind;
        std::vector<ShopCartInfoPtr> lines;
        QString reason;
        QString deskNo;
    };
    // Every case must fail on its own, before anything is written. "no entries" sends an empty
    // list. The last four go past what the line holds: 3 of 2, 1 + 1 + 1 of 2, 0, or a table with
    // no bill or no table at all.
    const Case cases[] = {
        {"no reason", Kind::Return, {half}, QString(), "A02"},
        {"no gift reason", Kind::Gift, {half}, QString(), "A02"},
        {"no entries", Kind::Return, {}, "C1", "A02"},
        {"a line not on the bill", Kind::Return, {unknown}, "C1", "A02"},
        {"another size's unit id", Kind::Return, {wrongUnit}, "C1", "A02"},
        {"more than the line holds", Kind::Gift, {tooMany}, "F1", "A02"},
        {"one line named twice, too much together", Kind::Return, {half, half, half}, "C1", "A02"},
        {"no quantity", Kind::Return, {none}, "C1", "A02"},
        {"a table without a bill", Kind::Return, {half}, "C1", "A01"},
        {"an unknown table", Kind::Gift, {half}, "F1", "X99"},
    };
    // A snapshot used after each case to check that no quantity or free id has moved.
    const QList<SimBillLine> before = bill().lines;
    for (const Case &c : cases) {
        const QJsonObject reply = send(c.kind, c.lines, QString(), c.reason, c.deskNo);
        EXPECT_EQ(reply.value("success_flag").toString(), QStringLiteral("0")) << c.name;
        EXPECT_FALSE(reply.value("message").toString().isEmpty()) << c.name;
        // These refusals never reach the authorisation step, so they carry no auth_flg.
        EXPECT_FALSE(reply.contains("auth_flg")) << c.name;
        ASSERT_EQ(bill().lines.size(), before.size()) << c.name;
        for (qsizetype i = 0; i < before.size(); ++i) {
            EXPECT_EQ(bill().lines[i].quantity, before[i].quantity) << c.name;
            EXPECT_EQ(bill().lines[i].freeId, before[i].freeId) << c.name;
        }
    }

    // A line given already is not given again.
    bill().lines[2].freeId = QStringLiteral("Z3");
    // The request is built from the list read before detail 3 was marked. The refusal therefore
    // comes from the stored bill, not from the request.
    const QJsonObject again = send(Kind::Gift, {lineOf(itemWithId(listed, "3"), 1)}, QString(), QStringLiteral("F1"));
    EXPECT_EQ(again.value("success_flag").toString(), QStringLiteral("0"));
}

TEST_F(GiftReturnOperationsTest, AboveTheAmountTheOneCodeIsAsked)
{
    const QJsonObject listed = query(Kind::Return);
    // The whole duck (168) and the 宫保鸡丁 (42): 210 is above 200.
    const std::vector<ShopCartInfoPtr> lines = {lineOf(itemWithId(listed, "2"), 1), lineOf(itemWithId(listed, "3"), 1)};
    // Gifts and returns share the same amount rule and the same replies. Both kinds are asked for
    // a code and both refuse a wrong one.
    for (Kind kind : {Kind::Gift, Kind::Return}) {
        const QJsonObject asked = send(kind, lines, QString(), QStringLiteral("R"));
        EXPECT_EQ(asked.value("success_flag").toString(), QStringLiteral("0"));
        EXPECT_EQ(asked.value("auth_flg").toString(), QStringLiteral("0"));
        EXPECT_TRUE(asked.value("message").toString().contains(QStringLiteral("请输入授权码")));
        // A wrong code is answered with the same auth_flg "0" as a missing one, but with its own
        // message.
        const QJsonObject wrong = send(kind, lines, QStringLiteral("1234"), QStringLiteral("R"));
        EXPECT_EQ(wrong.value("auth_flg").toString(), QStringLiteral("0"));
        EXPECT_EQ(wrong.value("message").toString(), QStringLiteral("授权码错误，请重新输入"));
    }
    // None of the four requests changed the bill.
    EXPECT_EQ(bill().lines.size(), 3);
    EXPECT_TRUE(bill().lines[1].freeId.isEmpty());

    // At the amount no code is needed; the amount is the restaurant's to set.
    server.restaurant().giftReturnAuthAmount = 210;
    // With the amount raised to 210, a total equal to it needs no code. Only a total above the
    // amount asks for one. Details 2 and 3 become free.
    EXPECT_EQ(send(Kind::Gift, lines, QString(), QStringLiteral("F1")).value("success_flag").toString(),
              QStringLiteral("1"));
    // The amount is lowered to 10, so any priced line now needs the code.
    server.restaurant().giftReturnAuthAmount = 10;
    // Returning given lines costs nothing: no code.
    const QJsonObject freeOnes = query(Kind::Return);
    // Detail 2 is free now, so its total of 0 stays within even this amount.
    EXPECT_EQ(send(Kind::Return, {lineOf(itemWithId(freeOnes, "2"), 1)}).value("success_flag").toString(),
              QStringLiteral("1"));
    // The code opens the rest.
    const QJsonObject half = send(Kind::Return, {lineOf(itemWithId(freeOnes, "1"), 1)}, QStringLiteral("6666"));
    // Half a duck at 88 is above 10. It passes only because the code sent here is accepted where
    // 1234 was not.
    EXPECT_EQ(half.value("success_flag").toString(), QStringLiteral("1"));
    // 2 − 1 = 1 half left on detail 1.
    EXPECT_EQ(bill().lines[0].quantity, 1.0);
}
