// Gifts and returns: the "ZC" and "TC" request bytes, which ticked lines a
// request names, the reader of their reply, and the giftable and returnable
// query readers (the one bill reader under its two policies).
#include "cart/CartLineId.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "support/CatalogueFixture.h"
#include "support/RequestText.h"
#include "support/SampleCartTest.h"
#include "support/TestEnv.h"
#include "tables/GiftReturnRequest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using GiftReturnRequest::ItemPosition;
using GiftReturnRequest::Kind;
using testsupport::CatalogueFixture;
using namespace testsupport::requesttext;

namespace {

// Each helper works on the base fixture's shared cart() and data(), so lines filed and bills read
// in one step stay visible to the later checks of the same test.
class GiftReturnRequestTest : public testsupport::SampleCartTest
{
protected:
    // A line of the dish filed in the cart, with a quantity to act on.
    static ShopCartInfoPtr filed(const QString &code, float num, float tdNum)
    {
        // num is the quantity on the bill and tdNum the quantity the request acts on. Both are set
        // before the insert, because linesToSend passes over a line whose tdNum is 0 or too small.
        ShopCartInfoPtr line = cart().shopCartAllInfoOf(dish(code));
        line->num = num;
        line->tdNum = tdNum;
        cart().insert(line);
        return line;
    }

    // The bill reader with the query's policy; the reply accepted into the cart.
    static BillQuery::Result readQuery(Kind kind, const QJsonObject &reply)
    {
        // This is the identity the reply must echo: the query's operation, device number "001" and
        // tag "0000ABC345". bill() writes the same three values, so its replies match unless a
        // case changes one.
        const RequestIdentity sent{GiftReturnRequest::queryOperation(kind), QStringLiteral("001"),
                                   QStringLiteral("0000ABC345")};
        const BillQuery::Policy policy = GiftReturnRequest::queryPolicy(kind);
        const BillQuery::Result result = BillQuery::readReply(compactJson(reply), sent, policy);
        // putIntoCart runs only on an Accepted reply, so a refused, unreadable or mismatched reply
        // leaves the cart as it was.
        if (result.status == BillQuery::Result::Status::Accepted)
            BillQuery::putIntoCart(result.reply, cart(), data(), policy, false);
        return result;
    }

    // Builds an accepted reply envelope for the query of that kind, with the identity readQuery
    // expects and a request_list naming "M21". Tests copy it and change single keys to make
    // refusals and mismatches.
    static QJsonObject bill(Kind kind, const QJsonArray &items)
    {
        return QJsonObject{{"operation", GiftReturnRequest::queryOperation(kind)},
                           {"code", "001"},
                           {"machine_no", "0000ABC345"},
                           {"success_flag", "1"},
                           {"message", ""},
                           {"self_help_money", ""},
                           {"desk_no", "T01"},
                           {"open_desk_time", "2024-01-05 11:30:00"},
                           {"open_desk_user", "李四"},
                           {"order_mode", "1"},
                           {"number", "4"},
                           {"request_list", QJsonArray{QJsonObject{{"no", "M21"}}}},
                           {"item_list", items}};
    }
};

} // namespace

// ---- The requests -------------------------------------------------------------------

TEST_F(GiftReturnRequestTest, GiftAndReturnRequestBytes)
{
    // Two ticked lines: 1.5 of the small 鱼香肉丝 (a line of the bill with
    // all its values), and 2 of 拍黄瓜 whose remark holds a double quote.
    ShopCartInfoPtr pork = filed(QStringLiteral("1002"), 3, 1.5f);
    // The pork line carries every bill value the request can hold, so the comparison with the
    // golden files covers those fields for a line.
    pork->scId = QStringLiteral("12");
    pork->rz_free_id = QStringLiteral("Z9");
    pork->unitCode = QStringLiteral("02");
    pork->itemType = QStringLiteral("1");
    pork->orderMode = QStringLiteral("1");
    pork->pkgFlg = QStringLiteral("0");
    pork->disc_flg = QStringLiteral("2");
    pork->unitId = QStringLiteral("U1002-02");
    pork->isChangePrice = QStringLiteral("0");
    pork->upItemModeId = QStringLiteral("000000001");
    pork->upItemModeNo = QStringLiteral("1");
    pork->inputMemo = QStringLiteral("少盐");
    // Bill quantity 2, and all 2 are acted on.
    ShopCartInfoPtr cucumber = filed(QStringLiteral("2001"), 2, 2);
    cucumber->scId = QStringLiteral("13");
    // The double quote in the remark tests escaping. The loop below parses the joined lines and
    // expects this text back unchanged.
    cucumber->inputMemo = QStringLiteral("说\"快\"");

    // A reason index past the end of the list sends the empty reason.
    const TDReason reason = GiftReturnRequest::reasonAt(data().tdreasonOper->TDReasonArr, 1);
    GiftReturnRequest::Request request;
    request.deskId = QStringLiteral("101");
    request.deskNo = QStringLiteral("A01");
    request.lines = {pork, cucumber};
    // With the empty reason, reasonId is empty and both flags are the text "false", as
    // ReasonAtAnIndex checks.
    request.reasonId = reason.id;
    request.reasonIsSellout = reason.is_sellout;
    request.reasonIsBreak = reason.is_break;
    request.timeStamp = QStringLiteral("12:30:45");

    // Both requests use the same device number "7" and tag. Only the kind and the operation code,
    // "ZC" or "TC", change.
    const QString tag = QStringLiteral("00K7Q2M9X4");
    EXPECT_EQ(requestBody(GiftReturnRequest::buildRequest(Kind::Gift, {QStringLiteral("ZC"), QStringLiteral("7"), tag},
                                                   request)),
              golden("ZC.txt"));
    EXPECT_EQ(requestBody(GiftReturnRequest::buildRequest(Kind::Return, {QStringLiteral("TC"), QStringLiteral("7"), tag},
                                                   request)),
              golden("TC.txt"));

    // Both stay one JSON object, whatever the values hold.
    for (Kind kind : {Kind::Gift, Kind::Return}) {
        // Here the operation code comes from GiftReturnRequest::operation(kind) instead of being
        // written out.
        const QStringList lines = GiftReturnRequest::buildRequest(
            kind, {GiftReturnRequest::operation(kind), QStringLiteral("7"), tag}, request);
        // The lines are joined with CRLF before parsing. Text that does not parse as one JSON
        // object gives an empty object, which fails the assertion.
        const QJsonObject parsed = QJsonDocument::fromJson(lines.join(QStringLiteral("\r\n")).toUtf8()).object();
        ASSERT_FALSE(parsed.isEmpty());
        // item_list follows the order of request.lines, so index 1 is the cucumber line.
        EXPECT_EQ(parsed.value("item_list").toArray().at(1).toObject().value("custom_request").toString(),
                  QStringLiteral("说\"快\""));
    }
}

TEST_F(GiftReturnRequestTest, ReasonAtAnIndex)
{
    // Index 0 of the fixture's reason list has id "1" and is_sellout "true". Index 1 is already
    // out of range.
    const auto &reasons = data().tdreasonOper->TDReasonArr;
    EXPECT_EQ(GiftReturnRequest::reasonAt(reasons, 0).id, QStringLiteral("1"));
    EXPECT_EQ(GiftReturnRequest::reasonAt(reasons, 0).is_sellout, QStringLiteral("true"));
    // For -1, 1 and 7 the empty reason has an empty id and the text "false" for both flags, not
    // empty strings.
    for (int index : {-1, 1, 7}) {
        const TDReason none = GiftReturnRequest::reasonAt(reasons, index);
        EXPECT_TRUE(none.id.isEmpty()) << index;
        EXPECT_EQ(none.is_sellout, QStringLiteral("false")) << index;
        EXPECT_EQ(none.is_break, QStringLiteral("false")) << index;
    }
}

TEST_F(GiftReturnRequestTest, TheLinesARequestNames)
{
    // Groups after the sort: 102 凉菜 [2001], 101 热菜 [1002 ×2].
    const ShopCartInfoPtr first = filed(QStringLiteral("1002"), 2, 1);
    const ShopCartInfoPtr second = filed(QStringLiteral("1002"), 1, 0);
    // A tdNum of 0.0004 is below the tolerance, so the third line is not sent until its tdNum
    // becomes 1 further down.
    const ShopCartInfoPtr third = filed(QStringLiteral("2001"), 1, 0.0004f);
    // Positions are {group, row} in the sorted order: group 0 is 凉菜 holding 2001, and group 1 is
    // 热菜 holding both 1002 lines.
    cart().sortShopCart();
    const auto &groups = GiftReturnRequest::shownGroups(cart());
    ASSERT_EQ(groups.size(), 2u);
    // lineAt gives nullptr for a group or row past the end, or a negative index, instead of
    // failing.
    ASSERT_EQ(GiftReturnRequest::lineAt(groups, {0, 0}), third);
    ASSERT_EQ(GiftReturnRequest::lineAt(groups, {1, 0}), first);
    ASSERT_EQ(GiftReturnRequest::lineAt(groups, {1, 1}), second);
    EXPECT_EQ(GiftReturnRequest::lineAt(groups, {1, 2}), nullptr);
    EXPECT_EQ(GiftReturnRequest::lineAt(groups, {2, 0}), nullptr);
    EXPECT_EQ(GiftReturnRequest::lineAt(groups, {-1, 0}), nullptr);

    struct Case
    {
        const char *name;
        std::vector<ItemPosition> ticked;
        std::vector<ShopCartInfoPtr> sent;
    };
    // In "tick order", {0,0} is the third line (too small) and {1,1} is the second (tdNum 0), so
    // only the first line is sent. A repeated position is sent once.
    const Case cases[] = {
        {"a tick", {{1, 0}}, {first}},
        {"a row ticked twice goes once", {{1, 0}, {1, 0}}, {first}},
        {"nothing to act on: quantity 0, below the tolerance", {{1, 1}, {0, 0}}, {}},
        {"positions the groups do not have", {{1, 2}, {3, 0}, {0, -1}}, {}},
        {"tick order", {{0, 0}, {1, 1}, {1, 0}}, {first}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GiftReturnRequest::linesToSend(groups, c.ticked), c.sent) << c.name;

    third->tdNum = 1;
    // Once its tdNum is 1, the third line is sent too. The result lists it before the first line,
    // matching both the tick order and the group order.
    EXPECT_EQ(GiftReturnRequest::linesToSend(groups, {{0, 0}, {1, 0}}), (std::vector<ShopCartInfoPtr>{third, first}));

    // Not-sent view: the groups of the lines not sent.
    second->sendFlag = QStringLiteral("2");
    // shownGroups chooses by orderClickMode: "1" gives shopCartKindArr and "2" gives
    // shopCartKindAllArr. The address comparison shows it returns the cart's own container, not a
    // copy.
    cart().orderClickMode = QStringLiteral("1");
    EXPECT_EQ(&GiftReturnRequest::shownGroups(cart()), &cart().shopCartKindArr);
    cart().orderClickMode = QStringLiteral("2");
    EXPECT_EQ(&GiftReturnRequest::shownGroups(cart()), &cart().shopCartKindAllArr);
}

TEST_F(GiftReturnRequestTest, ReplyOutcomes)
{
    using S = GiftReturnRequest::Result::Status;
    struct Case
    {
        const char *name;
        QString reply;
        S status;
        QString giftMessage;
        QString returnMessage;
        bool askForCode;
    };
    // A refusal whose auth_flg is the text "0" is the only case below that sets askForCode. The
    // number 0, or an auth_flg on success, leaves it false.
    const QString codeAsked =
        compactJson({{"success_flag", "0"}, {"message", "金额超出权限，请输入授权码"}, {"auth_flg", "0"}});
    // An accepted reply gets the kind's fixed success text even when the server's message is
    // empty. A refusal shows the server's message, or the kind's failure text when there is none.
    const Case cases[] = {
        {"not JSON", QStringLiteral("<html>"), S::Unreadable, "赠菜失败！", "退菜失败！", false},
        {"not an object", QStringLiteral("[1]"), S::Unreadable, "赠菜失败！", "退菜失败！", false},
        {"accepted", compactJson({{"success_flag", "1"}, {"message", ""}}), S::Accepted, "赠单成功", "退单成功", false},
        {"accepted, auth_flg read only on a refusal", compactJson({{"success_flag", "1"}, {"auth_flg", "0"}}), S::Accepted,
         "赠单成功", "退单成功", false},
        {"a code asked for", codeAsked, S::Refused, "金额超出权限，请输入授权码", "金额超出权限，请输入授权码", true},
        {"auth_flg as a number", compactJson({{"success_flag", "0"}, {"message", "不行"}, {"auth_flg", 0}}), S::Refused,
         "不行", "不行", false},
        {"no success_flag", compactJson({{"message", "桌台已结账"}}), S::Refused, "桌台已结账", "桌台已结账", false},
        // Never an empty notice.
        {"refused without a message", compactJson({{"success_flag", "0"}}), S::Refused, "赠菜失败！", "退菜失败！", false},
        // The echo is not compared.
        {"another device's echo", compactJson({{"success_flag", "1"}, {"operation", "DC"}, {"code", "999"}}), S::Accepted,
         "赠单成功", "退单成功", false},
    };
    // Each reply is read under both kinds. Status and askForCode agree, and only the fallback
    // texts differ: 赠 for gifts and 退 for returns.
    for (const Case &c : cases) {
        const auto gift = GiftReturnRequest::readReply(Kind::Gift, c.reply);
        const auto giveBack = GiftReturnRequest::readReply(Kind::Return, c.reply);
        EXPECT_EQ(gift.status, c.status) << c.name;
        EXPECT_EQ(giveBack.status, c.status) << c.name;
        EXPECT_EQ(gift.message, c.giftMessage) << c.name;
        EXPECT_EQ(giveBack.message, c.returnMessage) << c.name;
        EXPECT_EQ(gift.askForCode, c.askForCode) << c.name;
        EXPECT_EQ(giveBack.askForCode, c.askForCode) << c.name;
    }
}

// ---- The queries' readers -----------------------------------------------------------

TEST_F(GiftReturnRequestTest, QueryEnvelopeTexts)
{
    using S = BillQuery::Result::Status;
    // The same three messages are expected under both kinds' policies, the gift query included.
    for (Kind kind : {Kind::Gift, Kind::Return}) {
        const RequestIdentity sent{GiftReturnRequest::queryOperation(kind), QStringLiteral("001"),
                                   QStringLiteral("0000ABC345")};
        const BillQuery::Policy policy = GiftReturnRequest::queryPolicy(kind);
        QJsonObject foreign = bill(kind, {});
        // Changing only the tag is enough to give EchoMismatch.
        foreign["machine_no"] = "0000ABC346";
        QJsonObject refused = bill(kind, {});
        // A refusal gives "账单查询失败" although the bill's message is empty.
        refused["success_flag"] = "0";
        const struct
        {
            QString reply;
            S status;
            QString message;
        } cases[] = {
            {QStringLiteral("{"), S::Unreadable, "退菜查询失败，JSON 格式错误"},
            {compactJson(foreign), S::EchoMismatch, "退菜列表查询失败，通讯协议格式错误"},
            {compactJson(refused), S::Refused, "账单查询失败"},
        };
        for (const auto &c : cases) {
            const BillQuery::Result result = BillQuery::readReply(c.reply, sent, policy);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.message, c.message);
        }
    }
}

TEST_F(GiftReturnRequestTest, GiftQueryReadsTheGiftableQuantity)
{
    // Only an undefined value leaves the key out. The default QJsonValue() is null, so that entry
    // carries free_number_max as JSON null.
    const auto entry = [](const QString &number, const QJsonValue &most) {
        QJsonObject item{{"no", "2001"}, {"number", number}, {"rz_free_id", "Z1"}};
        if (!most.isUndefined())
            item.insert("free_number_max", most);
        return item;
    };
    const QJsonArray items{entry("2", "1"),          // 2 on the bill, 1 may be given
                           entry("1", ""),           // nothing to give: left out
                           entry("1", QJsonValue()), // no key: left out
                           entry("1", "many"),       // no number: left out
                           entry("3", "0")};         // listed, nothing may be given
    // Under the gift policy two of the five entries are read: number "2" with free_number_max "1",
    // and number "3" with "0". Entries whose value is empty, null or not a number are left out.
    ASSERT_EQ(readQuery(Kind::Gift, bill(Kind::Gift, items)).status, BillQuery::Result::Status::Accepted);
    ASSERT_EQ(cart().shopCartAllArr.size(), 2u);
    const ShopCartInfoPtr &line = cart().shopCartAllArr[0];
    EXPECT_EQ(line->num, 2.0f);
    EXPECT_EQ(line->maxNumber, 1.0f);
    // A line read from the bill starts with nothing ticked: tdNum is 0.
    EXPECT_EQ(line->tdNum, 0.0f);
    EXPECT_TRUE(line->rz_free_id.isEmpty()) << "the gift query does not read it";
    EXPECT_EQ(cart().shopCartAllArr[1]->maxNumber, 0.0f);

    // The return query reads every item, and no giftable quantity.
    ASSERT_EQ(readQuery(Kind::Return, bill(Kind::Return, items)).status, BillQuery::Result::Status::Accepted);
    // readQuery does not clear the cart. The return query's five lines follow the gift query's
    // two, giving 7, and index 2 is the first return line.
    ASSERT_EQ(cart().shopCartAllArr.size(), 7u) << "the previous bill's lines are the screen's to clear";
    EXPECT_EQ(cart().shopCartAllArr[2]->rz_free_id, QStringLiteral("Z1"));
    EXPECT_EQ(cart().shopCartAllArr[2]->maxNumber, 0.0f);
}

TEST_F(GiftReturnRequestTest, EachLineKeepsItsOwnBillValues)
{
    // Two lines of one dish with different sizes: each keeps its values;
    // the catalogue's dish is not written.
    const auto line = [](const char *sc, const char *unit, const char *unitId, const char *mode) {
        return QJsonObject{{"no", "1002"},
                           {"number", "1"},
                           {"free_number_max", "1"},
                           {"sc_id", sc},
                           {"total_price", "38"},
                           {"unit_code", unit},
                           {"item_type", "1"},
                           {"disc_flg", "2"},
                           {"pkg_flg", "0"},
                           {"unit_id", unitId},
                           {"is_change_price", "1"},
                           {"up_item_mode_id", QStringLiteral("00000000") + QLatin1String(mode)},
                           {"up_item_mode_no", mode},
                           {"order_mode", "2"},
                           {"request", "整单备注"},
                           {"request_list", QJsonArray{QJsonObject{{"no", ""}}, QJsonObject{{"no", "M02"}}}}};
    };
    QJsonObject withMemo = line("8", "02", "U1002-02", "2");
    withMemo.insert("custom_request", "少辣");
    // A whole-order memo is set first, so the check below can see that reading a request_list
    // empties it.
    cart().tableMemoArr = {data().foodMemoOper->memoTableKind.at(0)->memoInfoArr.at(1)};
    for (Kind kind : {Kind::Gift, Kind::Return}) {
        // The cart is cleared before each kind, so each read starts empty and the size check sees
        // only that bill's two lines.
        cart().clearSenderItem();
        readQuery(kind, bill(kind, {line("7", "01", "U1002-01", "1"), withMemo}));
        ASSERT_EQ(cart().shopCartAllArr.size(), 2u);
        const ShopCartInfo &a = *cart().shopCartAllArr[0];
        const ShopCartInfo &b = *cart().shopCartAllArr[1];
        EXPECT_EQ(a.scId, QStringLiteral("7"));
        EXPECT_EQ(a.unitCode, QStringLiteral("01"));
        // unit_code picks the dish's size in this catalogue: "01" gives foodSpec 0 and "02" gives
        // foodSpec 1.
        EXPECT_EQ(a.selSpec, dish("1002")->foodSpec.at(0));
        EXPECT_EQ(a.unitId, QStringLiteral("U1002-01"));
        EXPECT_EQ(a.upItemModeId, QStringLiteral("000000001"));
        EXPECT_EQ(a.upItemModeNo, QStringLiteral("1"));
        EXPECT_EQ(b.unitId, QStringLiteral("U1002-02"));
        EXPECT_EQ(b.upItemModeNo, QStringLiteral("2"));
        EXPECT_EQ(b.selSpec, dish("1002")->foodSpec.at(1));
        EXPECT_EQ(b.itemType, QStringLiteral("1"));
        EXPECT_EQ(b.pkgFlg, QStringLiteral("0"));
        EXPECT_EQ(b.isChangePrice, QStringLiteral("1"));
        EXPECT_EQ(b.subtotal_price, QStringLiteral("38"));
        EXPECT_EQ(b.disc_flg, QStringLiteral("2"));
        EXPECT_EQ(b.orderMode, QStringLiteral("2"));
        // The bill's whole-order request "整单备注" is not taken as a line's memo.
        EXPECT_TRUE(a.inputMemo.isEmpty()) << "only the item's custom_request";
        EXPECT_EQ(b.inputMemo, QStringLiteral("少辣"));
        // The empty memo code is passed over; the dish's own request is found.
        EXPECT_EQ(b.selItemRequest, dish("1002")->itemRequestList.front());
        // Per-line values such as unit_id go onto the cart line and leave the catalogue dish's own
        // unitId empty.
        EXPECT_TRUE(dish("1002")->unitId.isEmpty());
        EXPECT_TRUE(cart().tableMemoArr.empty()) << "a listed request_list empties the whole-order memos";
        // The bill's empty self_help_money is read as "0".
        EXPECT_EQ(cart().selfHelpMoney, QStringLiteral("0"));
    }
}

TEST_F(GiftReturnRequestTest, DishWithoutSizesIsReadWithoutOne)
{
    FoodItemPtr bare = dish(QStringLiteral("2002"));
    bare->foodSpec.clear();
    // With no sizes on the dish, the unit_code "-1" is kept as text and no size is chosen.
    QJsonObject item{{"no", "2002"}, {"number", "1"}, {"free_number_max", "1"}, {"unit_code", "-1"}};
    for (Kind kind : {Kind::Gift, Kind::Return}) {
        cart().clearSenderItem();
        readQuery(kind, bill(kind, {item}));
        ASSERT_EQ(cart().shopCartAllArr.size(), 1u);
        EXPECT_EQ(cart().shopCartAllArr[0]->selSpec, nullptr);
        EXPECT_EQ(cart().shopCartAllArr[0]->unitCode, QStringLiteral("-1"));
    }
}
