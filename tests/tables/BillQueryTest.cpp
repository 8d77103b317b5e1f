// The bill query "ZDCX": its request bytes, the one reader with its three
// policies compared from a table, and what an accepted bill does to the
// waiter cart (header, table, head counts, memos, lines, quotas).
#include "cart/CartLineId.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "model/MenuData.h"
#include "support/CatalogueFixture.h"
#include "support/RequestText.h"
#include "support/SampleCartTest.h"
#include "support/TestEnv.h"
#include "tables/BillQuery.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using BillQuery::Policy;
using testsupport::CatalogueFixture;
using namespace testsupport::requesttext;

namespace {

// This one identity is passed to every reader call in the file. replyEnvelope builds replies that
// echo it, so changing a reply's machine_no or code makes the reader return EchoMismatch.
const RequestIdentity kSent = testIdentity(QStringLiteral("ZDCX"));

QJsonObject envelope(const QString &flag = QStringLiteral("1"), const QString &message = QString())
{
    // Flag "1" accepts the reply. Flag "0" refuses it, and the message, when one is given, becomes
    // the refusal text.
    return replyEnvelope(QStringLiteral("ZDCX"), flag, message);
}

// A bill of table T01 at an à la carte table with the given items.
QJsonObject bill(const QJsonArray &items = {})
{
    // order_mode "1" is an à la carte table and "2" a buffet in the tests below; number is the
    // head count the cart stores under "man".
    QJsonObject reply = envelope();
    reply.insert("self_help_money", "0");
    reply.insert("desk_no", "T01");
    reply.insert("open_desk_time", "2024-01-05 11:30:00");
    reply.insert("open_desk_user", "李四");
    reply.insert("custom_request", "靠窗");
    reply.insert("order_mode", "1");
    reply.insert("number", "4");
    reply.insert("item_list", items);
    return reply;
}

// The quantity is a string that the reader parses; "0", "", and "two" each give no cart line.
QJsonObject item(const QString &no, const QString &number)
{
    return QJsonObject{{"no", no}, {"number", number}};
}

class BillQueryTest : public testsupport::SampleCartTest
{
protected:
    // When two records share a code, findSeatInfoWith returns the last one, as the table test
    // relies on.
    static SeatInfoPtr table(const QString &code) { return data().seatInfoOper->findSeatInfoWith(code); }

    // Reads the reply with the policy and, when accepted, puts it into the cart.
    static BillQuery::Result read(const QJsonObject &reply, const Policy &policy, bool isUpdate = false)
    {
        // putIntoCart runs only for Accepted replies, so a refused or unreadable reply leaves the
        // cart as it was.
        const BillQuery::Result result = BillQuery::readReply(compactJson(reply), kSent, policy);
        if (result.status == BillQuery::Result::Status::Accepted)
            BillQuery::putIntoCart(result.reply, cart(), data(), policy, isUpdate);
        return result;
    }

    // A line made on this device, filed in the cart.
    static ShopCartInfoPtr local(const QString &code, float num)
    {
        // The line is built from the catalogue dish with its defaults and then given the quantity.
        // insert files it in the local list as well as the whole list, which is how LinesOfTheBill
        // tells the user's line from the bill's.
        ShopCartInfoPtr line = cart().shopCartAllInfoOf(dish(code));
        line->num = num;
        cart().insert(line);
        return line;
    }

    static QStringList dayLogEntries()
    {
        // Every file in the log folder is read, so any test that checks the log must first remove
        // the folder, as the readers' table does for each row.
        QStringList entries;
        const QDir folder(LogFile::folderPath());
        for (const QString &name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString &entry : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                // Each entry is a prefix, three spaces, then the message, and only the message is
                // kept. Lines without the three spaces are skipped, such as the empty string after
                // the final newline.
                const qsizetype blanks = entry.indexOf(QStringLiteral("   "));
                if (blanks >= 0)
                    entries << entry.mid(blanks + 3);
            }
        }
        return entries;
    }
};

} // namespace

// ---- The request ------------------------------------------------------------------

TEST_F(BillQueryTest, RequestBytesAndFileName)
{
    // Device number 7, an eight-character device tag padded to ten, table
    // 101 / A01: seven lines, the last value line without its comma.
    auto a01 = std::make_shared<SeatInfo>();
    a01->id = QStringLiteral("101");
    a01->code = QStringLiteral("A01");
    // The machine number is the eight-character tag padded with "0" to ten characters;
    // golden("ZDCX.txt") holds the expected body byte for byte.
    const RequestIdentity sent{QStringLiteral("ZDCX"), QStringLiteral("7"),
                               MenuTools::stringComplete(QStringLiteral("K7Q2M9X4"), 10, QStringLiteral("0"),
                                                         QStringLiteral("LEFT"))};
    EXPECT_EQ(requestBody(BillQuery::buildRequest(sent, a01.get())), golden("ZDCX.txt"));

    // No table: both desk values empty. A quote in a table code cannot end
    // its value: the request stays one JSON object with the code intact.
    const QStringList none = BillQuery::buildRequest(sent, nullptr);
    // Element 4 is desk_id and element 5 desk_no, the last value line, which is why only element 4
    // ends in a comma.
    EXPECT_EQ(none.at(4), QStringLiteral("    \"desk_id\":\"\","));
    EXPECT_EQ(none.at(5), QStringLiteral("    \"desk_no\":\"\""));
    a01->code = QStringLiteral("A\"01");
    // The lines joined with CRLF must parse as a single JSON object. An unescaped quote would
    // break the parse or cut the value short, so both the round-tripped desk_no and the count of
    // five keys check the escaping.
    const QJsonObject parsed =
        QJsonDocument::fromJson(BillQuery::buildRequest(sent, a01.get()).join(QStringLiteral("\r\n")).toUtf8()).object();
    EXPECT_EQ(parsed.value("desk_no").toString(), QStringLiteral("A\"01"));
    EXPECT_EQ(parsed.size(), 5);

    // The returnable and giftable-dish queries are the same lines under their word.
    EXPECT_EQ(BillQuery::buildRequest({QStringLiteral("TCCX"), sent.code, sent.machine_no}, a01.get()).at(1),
              QStringLiteral("    \"operation\":\"TCCX\","));

    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("7"));
    // The file name is the operation, a timestamp to the millisecond from the device clock, and
    // the device number just committed, with the extension .TXT.
    EXPECT_EQ(MenuTools::makeFileName(BillQuery::kOperation), QStringLiteral("ZDCX_20240105123045120_7.TXT"));
}

// ---- The reader's envelope, under every policy ---------------------------------------

TEST_F(BillQueryTest, EnvelopeOutcomesUnderEachPolicy)
{
    using S = BillQuery::Result::Status;
    // Each of these two replies breaks one echoed field while keeping flag 1, so EchoMismatch is
    // reported even though the rest of the reply would be accepted.
    QJsonObject foreign = bill();
    foreign["machine_no"] = "0000abc345";
    QJsonObject otherCode = bill();
    otherCode["code"] = "002";
    struct Case
    {
        const char *name;
        QString reply;
        S status;
        QString message;
    };
    // Unreadable covers both text that is not JSON and valid JSON that is not an object; both give
    // the same message.
    const Case cases[] = {
        {"not JSON", QStringLiteral("<html>"), S::Unreadable, "账单查询失败，JSON 格式错误"},
        {"array", QStringLiteral("[]"), S::Unreadable, "账单查询失败，JSON 格式错误"},
        {"foreign device, flag 1", compactJson(foreign), S::EchoMismatch, "账单查询失败，通讯协议格式错误"},
        {"other device number", compactJson(otherCode), S::EchoMismatch, "账单查询失败，通讯协议格式错误"},
        {"refused with message", compactJson(envelope("0", "桌台未开台")), S::Refused, "桌台未开台"},
        // Never an empty alert: every reader words a refusal without a message.
        {"refused without message", compactJson(envelope("0")), S::Refused, "账单查询失败"},
        {"accepted", compactJson(bill()), S::Accepted, ""},
    };
    // Every policy must give the same status and message for each case: the policies' differences
    // lie past the envelope, in how putIntoCart files an accepted reply.
    for (const Policy &policy : {Policy::sendOrderScreen(), Policy::billCheck(), Policy::waiterOrdering()}) {
        for (const Case &c : cases) {
            const BillQuery::Result result = BillQuery::readReply(c.reply, kSent, policy);
            EXPECT_EQ(result.status, c.status) << c.name;
            EXPECT_EQ(result.message, c.message) << c.name;
        }
    }
}

// ---- The differences between the readers, from one table -----------------------------

TEST_F(BillQueryTest, DifferencesBetweenTheReaders)
{
    // 鱼香肉丝 with a second size under the code of its first.
    FoodItemPtr pork = dish(QStringLiteral("1002"));
    // The copy gets another unit but the same code as the first spec, so a unit_code that matches
    // one matches both, and a reader must pick either the first or the last.
    auto twin = std::make_shared<FoodItemSpec>(*pork->foodSpec.at(0));
    twin->unit = QStringLiteral("双份");
    pork->foodSpec.push_back(twin);

    struct Row
    {
        const char *name;
        Policy policy;
        QString selfHelpMoney;   // of an empty amount
        QString subtotal;        // of a line the bill prices at 76
        QString discount;        // of a line the bill marks "折"
        bool lastSpec;           // the size named twice: the later one
        bool unticked;           // no tick left after the reply
        bool logged;             // the reading's day-log entries
        BillQuery::Ending ending;
    };
    // The send-order screen keeps the bill's subtotal and discount mark, writes "0" for an empty
    // self_help_money, clears the ticked lines and logs the reading. The other two readers blank
    // the subtotal to "0" and the mark to "", keep the ticks, take the later size and open the
    // menu.
    const Row rows[] = {
        {"send-order screen", Policy::sendOrderScreen(), "0", "76", "折", false, true, true,
         BillQuery::Ending::RedrawScreen},
        {"bill check", Policy::billCheck(), "", "0", "", true, false, false, BillQuery::Ending::OpenMenu},
        {"waiter ordering", Policy::waiterOrdering(), "", "0", "", true, false, false, BillQuery::Ending::OpenMenu},
    };
    for (const Row &row : rows) {
        // Each row starts from an empty cart and log folder with one ticked local line, so the
        // bill's line is always the second in the whole list.
        cart().clear();
        QDir(LogFile::folderPath()).removeRecursively();
        const ShopCartInfoPtr ticked = local(QStringLiteral("3001"), 1);
        cart().shopCartSelected = {ticked};

        QJsonObject line = item(QStringLiteral("1002"), QStringLiteral("2"));
        line.insert("unit_code", "01");
        line.insert("subtotal_price", "76");
        line.insert("disc_flg_name", "折");
        QJsonObject reply = bill({line});
        reply["self_help_money"] = "";
        ASSERT_EQ(read(reply, row.policy).status, BillQuery::Result::Status::Accepted) << row.name;

        EXPECT_EQ(cart().selfHelpMoney, row.selfHelpMoney) << row.name;
        ASSERT_EQ(cart().shopCartAllArr.size(), 2u) << row.name;
        // This name shadows the read helper inside the loop. It is the bill's line, filed after
        // the local one.
        const ShopCartInfoPtr read = cart().shopCartAllArr.back();
        EXPECT_EQ(read->subtotal_price, row.subtotal) << row.name;
        EXPECT_EQ(read->disc_flg_name, row.discount) << row.name;
        EXPECT_EQ(read->selSpec, row.lastSpec ? twin : pork->foodSpec.front()) << row.name;
        EXPECT_EQ(cart().shopCartSelected.empty(), row.unticked) << row.name;
        // This is the reading's closing log entry, which only the send-order policy writes.
        EXPECT_EQ(dayLogEntries().contains(QStringLiteral("去你码的 都解析完了")), row.logged) << row.name;
        EXPECT_EQ(row.policy.ending, row.ending) << row.name;
    }
}

TEST_F(BillQueryTest, DayLogOfTheSendOrderScreensReading)
{
    // The second item has an empty dish code, and the bill-level request_list makes the reader
    // write its memo-list entries.
    QJsonObject withMemos = bill({item(QStringLiteral("2001"), QStringLiteral("1")), item(QString(), "1")});
    withMemos.insert("request_list", QJsonArray{QJsonObject{{"no", "M21"}}});
    read(withMemos, Policy::sendOrderScreen());
    const QStringList expected = {
        "44444444444444444444 正确回调并成功",
        "55555555555555555555 进入JSON 阶段",
        "6666666666666666666 -----------",
        "88888888888888---获取操作码",
        "9999999999999999999---获取点菜机号",
        "1010101010101010101010---获取机器设备号",
        "121212121212---获取成功标记",
        "13131313131313---获取提示信息",
        "1414141414141414141414---获取提示信息，提示信息室--------",
        "1515151515151515151---获取自助固定收费",
        "16161616161616161661---获取餐台号",
        "17171717171771717171---获取开台时间",
        "181818181818181818181818---获取开单服务员",
        "181818181818181818181818---备注",
        "1919191919191991919191---解析request",
        "20202020202020020202020202---即将解析custom_request",
        "2121212121212121212---即将解析request_list",
        "-=-=-=-=-=-=-=----request_list不为nil",
        "-=-=-=-=-=-=-=----========request_list_array的个数为[{\"no\":\"M21\"}]-=-=-=-=-=-=-=-=",
        "2-2-2-2-2-2-2222222---即将循环request_list",
        "232323232323232323232323232---即将解析order_mode",
        "2424242424242424242424---order_mode不为空",
        "2522525252525252525252525252525---即将解析item_list",
        "26262626262626262626262---即将解析item_list",
        "2727272727272727227---即将解析item_list_Array------",
        "2828282828282828---即将解析item_list_Array------的数量大于0",
        "29292929292929229---即将解析item_list_Array------的数量大于0",
        "3030303030300303030303030---即将解析subtotal_price------的数量大于0",
        "3131313131313131313131313---即将解析disc_flg_name------的数量大于0",
        "32323232323232323232323232323232323---即将解析unit_code------的数量大于0",
        "33-33-33-333-33-33-3--3--33-33-33-33-33-33-33-33----即将解析send_time------的数量大于0",
        "343434343434343434343434343434----即将解析send_time------的数量大于0",
        "3636363636363663636363636----即将解析send_mode------的数量大于0",
        "3737373737373737373737----即将解析send_mode------的数量大于0",
        "38383838383838838383838388383838383838----即将解析send_mode------的数量大于0",
        // The second item has no dish code: it ends after its first entry.
        "29292929292929229---即将解析item_list_Array------的数量大于0",
        "去你码的 都解析完了",
    };
    // The whole sequence is compared, order included, so any added, removed or reworded log call
    // in the send-order reading fails here.
    EXPECT_EQ(dayLogEntries(), expected);
}

// ---- The header, the table and the head counts -----------------------------------------

TEST_F(BillQueryTest, HeaderIsStoredOnlyWithAnOrderMode)
{
    // The read without order_mode must leave the memo, the user and the chosen table as they were,
    // even though desk_no names T03, while its item is still filed.
    cart().custInputMemo = QStringLiteral("旧");
    cart().userName = QStringLiteral("王五");
    QJsonObject noMode = bill({item(QStringLiteral("2001"), QStringLiteral("1"))});
    noMode.remove("order_mode");
    noMode["desk_no"] = "T03";
    read(noMode, Policy::sendOrderScreen());
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("旧"));
    EXPECT_EQ(cart().userName, QStringLiteral("王五"));
    EXPECT_EQ(cart().seatInfoSelected, table("T01"));
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u) << "the items are read all the same";

    QJsonObject both = bill();
    // This reply sets both request and custom_request; request is the one stored as the cart's
    // memo.
    both.insert("request", "先上汤");
    read(both, Policy::sendOrderScreen());
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("先上汤")) << "request wins over custom_request";
    EXPECT_EQ(cart().openDeskTime, QStringLiteral("2024-01-05 11:30:00"));
    EXPECT_EQ(cart().userName, QStringLiteral("李四"));
    EXPECT_EQ(cart().orderMode, QStringLiteral("1"));
}

TEST_F(BillQueryTest, TheBillsTableReplacesTheChosenOneOnlyWhenItIsAnother)
{
    // The catalogue holds T02 twice (大厅 and 包间). The waiter chose the first.
    const SeatInfoPtr hallT02 = data().seatInfoOper->seatInfoArr.at(1);
    ASSERT_EQ(hallT02->code, QStringLiteral("T02"));
    ASSERT_NE(table("T02"), hallT02) << "the look-up finds the last one";
    struct Case
    {
        const char *name;
        SeatInfoPtr chosen;
        QString deskNo;
        SeatInfoPtr after;
    };
    // A reply naming the chosen table's code keeps the chosen record even where the look-up would
    // give the other T02. An unknown code keeps the choice, and an empty SeatInfo counts as no
    // choice, so it takes the bill's table.
    const Case cases[] = {
        {"same code: the chosen record stays", hallT02, "T02", hallT02},
        {"another table", table("T01"), "T03", table("T03")},
        {"no such table: the chosen stays", table("T01"), "X99", table("T01")},
        {"no table chosen", std::make_shared<SeatInfo>(), "T01", table("T01")},
    };
    for (const Case &c : cases) {
        cart().seatInfoSelected = c.chosen;
        QJsonObject reply = bill();
        reply["desk_no"] = c.deskNo;
        read(reply, Policy::sendOrderScreen());
        EXPECT_EQ(cart().seatInfoSelected, c.after) << c.name;
    }
}

TEST_F(BillQueryTest, HeadCounts)
{
    using Counts = QMap<QString, QString>;
    // A stale entry is seeded first to show that the read replaces the whole map rather than
    // adding to it.
    cart().manNumberArray = {{"1", "9"}};
    // At an à la carte table with no number, perNum becomes "0" and the map becomes {man: 0}; the
    // full bill then gives {man: 4}.
    QJsonObject one = bill();
    one.remove("number");
    read(one, Policy::sendOrderScreen());
    EXPECT_EQ(cart().perNum, QStringLiteral("0"));
    EXPECT_EQ(cart().manNumberArray, (Counts{{"man", "0"}}));
    read(bill(), Policy::sendOrderScreen());
    EXPECT_EQ(cart().manNumberArray, (Counts{{"man", "4"}}));

    QJsonObject buffet = bill();
    buffet["order_mode"] = "2";
    // Type 1 appears twice and the later count, 5, wins; type 2 has an empty count and is left
    // out. That gives {1: 5}, and perNum is emptied for a buffet.
    buffet.insert("customer_type_number_list",
                  QJsonArray{QJsonObject{{"customer_type_no", "1"}, {"customer_type_number", "3"}},
                             QJsonObject{{"customer_type_no", "2"}, {"customer_type_number", ""}},
                             QJsonObject{{"customer_type_no", "1"}, {"customer_type_number", "5"}}});
    read(buffet, Policy::waiterOrdering());
    EXPECT_TRUE(cart().perNum.isEmpty());
    EXPECT_EQ(cart().manNumberArray, (Counts{{"1", "5"}}));
    // An empty list leaves the counts from the previous read, even under another policy.
    buffet["customer_type_number_list"] = QJsonArray();
    read(buffet, Policy::billCheck());
    EXPECT_EQ(cart().manNumberArray, (Counts{{"1", "5"}})) << "an empty list keeps the counts";
}

// ---- Whole-order memos --------------------------------------------------------------

TEST_F(BillQueryTest, WholeOrderMemosAreReplacedOrJoinedByIdentity)
{
    // These are the first two memos of the catalogue's first memo kind; their codes are in the
    // trailing comments.
    const MemoInfoPtr pack = data().foodMemoOper->memoTableKind.at(0)->memoInfoArr.at(0); // M21
    const MemoInfoPtr hurry = data().foodMemoOper->memoTableKind.at(0)->memoInfoArr.at(1); // M22
    auto listed = [](const QJsonArray &codes) {
        QJsonObject reply = bill();
        reply.insert("request_list", codes);
        return reply;
    };
    const QJsonArray m21{QJsonObject{{"no", "M21"}}};
    // "X" matches no catalogue memo and is skipped.
    const QJsonArray both{QJsonObject{{"no", "M21"}}, QJsonObject{{"no", "M22"}}, QJsonObject{{"no", "X"}}};

    // The send-order screen before a refresh: the bill's memos replace the cart's.
    cart().tableMemoArr = {hurry};
    // With isUpdate false the bill's list replaces the cart's: {hurry} becomes {pack}, and then an
    // empty list gives nothing.
    read(listed(m21), Policy::sendOrderScreen(), false);
    EXPECT_EQ(cart().tableMemoArr, std::vector<MemoInfoPtr>{pack});
    read(listed({}), Policy::sendOrderScreen(), false);
    EXPECT_TRUE(cart().tableMemoArr.empty()) << "an empty list empties them before a refresh";

    // After a refresh the bill's memos join: a memo the cart holds is not
    // added again (it would go out twice with the next order).
    cart().tableMemoArr = {pack};
    // With isUpdate true the memos are joined by pointer identity. m21 adds nothing because pack
    // is held; both adds hurry and skips X, giving {pack, hurry}.
    read(listed(m21), Policy::sendOrderScreen(), true);
    read(listed(both), Policy::sendOrderScreen(), true);
    EXPECT_EQ(cart().tableMemoArr, (std::vector<MemoInfoPtr>{pack, hurry}));
    read(bill(), Policy::sendOrderScreen(), true);
    EXPECT_EQ(cart().tableMemoArr.size(), 2u) << "no list: untouched";

    // The waiter main screen: replaced when listed, kept otherwise.
    read(listed({}), Policy::waiterOrdering());
    EXPECT_EQ(cart().tableMemoArr.size(), 2u);
    read(listed(m21), Policy::waiterOrdering());
    EXPECT_EQ(cart().tableMemoArr, std::vector<MemoInfoPtr>{pack});

    // The return and gift screens: a list with entries empties them.
    Policy returns;
    returns.tableMemos = BillQuery::TableMemos::EmptyWhenListed;
    read(listed(both), returns);
    EXPECT_TRUE(cart().tableMemoArr.empty());
}

// ---- The bill's lines ---------------------------------------------------------------

TEST_F(BillQueryTest, LinesOfTheBill)
{
    const ShopCartInfoPtr mine = local(QStringLiteral("2001"), 1);
    QJsonObject sized = item(QStringLiteral("1002"), QStringLiteral("1.5"));
    sized.insert("unit_code", "02");
    sized.insert("send_mode", "2");
    sized.insert("send_time", "12:01:02");
    sized.insert("order_emp", "W02");
    sized.insert("custom_request", "少盐");
    QJsonObject practices = item(QStringLiteral("2002"), QStringLiteral("1"));
    practices.insert("request_list", QJsonArray{QJsonObject{{"no", "M01"}}, QJsonObject{{"no", "M11"}},
                                                QJsonObject{{"no", "M02"}}, QJsonObject{{"no", ""}}});
    practices.insert("send_mode", "");
    QJsonObject ownRequest = item(QStringLiteral("1002"), QStringLiteral("1"));
    ownRequest.insert("unit_code", "nope");
    ownRequest.insert("request_list", QJsonArray{QJsonObject{{"no", "M02"}}, QJsonObject{{"no", "M01"}}});
    QJsonObject setMeal = item(QStringLiteral("1003"), QStringLiteral("1"));
    setMeal.insert("item_type", "3");
    setMeal.insert("package_list", QJsonArray{QJsonObject{{"no", "2002"}, {"number", "2"}},
                                              QJsonObject{{"no", "3001"}, {"number", ""}}});
    QJsonObject defaultSetMeal = item(QStringLiteral("1003"), QStringLiteral("1"));
    // Four entries give no line: one unknown dish and three unusable quantities. The other five
    // follow the local line, making six in all.
    const QJsonArray items{item(QStringLiteral("9999"), "1"),    // no such dish
                           item(QStringLiteral("2001"), "0"),    // no quantity: the cart keeps no line
                           item(QStringLiteral("2001"), "two"),  // no number
                           item(QStringLiteral("2001"), ""),     // no quantity text
                           sized, practices, ownRequest, setMeal, defaultSetMeal};
    read(bill(items), Policy::sendOrderScreen());

    const auto &all = cart().shopCartAllArr;
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], mine) << "the user's line stays first";
    EXPECT_EQ(cart().shopCartArr, std::vector<ShopCartInfoPtr>{mine}) << "bill lines stay out of the local list";

    // send_mode "2" sets both sendFlag and submitFlag, order_emp becomes the line's userName,
    // custom_request its memo, and unit_code "02" picks that size.
    const ShopCartInfoPtr &a = all[1];
    EXPECT_EQ(a->foodItem, dish("1002"));
    EXPECT_EQ(a->num, 1.5f);
    EXPECT_EQ(a->selSpec->code, QStringLiteral("02"));
    EXPECT_EQ(a->sendFlag, QStringLiteral("2"));
    EXPECT_EQ(a->submitFlag, QStringLiteral("2"));
    EXPECT_EQ(a->sendTime, QStringLiteral("12:01:02"));
    EXPECT_EQ(a->userName, QStringLiteral("W02"));
    EXPECT_EQ(a->inputMemo, QStringLiteral("少盐"));

    const ShopCartInfoPtr &b = all[2];
    // Of M01, M11, M02 and the empty code, M11 and the empty code are dropped.
    ASSERT_EQ(b->selMemoInfoArr.size(), 2u) << "practices only, in order";
    EXPECT_EQ(b->selMemoInfoArr[0]->memoInfoCode, QStringLiteral("M01"));
    EXPECT_EQ(b->selMemoInfoArr[1]->memoInfoCode, QStringLiteral("M02"));
    EXPECT_EQ(b->sendFlag, QStringLiteral("1")) << "an empty send mode: not sent";
    EXPECT_TRUE(b->sendTime.isEmpty());

    // A dish with requests of its own gets its own record (its own
    // surcharge), the first entry that names one; the rest is not read.
    const ShopCartInfoPtr &c = all[3];
    EXPECT_EQ(c->selItemRequest, dish("1002")->itemRequestList.front());
    EXPECT_TRUE(c->selMemoInfoArr.empty());
    EXPECT_EQ(c->selSpec, dish("1002")->foodSpec.front()) << "an unknown size keeps the first";

    // 2002 stands in the set meal's second group only; the entry without a
    // quantity is left out; the default choice is dropped.
    const ShopCartInfoPtr &d = all[4];
    ASSERT_EQ(d->selPackageItemArr.size(), 1u);
    EXPECT_EQ(d->selPackageItemArr[0]->packageItem->foodItemCode, QStringLiteral("2002"));
    EXPECT_EQ(d->selPackageItemArr[0]->num, 2.0f);
    EXPECT_EQ(all[5]->selPackageItemArr.size(), 2u) << "no item_type: the default choice stays";
}

TEST_F(BillQueryTest, SetMealItemInTwoGroupsIsChosenInEach)
{
    FoodItemPtr setMeal = dish(QStringLiteral("1003"));
    // 3001 is added to the second group too, so the set meal lists it in two groups.
    setMeal->packGroupArr.at(1)->packageItemArr.push_back(
        CatalogueFixture::packageItem(QStringLiteral("G2"), QStringLiteral("3001"), QStringLiteral("可乐"),
                                      QStringLiteral("0"), QStringLiteral("0")));
    QJsonObject line = item(QStringLiteral("1003"), QStringLiteral("1"));
    line.insert("item_type", "3");
    // A single package entry chooses 3001 in each group that lists it, so two items are chosen.
    line.insert("package_list", QJsonArray{QJsonObject{{"no", "3001"}, {"number", "1"}}});
    QJsonObject bare = item(QStringLiteral("1003"), QStringLiteral("1"));
    bare.insert("item_type", "3");
    read(bill({line, bare}), Policy::billCheck());
    ASSERT_EQ(cart().shopCartAllArr.size(), 2u);
    EXPECT_EQ(cart().shopCartAllArr[0]->selPackageItemArr.size(), 2u);
    EXPECT_TRUE(cart().shopCartAllArr[1]->selPackageItemArr.empty()) << "no package_list: no item at all";
}

TEST_F(BillQueryTest, PartAboveTheHeadCountQuota)
{
    // A buffet table with 3 adults and 2 children; 鱼香肉丝 allows 2 per adult
    // and 1 per child: a quota of 8.
    dish(QStringLiteral("1002"))->foodOrderMode = QStringLiteral("2");
    QJsonObject buffet = bill();
    buffet["order_mode"] = "2";
    buffet.insert("customer_type_number_list",
                  QJsonArray{QJsonObject{{"customer_type_no", "1"}, {"customer_type_number", "3"}},
                             QJsonObject{{"customer_type_no", "2"}, {"customer_type_number", "2"}}});
    struct Case
    {
        float held;
        float orderNum;
    };
    for (const Case c : {Case{3, 0}, Case{6, 2}, Case{9, 4}}) {
        cart().clear();
        local(QStringLiteral("1002"), c.held);
        buffet["item_list"] = QJsonArray{item(QStringLiteral("1002"), QStringLiteral("4"))};
        read(buffet, Policy::sendOrderScreen());
        ASSERT_EQ(cart().shopCartAllArr.size(), 2u);
        EXPECT_EQ(cart().shopCartAllArr.back()->orderNum, c.orderNum) << c.held;
    }

    // Lines of one bill count towards the next: 5, 6 and 2 give 0, 3 and 2.
    cart().clear();
    // The bill's lines file in order: 5 gives 5 (0), then 6 gives 11 (3), then 2 gives 13, capped
    // at 2.
    buffet["item_list"] = QJsonArray{item(QStringLiteral("1002"), "5"), item(QStringLiteral("1002"), "6"),
                                     item(QStringLiteral("1002"), "2")};
    read(buffet, Policy::waiterOrdering());
    ASSERT_EQ(cart().shopCartAllArr.size(), 3u);
    EXPECT_EQ(cart().shopCartAllArr[0]->orderNum, 0.0f);
    EXPECT_EQ(cart().shopCartAllArr[1]->orderNum, 3.0f);
    EXPECT_EQ(cart().shopCartAllArr[2]->orderNum, 2.0f);

    // What the table holds counts the cart's own lines of the dish and the
    // bill's lines filed before, not another dish nor an item left out.
    cart().clear();
    local(QStringLiteral("1002"), 2);
    local(QStringLiteral("1001"), 4);
    // The cart holds 2 of 1002. Adding 5 gives 7 (0). 1001 counts towards another dish and gets 0.
    // The "0" entry files nothing. Adding 6 gives 13, which is 5 over. That makes five lines: two
    // local and three from the bill.
    buffet["item_list"] = QJsonArray{item(QStringLiteral("1002"), "5"), item(QStringLiteral("1001"), "3"),
                                     item(QStringLiteral("1002"), "0"), item(QStringLiteral("1002"), "6")};
    read(buffet, Policy::sendOrderScreen());
    ASSERT_EQ(cart().shopCartAllArr.size(), 5u);
    EXPECT_EQ(cart().shopCartAllArr[2]->orderNum, 0.0f) << "2 + 5 of 8";
    EXPECT_EQ(cart().shopCartAllArr[3]->orderNum, 0.0f) << "another dish";
    EXPECT_EQ(cart().shopCartAllArr[4]->orderNum, 5.0f) << "7 + 6 of 8";

    // An à la carte table has no quota.
    cart().clear();
    // bill() has order_mode "1", so no quota applies however many are ordered.
    read(bill({item(QStringLiteral("1002"), "9")}), Policy::sendOrderScreen());
    EXPECT_EQ(cart().shopCartAllArr.back()->orderNum, 0.0f);
}

TEST_F(BillQueryTest, ReplyOfAnotherReaderCanAddItsOwnFields)
{
    Policy returns;
    // readItemExtras runs for each bill line with its raw entry, so a policy can copy fields the
    // shared reader does not know, such as sc_id.
    returns.readItemExtras = [](const QJsonObject &entry, ShopCartInfo &line) {
        line.scId = entry.value("sc_id").toString();
    };
    QJsonObject line = item(QStringLiteral("2001"), QStringLiteral("1"));
    line.insert("sc_id", "SC7");
    read(bill({line}), returns);
    ASSERT_EQ(cart().shopCartAllArr.size(), 1u);
    EXPECT_EQ(cart().shopCartAllArr[0]->scId, QStringLiteral("SC7"));
}

TEST(BillQueryTurn, OnlyTheLatestQueryCounts)
{
    // Each next() hands out a new turn, and only the most recent passes isLatest, so a reply
    // carrying an earlier turn can be told apart.
    BillQuery::QueryTurn turns;
    const int first = turns.next();
    EXPECT_TRUE(turns.isLatest(first));
    const int second = turns.next();
    EXPECT_FALSE(turns.isLatest(first));
    EXPECT_TRUE(turns.isLatest(second));
}
