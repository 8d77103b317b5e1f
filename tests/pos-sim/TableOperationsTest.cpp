// The simulator's table operations over its restaurant: opening tables,
// orders on their bills and the table states, driven by the app's own
// request texts and counted as the simulator received them.
#include "PosSimServer.h"
#include "SimTestClient.h"

#include "foundation/MenuTools.h"
#include "platform/TextCodec.h"
#include "support/RequestText.h"
#include "support/TestEnv.h"
#include "tables/OpenTable.h"
#include "tables/TableStates.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace possim;
using namespace testsupport::requesttext;

namespace {

// An order as the app writes it for the sample restaurant (table V01): 麻婆豆腐
// with a practice, half a 宫保鸡丁 with memos, two 商务套餐 with three items.
QByteArray goldenOrder()
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions returning
    // void; a failed open yields an empty order.
    QFile file(QStringLiteral(MENU_SOURCE_DIR "/tests/menu_mode/golden/DC.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class TableOperationsTest : public testsupport::FreshRootsTest
{
protected:
    // The base class prepares first; then the server starts on a system-chosen port with no data
    // folder set, and the cases find the sample restaurant in it.
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        ASSERT_TRUE(server.start(0));
    }

    // Posts the body as the transport does, under a request-file name of its
    // own; returns the reply object.
    QJsonObject post(const QString &operation, const QByteArray &requestBody)
    {
        // One counter runs over all operations, so each name is new: the third post, whatever its
        // operation, ends in 003_001.TXT after its prefix.
        const QString fileName = QStringLiteral("%1_20240105123045%2_001.TXT").arg(operation).arg(++m_sent, 3, 10,
                                                                                                  QLatin1Char('0'));
        fileNames[operation].append(fileName);
        // Each post uses a connection of its own, through uploadRequestText with the app's upload
        // headers.
        const RawResponse response = uploadRequestText(server.port(), fileName, requestBody);
        EXPECT_TRUE(response.complete);
        EXPECT_EQ(response.status, 200);
        return QJsonDocument::fromJson(response.body).object();
    }

    // The desk id is D followed by the desk number, so V01 gives DV01.
    QJsonObject openTable(const QString &deskNo, const QString &number, const QString &waiter = "W01")
    {
        OpenTable::Request request;
        request.desk_id = QStringLiteral("D") + deskNo;
        request.desk_no = deskNo;
        request.user_no = waiter;
        request.number = number;
        return post("KT", requestBody(OpenTable::buildRequest(testIdentity("KT"), request)));
    }

    // desk_no -> desk_state_no of a state query.
    QHash<QString, QString> queryStates()
    {
        // Entries are keyed by desk_no; a repeated desk_no would keep the later state.
        const QJsonObject reply = post("BFZT", requestBody(TableStates::buildRequest(testIdentity("BFZT"))));
        EXPECT_EQ(reply.value("success_flag").toString(), "1");
        QHash<QString, QString> states;
        for (const QJsonValue &entry : reply.value("desk_state_list").toArray())
            states.insert(entry["desk_no"].toString(), entry["desk_state_no"].toString());
        return states;
    }

    // Every request-file name was received exactly once, and nothing else.
    void expectEachUploadedOnce()
    {
        // Comparing the summed names with requestCount also shows that the server received no
        // request beyond these posts, such as a repeated upload.
        int total = 0;
        for (const QStringList &names : std::as_const(fileNames)) {
            for (const QString &name : names) {
                EXPECT_EQ(server.uploadCount(name), 1) << name.toStdString();
                ++total;
            }
        }
        EXPECT_EQ(server.requestCount(), total);
    }

    SimRestaurant &restaurant() { return server.restaurant(); }

    PosSimServer server;
    QHash<QString, QStringList> fileNames;

private:
    int m_sent = 0;
};

} // namespace

TEST_F(TableOperationsTest, TablesAndDishesComeFromTheSampleRestaurant)
{
    const SimTable *v01 = restaurant().findTable("V01");
    ASSERT_NE(v01, nullptr);
    EXPECT_EQ(v01->name, QStringLiteral("牡丹厅"));
    EXPECT_EQ(v01->groupCode, "02");
    EXPECT_EQ(restaurant().stateNameOf("V01"), QStringLiteral("空闲"));
    const SimDish *duck = restaurant().findDish("1011");
    ASSERT_NE(duck, nullptr);
    ASSERT_EQ(duck->units.size(), 2);
    EXPECT_EQ(duck->units[1].name, QStringLiteral("半只"));
    ASSERT_NE(restaurant().findDish("1023"), nullptr);
    // A dish without sizes is expected to carry one unit, code -1, at its base price of 28.
    EXPECT_EQ(restaurant().findDish("1023")->units.value(0).code, "-1"); // no listed sizes
    EXPECT_EQ(restaurant().findDish("1023")->units.value(0).price, "28");

    // Every table is reported, all free at start.
    const QHash<QString, QString> states = queryStates();
    // One entry per table, each with the code whose name is the free state.
    EXPECT_EQ(states.size(), restaurant().tables.size());
    for (auto it = states.begin(); it != states.end(); ++it)
        EXPECT_EQ(it.value(), restaurant().stateCodeNamed(QStringLiteral("空闲"))) << it.key().toStdString();
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, OpenedTableTakesTheOrderOnItsBill)
{
    const QJsonObject opened = openTable("V01", "4");
    EXPECT_EQ(opened.value("success_flag").toString(), "1");
    EXPECT_EQ(opened.value("operation").toString(), "KT");
    EXPECT_EQ(opened.value("machine_no").toString(), "0000ABC345");
    EXPECT_EQ(opened.value("self_help_money").toString(), "0");
    // Opening creates a bill keyed by desk number that holds the head-count and waiter as sent.
    ASSERT_TRUE(restaurant().bills.contains("V01"));
    EXPECT_EQ(restaurant().bills["V01"].people, "4");
    EXPECT_EQ(restaurant().bills["V01"].waiter, "W01");

    // The stored order names V01, just opened above; an order to a table that is not open is
    // refused, as a later case shows.
    const QJsonObject ordered = post("DC", goldenOrder());
    EXPECT_EQ(ordered.value("success_flag").toString(), "1") << ordered.value("message").toString().toStdString();
    EXPECT_EQ(ordered.value("operation").toString(), "DC");

    const SimBill &bill = restaurant().bills["V01"];
    ASSERT_EQ(bill.lines.size(), 3);
    EXPECT_EQ(bill.orders, 1);
    EXPECT_EQ(bill.cardNo, "8800001");
    EXPECT_EQ(bill.orderMemos, QStringList({"0401", "0502"}));
    // The remark contains escaped quotes spelling out a number field; it is kept as one literal
    // remark, so the quotes did not end the string.
    EXPECT_EQ(bill.remarks, QStringList{QStringLiteral("x\",\"number\":\"99")});
    const SimBillLine &tofu = bill.lines[0];
    // Line detail ids count from 1 on the bill.
    EXPECT_EQ(tofu.detailId, "1");
    EXPECT_EQ(tofu.itemName, QStringLiteral("麻婆豆腐"));
    EXPECT_EQ(tofu.unitCode, "-1");
    EXPECT_EQ(tofu.quantity, 1.0);
    EXPECT_EQ(tofu.price, "28");
    EXPECT_EQ(tofu.memo, QStringLiteral("少放花椒"));
    EXPECT_EQ(tofu.requestNos, QStringList{"0203"});
    EXPECT_EQ(bill.lines[1].quantity, 0.5);
    // The escaped quotes, newline and backslash in the memo come out decoded.
    EXPECT_EQ(bill.lines[1].memo, QStringLiteral("多放\"葱\"\n\\"));
    EXPECT_EQ(bill.lines[1].upItemModeNo, "2");
    const SimBillLine &setMeal = bill.lines[2];
    EXPECT_EQ(setMeal.itemNo, "1071");
    EXPECT_EQ(setMeal.quantity, 2.0);
    ASSERT_EQ(setMeal.packageItems.size(), 3);
    EXPECT_EQ(setMeal.packageItems[2].itemName, QStringLiteral("酸辣汤"));
    // Set-meal items keep a fractional quantity of their own, here 1.5.
    EXPECT_EQ(setMeal.packageItems[2].quantity, 1.5);

    // A second order adds to the same bill.
    EXPECT_EQ(post("DC", goldenOrder()).value("success_flag").toString(), "1");
    EXPECT_EQ(restaurant().bills["V01"].lines.size(), 6);
    EXPECT_EQ(restaurant().bills["V01"].lines.last().detailId, "6");

    // The state query now reports the table occupied and the others free.
    const QHash<QString, QString> states = queryStates();
    EXPECT_EQ(states.value("V01"), restaurant().stateCodeNamed(QStringLiteral("占用")));
    EXPECT_EQ(states.value("V02"), restaurant().stateCodeNamed(QStringLiteral("空闲")));
    // One KT upload, two DC uploads and one state query, each received once.
    EXPECT_EQ(fileNames["KT"].size(), 1);
    EXPECT_EQ(fileNames["DC"].size(), 2);
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, OccupiedOrUnknownTableOrBadHeadCountIsNotOpened)
{
    ASSERT_EQ(openTable("A01", "2").value("success_flag").toString(), "1");
    // With A01 opened and V02 set reserved directly, the cases meet an occupied table, a reserved
    // one, an unknown one and three bad head-counts on a free one.
    ASSERT_TRUE(restaurant().setTableState("V02", QStringLiteral("预订")));
    struct Case
    {
        const char *desk;
        const char *number;
        QString message;
    };
    // Head-counts that are empty, zero or carry a non-digit suffix all get the same message.
    const Case cases[] = {
        {"A01", "6", QStringLiteral("大厅1号桌已被占用")},
        {"V02", "2", QStringLiteral("芙蓉厅当前为预订，不能开台")},
        {"Z99", "2", QStringLiteral("桌台Z99不存在")},
        {"A02", "", QStringLiteral("人数不正确")},
        {"A02", "0", QStringLiteral("人数不正确")},
        {"A02", "2人", QStringLiteral("人数不正确")},
    };
    for (const Case &c : cases) {
        const QJsonObject reply = openTable(c.desk, c.number, "W02");
        EXPECT_EQ(reply.value("success_flag").toString(), "0") << c.desk;
        EXPECT_EQ(reply.value("message").toString(), c.message) << c.desk;
        EXPECT_EQ(reply.value("operation").toString(), "KT") << "a refusal still repeats the request";
    }
    // The refused reopening with 6 people and W02 left the first opening's 2 people and W01
    // untouched.
    EXPECT_EQ(restaurant().bills["A01"].people, "2") << "the first opening stands";
    EXPECT_EQ(restaurant().bills["A01"].waiter, "W01");
    EXPECT_FALSE(restaurant().bills.contains("A02"));
    EXPECT_EQ(restaurant().stateNameOf("A02"), QStringLiteral("空闲"));
    EXPECT_EQ(restaurant().stateNameOf("V02"), QStringLiteral("预订"));
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, OrderIsRefusedWholeForAnUnknownDishSizeOrQuantity)
{
    ASSERT_EQ(openTable("V01", "4").value("success_flag").toString(), "1");
    const QByteArray order = goldenOrder();
    struct Case
    {
        const char *name;
        QByteArray from;
        QByteArray to;
        QString message;
    };
    const Case cases[] = {
        {"unknown dish", "\"no\":\"1021\"", "\"no\":\"9999\"", QStringLiteral("菜品9999不存在")},
        {"unknown set-meal item", "\"no\":\"1052\"", "\"no\":\"8888\"", QStringLiteral("菜品8888不存在")},
        {"unknown size", "\"unit_code\":\"-1\",\r\n        \"temp_item_name\"",
         "\"unit_code\":\"07\",\r\n        \"temp_item_name\"", QStringLiteral("菜品麻婆豆腐没有规格07")},
        {"no quantity", "\"number\":\"0.5\"", "\"number\":\"0\"", QStringLiteral("菜品宫保鸡丁的数量不正确")},
    };
    for (const Case &c : cases) {
        // Each case spoils a fresh copy, and the ASSERT that the pattern occurs stops a case that
        // would send the order unchanged. The unknown-size pattern includes the following
        // temp_item_name key and its indentation, so only unit codes laid out that way change.
        QByteArray spoilt = order;
        ASSERT_TRUE(spoilt.contains(c.from)) << c.name;
        spoilt.replace(c.from, c.to);
        const QJsonObject reply = post("DC", spoilt);
        EXPECT_EQ(reply.value("success_flag").toString(), "0") << c.name;
        EXPECT_EQ(reply.value("message").toString(), c.message) << c.name;
    }
    EXPECT_TRUE(restaurant().bills["V01"].lines.isEmpty()) << "no line of a refused order stays";
    // orders stays 0: a refused order does not count, even though the rest of its lines were
    // valid.
    EXPECT_EQ(restaurant().bills["V01"].orders, 0);
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, OrderToATableThatIsNotOpenIsRefused)
{
    QByteArray toA02 = goldenOrder();
    // Retargets the stored order from V01 to A02, which was never opened.
    toA02.replace("\"desk_no\":\"V01\"", "\"desk_no\":\"A02\"");
    QJsonObject reply = post("DC", toA02);
    EXPECT_EQ(reply.value("success_flag").toString(), "0");
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("大厅2号桌未开台"));
    EXPECT_FALSE(restaurant().bills.contains("A02"));

    // A reserved table takes the order directly and becomes occupied.
    ASSERT_TRUE(restaurant().setTableState("A02", QStringLiteral("预订")));
    reply = post("DC", toA02);
    EXPECT_EQ(reply.value("success_flag").toString(), "1");
    EXPECT_EQ(restaurant().stateNameOf("A02"), QStringLiteral("占用"));
    EXPECT_EQ(restaurant().bills["A02"].lines.size(), 3);
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, SoldOutRefreshReportsTheRestaurantsList)
{
    // Appended after the sample's own entries, this entry comes third in the reply; the first two
    // come from the sample restaurant.
    restaurant().selloutList.append({"2016", "1", "2.5"});
    // The sold-out refresh request carries only the identity lines: operation, code and
    // machine_no.
    const QStringList lines{QStringLiteral("{"), MenuTools::valueLine(4, "operation", "PXZT"),
                            MenuTools::valueLine(4, "code", "001"),
                            MenuTools::valueLine(4, "machine_no", "0000ABC345", true), QStringLiteral("}")};
    const QJsonArray list = post("PXZT", requestBody(lines)).value("item_sellout_limit_list").toArray();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]["no"].toString(), "1014");
    EXPECT_EQ(list[0]["state"].toString(), "0");
    EXPECT_EQ(list[1]["limit_number"].toString(), "3");
    EXPECT_EQ(list[2]["limit_number"].toString(), "2.5");
}

TEST_F(TableOperationsTest, DataFolderWithBaseDataGivesTheRestaurantItsTables)
{
    // A table opened before the folder switch shows that the switch drops the old bills.
    ASSERT_EQ(openTable("V01", "4").value("success_flag").toString(), "1");
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(QStringLiteral("基础数据.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // GB 18030 text with CR LF line breaks holding a state list (7 free, 8 occupied), one table K1
    // and one item D1 with a unit name.
    file.write(platform::encodeGb18030(QStringLiteral(
        "{\r\n\"desk_state_list\":[{\"no\":\"7\",\"name\":\"空闲\"},{\"no\":\"8\",\"name\":\"占用\"}],\r\n"
        "\"desk_name_list\":[{\"id\":\"1\",\"no\":\"K1\",\"name\":\"一号\"}],\r\n"
        "\"item_list\":[{\"id\":\"9\",\"no\":\"D1\",\"name\":\"面\",\"price\":\"9\",\"unit\":\"碗\"}]\r\n}")));
    file.close();
    // Setting the data folder on the running server replaces its restaurant with the one read from
    // the base-data file.
    server.setDataDir(dir.path());

    ASSERT_EQ(restaurant().tables.size(), 1);
    EXPECT_TRUE(restaurant().bills.isEmpty()) << "a new restaurant starts without bills";
    // K1 reports the file's free code 7, and after opening the file's occupied code 8, so the
    // state codes come from the file and not from the sample.
    EXPECT_EQ(queryStates(), (QHash<QString, QString>{{"K1", "7"}}));
    EXPECT_EQ(openTable("K1", "1").value("success_flag").toString(), "1");
    EXPECT_EQ(queryStates().value("K1"), "8");
    // The item's unit field becomes its single unit name.
    EXPECT_EQ(restaurant().findDish("D1")->units.value(0).name, QStringLiteral("碗"));
}

// ---- the waiter's opening, reservation and table change -------------------------

namespace {

// A waiter's opening: order mode 2, head-count 0, and the guests given only as counts per customer
// type, each pair being (type code, count).
OpenTable::Request waiterOpening(const QString &deskNo, const QList<QPair<QString, QString>> &types)
{
    OpenTable::Request request;
    request.desk_id = QStringLiteral("D") + deskNo;
    request.desk_no = deskNo;
    request.user_no = QStringLiteral("W02");
    request.order_mode = QStringLiteral("2");
    request.number = QStringLiteral("0");
    request.customerTypeNumbers = types;
    return request;
}

// Builds a table-change request line by line; the auth code is empty unless given. The cases
// expect auth_flg 0 when no code is sent and 1 once one is.
QByteArray tableChange(const QString &from, const QString &to, const QString &code = QString())
{
    QStringList lines{QStringLiteral("{"),
                      MenuTools::valueLine(4, "operation", "HT"),
                      MenuTools::valueLine(4, "code", "001"),
                      MenuTools::valueLine(4, "machine_no", "0000ABC345"),
                      MenuTools::valueLine(4, "old_desk_id", "D" + from),
                      MenuTools::valueLine(4, "old_desk_no", from),
                      MenuTools::valueLine(4, "new_desk_id", "D" + to),
                      MenuTools::valueLine(4, "auth_code", code),
                      MenuTools::valueLine(4, "new_desk_no", to, true),
                      QStringLiteral("}")};
    return requestBody(lines);
}

} // namespace

TEST_F(TableOperationsTest, WaiterOpensWithCountsPerCustomerType)
{
    // The sample restaurant has three customer types; type 7 is not among them.
    ASSERT_EQ(restaurant().customerTypes.size(), 3);
    const QJsonObject opened =
        post("KT", requestBody(OpenTable::buildRequest(testIdentity("KT"), waiterOpening("A03", {{"1", "3"}, {"3", "1"}}))));
    ASSERT_EQ(opened.value("success_flag").toString(), "1") << opened.value("message").toString().toStdString();
    const SimBill &bill = restaurant().bills["A03"];
    EXPECT_EQ(bill.orderMode, "2");
    // The people count is the sum of the counts, 3 of type 1 plus 1 of type 3 giving 4, and the
    // pairs are kept in the order sent.
    EXPECT_EQ(bill.people, "4");
    EXPECT_EQ(bill.customerCounts, (QList<QPair<QString, QString>>{{"1", "3"}, {"3", "1"}}));
    EXPECT_EQ(bill.waiter, "W02");
    EXPECT_EQ(restaurant().stateNameOf("A03"), QStringLiteral("占用"));

    struct Case
    {
        const char *name;
        QList<QPair<QString, QString>> types;
        QString message;
    };
    // No pairs, a zero count even beside a valid one, or a count that is not a number all get the
    // head-count message; an unknown type gets a message naming it.
    const Case cases[] = {
        {"no guests", {}, QStringLiteral("人数不正确")},
        {"unknown customer type", {{"7", "2"}}, QStringLiteral("客层7不存在")},
        {"count zero", {{"1", "0"}}, QStringLiteral("人数不正确")},
        {"count zero beside another", {{"1", "2"}, {"2", "0"}}, QStringLiteral("人数不正确")},
        {"count no number", {{"2", "两"}}, QStringLiteral("人数不正确")},
    };
    for (const Case &c : cases) {
        const QJsonObject reply =
            post("KT", requestBody(OpenTable::buildRequest(testIdentity("KT"), waiterOpening("A04", c.types))));
        EXPECT_EQ(reply.value("success_flag").toString(), "0") << c.name;
        EXPECT_EQ(reply.value("message").toString(), c.message) << c.name;
    }
    EXPECT_FALSE(restaurant().bills.contains("A04"));
    EXPECT_EQ(restaurant().stateNameOf("A04"), QStringLiteral("空闲"));
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, ReservationOpensOnlyAReservedTableAndKeepsItReserved)
{
    ASSERT_TRUE(restaurant().setTableState("V03", QStringLiteral("预订")));
    OpenTable::Request free = waiterOpening("A05", {});
    free.order_mode = QStringLiteral("1");
    free.number = QStringLiteral("2");
    // YDKT on a free table is refused: opening a reservation needs a table already in the reserved
    // state.
    QJsonObject reply = post("YDKT", requestBody(OpenTable::buildRequest(testIdentity("YDKT"), free)));
    EXPECT_EQ(reply.value("success_flag").toString(), "0");
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("大厅5号桌当前为空闲，不能预订开台"));
    EXPECT_EQ(reply.value("operation").toString(), "YDKT");

    // Order mode "1" without guests: a reservation needs no head-count.
    OpenTable::Request reserved = free;
    reserved.desk_id = "DV03";
    reserved.desk_no = "V03";
    reserved.number = QStringLiteral("0");
    // V03 was set reserved above. The opening succeeds with 0 people, the table stays reserved
    // rather than becoming occupied, and the bill is marked reserved.
    reply = post("YDKT", requestBody(OpenTable::buildRequest(testIdentity("YDKT"), reserved)));
    ASSERT_EQ(reply.value("success_flag").toString(), "1") << reply.value("message").toString().toStdString();
    EXPECT_EQ(reply.value("self_help_money").toString(), "0");
    EXPECT_EQ(restaurant().stateNameOf("V03"), QStringLiteral("预订"));
    EXPECT_TRUE(restaurant().bills["V03"].reserved);
    EXPECT_EQ(restaurant().bills["V03"].people, "0");

    // Opening the same reserved table a second time is refused as already opened.
    reply = post("YDKT", requestBody(OpenTable::buildRequest(testIdentity("YDKT"), reserved)));
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("兰亭已开台"));
    expectEachUploadedOnce();
}

TEST_F(TableOperationsTest, TableChangeMovesTheBillAndAsksForACodeOntoATableInUse)
{
    ASSERT_EQ(openTable("A01", "2").value("success_flag").toString(), "1");
    ASSERT_EQ(openTable("A02", "3").value("success_flag").toString(), "1");
    // The order is moved to A01 so that the bill being changed carries three lines.
    QByteArray order = goldenOrder();
    order.replace("\"desk_no\":\"V01\"", "\"desk_no\":\"A01\"");
    ASSERT_EQ(post("DC", order).value("success_flag").toString(), "1");

    // Onto a free table at once: the bill and the state move.
    QJsonObject reply = post("HT", tableChange("A01", "A06"));
    ASSERT_EQ(reply.value("success_flag").toString(), "1") << reply.value("message").toString().toStdString();
    EXPECT_EQ(reply.value("operation").toString(), "HT");
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("大厅1号桌已换到大厅6号桌"));
    EXPECT_FALSE(restaurant().bills.contains("A01"));
    EXPECT_EQ(restaurant().bills["A06"].lines.size(), 3);
    EXPECT_EQ(restaurant().stateNameOf("A01"), QStringLiteral("空闲"));
    EXPECT_EQ(restaurant().stateNameOf("A06"), QStringLiteral("占用"));

    // Onto an occupied table: a code is asked for, a wrong one refused, nothing moves.
    reply = post("HT", tableChange("A06", "A02"));
    EXPECT_EQ(reply.value("success_flag").toString(), "0");
    EXPECT_EQ(reply.value("auth_flg").toString(), "0");
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("大厅2号桌当前为占用，请输入授权码"));
    reply = post("HT", tableChange("A06", "A02", "1234"));
    EXPECT_EQ(reply.value("success_flag").toString(), "0");
    EXPECT_EQ(reply.value("auth_flg").toString(), "1");
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("授权码错误"));
    EXPECT_EQ(restaurant().bills["A06"].lines.size(), 3);
    EXPECT_TRUE(restaurant().bills["A02"].lines.isEmpty());

    // The restaurant's code joins the two parties on the target table.
    reply = post("HT", tableChange("A06", "A02", "8888"));
    ASSERT_EQ(reply.value("success_flag").toString(), "1");
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("大厅6号桌已并入大厅2号桌"));
    EXPECT_FALSE(restaurant().bills.contains("A06"));
    EXPECT_EQ(restaurant().bills["A02"].lines.size(), 3);
    EXPECT_EQ(restaurant().bills["A02"].people, "5");
    EXPECT_EQ(restaurant().stateNameOf("A06"), QStringLiteral("空闲"));

    struct Case
    {
        const char *from;
        const char *to;
        QString message;
    };
    // The code 8888 goes with each case, so these refusals come from the tables themselves: a
    // table not opened, the same table twice, an unknown target, an unknown source. auth_flg is 1
    // in each, because a code was given.
    const Case cases[] = {
        {"A03", "A04", QStringLiteral("大厅3号桌未开台")},
        {"A02", "A02", QStringLiteral("新桌台与原桌台相同")},
        {"A02", "Z99", QStringLiteral("桌台Z99不存在")},
        {"Z98", "A04", QStringLiteral("桌台Z98不存在")},
    };
    for (const Case &c : cases) {
        reply = post("HT", tableChange(c.from, c.to, "8888"));
        EXPECT_EQ(reply.value("success_flag").toString(), "0") << c.from << c.to;
        EXPECT_EQ(reply.value("message").toString(), c.message) << c.from << c.to;
        EXPECT_EQ(reply.value("auth_flg").toString(), "1") << c.from << c.to;
    }
    EXPECT_EQ(restaurant().bills["A02"].lines.size(), 3);
    expectEachUploadedOnce();
}
