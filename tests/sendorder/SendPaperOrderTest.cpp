// The waiter's order "DC" from the cart: the worked order byte for byte,
// the buffet table's split items, which lines give items, the member's
// card, lines that cannot be written, and how the reply's repeat marks
// reach the lines.
#include "cart/ShopCartOper.h"
#include "foundation/MenuTools.h"
#include "model/UserInfoModel.h"
#include "sendorder/SendPaperOrder.h"
#include "support/RequestText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace testsupport::requesttext;

namespace {

// Only the id, code and name are set. Every other dish field keeps its default, which is what the
// tests below change one at a time.
FoodItemPtr food(const QString &id, const QString &code, const QString &name)
{
    auto dish = std::make_shared<FoodItem>();
    dish->id = id;
    dish->code = code;
    dish->name = name;
    return dish;
}

MemoInfoPtr memo(const QString &id, const QString &code)
{
    auto m = std::make_shared<MemoInfo>();
    m->memoInfoid = id;
    m->memoInfoCode = code;
    return m;
}

// A line not sent with a size "01" and the serving mode "1".
ShopCartInfoPtr line(const FoodItemPtr &dish, float num)
{
    // The line id is a fixed prefix plus the dish code, so two lines of the same dish share an id.
    auto l = std::make_shared<ShopCartInfo>();
    l->shopCartInfoId = QStringLiteral("20240105123045000") + dish->code;
    l->foodItem = dish;
    l->num = num;
    auto spec = std::make_shared<FoodItemSpec>();
    spec->code = QStringLiteral("01");
    l->selSpec = spec;
    auto mode = std::make_shared<Qcfs>();
    mode->code = QStringLiteral("1");
    l->qcfs = mode;
    return l;
}

// The request lines are joined with CRLF and parsed as one JSON text. Text that does not parse
// gives an empty object, and every item list read from it is then empty.
QJsonObject parsed(const QStringList &lines)
{
    return QJsonDocument::fromJson(lines.join(QStringLiteral("\r\n")).toUtf8()).object();
}

// Every request in this file is built with this one identity, so the golden text depends on these
// three values.
const RequestIdentity kSent{QStringLiteral("DC"), QStringLiteral("012"), QStringLiteral("K7Q2M9X4D1")};

class WaiterOrder : public ::testing::Test
{
protected:
    // The table is id 31, code A08, with order mode "1". The buffet tests switch the order mode to
    // "2".
    WaiterOrder()
    {
        cart.seatInfoSelected = std::make_shared<SeatInfo>();
        cart.seatInfoSelected->id = QStringLiteral("31");
        cart.seatInfoSelected->code = QStringLiteral("A08");
        cart.sendPaperNo = QStringLiteral("18:42:05");
        cart.orderMode = QStringLiteral("1");
    }
    // Lines go straight into the list the order reads.
    ShopCartInfoPtr put(const ShopCartInfoPtr &l)
    {
        // Appends straight to shopCartAllArr, bypassing the cart's insert, so each put adds
        // exactly one line in order.
        cart.shopCartAllArr.push_back(l);
        return l;
    }
    // Rebuilds the request on every call with no member and returns its item_list.
    QJsonArray items() const { return parsed(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines).value("item_list").toArray(); }

    ShopCartOper cart;
};

} // namespace

// The chicken carries a typed memo and a chosen memo, and the set meal carries one chosen item.
// Only the chicken is ticked, and the golden text fixes what that means for each item.
TEST_F(WaiterOrder, WorkedOrderByteForByte)
{
    cart.custInputMemo = QStringLiteral("先上凉菜");
    cart.tableMemoArr = {memo("7", "07")};
    const ShopCartInfoPtr chicken = put(line(food("101", "0101", QStringLiteral("宫保鸡丁")), 2));
    chicken->inputMemo = QStringLiteral("少辣");
    chicken->selMemoInfoArr = {memo("15", "15")};
    FoodItemPtr setMeal = food("205", "0801", QStringLiteral("商务套餐"));
    setMeal->isPackage = true;
    const ShopCartInfoPtr meal = put(line(setMeal, 1));
    auto item = std::make_shared<PackageItem>();
    item->foodItemId = QStringLiteral("301");
    item->foodItemCode = QStringLiteral("0305");
    item->unitId = QStringLiteral("3");
    item->unitCode = QStringLiteral("01");
    auto chosen = std::make_shared<SelPkgItemInfo>();
    chosen->packageItem = item;
    chosen->num = 1;
    meal->selPackageItemArr = {chosen};
    cart.shopCartSelected = {chicken};

    const SendPaperOrder::Request request = SendPaperOrder::buildRequest(kSent, cart, nullptr);
    EXPECT_EQ(requestBody(request.lines), golden("DC-waiter.txt"));
    // lineOfItem maps each item's detail id to a weak pointer to its line, numbered in cart order:
    // "1" is the chicken and "2" is the meal.
    EXPECT_EQ(request.lineOfItem.value("1").lock(), chicken);
    EXPECT_EQ(request.lineOfItem.value("2").lock(), meal);
    // The same cart gives the same text again.
    EXPECT_EQ(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines, request.lines);
}

// orderNum is the part of the quantity above the quota. With 3 ordered and orderNum 1, the first
// item is 2.0 in order mode "2" (within the quota) and the second is 1.0 in mode "1". A part of
// zero is not written, so orderNum 0 or 3 gives one item.
TEST_F(WaiterOrder, BuffetTableSplitsABuffetDishAtItsQuota)
{
    cart.orderMode = QStringLiteral("2");
    FoodItemPtr buffet = food("1", "B1", QStringLiteral("肥牛"));
    buffet->foodOrderMode = QStringLiteral("2");
    buffet->itemRequestList = {memo("R1", "R1")};
    struct Case
    {
        float num;
        float orderNum;
        QStringList orderModes; // of the items written, in order
        QStringList numbers;
    };
    const Case cases[] = {
        {3, 1, {"2", "1"}, {"2.0", "1.0"}},
        {3, 0, {"2"}, {"3.0"}},
        {3, 3, {"1"}, {"3.0"}},
        {0.5f, 0, {"2"}, {"0.5"}},
    };
    for (const Case &c : cases) {
        cart.shopCartAllArr.clear();
        const ShopCartInfoPtr l = put(line(buffet, c.num));
        l->orderNum = c.orderNum;
        l->selItemRequest = buffet->itemRequestList.front();
        l->selMemoInfoArr = {memo("M9", "M9")};
        cart.shopCartSelected = {l};
        const SendPaperOrder::Request request = SendPaperOrder::buildRequest(kSent, cart, nullptr);
        const QJsonArray written = parsed(request.lines).value("item_list").toArray();
        // The failing case is named by quantity and orderNum. ASSERT stops the test because
        // indexing the expected lists below would overrun.
        ASSERT_EQ(written.size(), c.orderModes.size()) << c.num << "/" << c.orderNum;
        for (qsizetype i = 0; i < written.size(); ++i) {
            const QJsonObject item = written[i].toObject();
            // Each written item gets its own detail id counting from 1, so the two parts of one
            // line get 1 and 2.
            EXPECT_EQ(item.value("bill_detail_id").toString(), QString::number(i + 1));
            EXPECT_EQ(item.value("order_mode").toString(), c.orderModes[i]);
            EXPECT_EQ(item.value("number").toString(), c.numbers[i]);
            EXPECT_EQ(item.value("send_mode").toString(), "2") << "both items of a ticked line";
            EXPECT_EQ(request.lineOfItem.value(QString::number(i + 1)).lock(), l) << "both items map to the line";
            // Within the quota the dish's own request; above it the chosen memos.
            const QString memoCode = item.value("request_list").toArray().at(0).toObject().value("no").toString();
            EXPECT_EQ(memoCode, c.orderModes[i] == "2" ? QStringLiteral("R1") : QStringLiteral("M9"));
        }
    }

    // A dish not of the buffet: the whole quantity, order mode "1".
    cart.shopCartAllArr.clear();
    // A dish whose own order mode is not "2" ignores orderNum even at a buffet table: one item
    // with the whole 2.0 in mode "1".
    put(line(food("2", "C1", QStringLiteral("可乐")), 2))->orderNum = 1;
    ASSERT_EQ(items().size(), 1);
    EXPECT_EQ(items()[0].toObject().value("order_mode").toString(), "1");
    EXPECT_EQ(items()[0].toObject().value("number").toString(), "2.0");
    // An à la carte table reads no orderNum.
    cart.orderMode = QStringLiteral("1");
    cart.shopCartAllArr.clear();
    // Back at order mode "1", the buffet dish goes out whole at 3.0 although orderNum is 1.
    put(line(buffet, 3))->orderNum = 1;
    ASSERT_EQ(items().size(), 1);
    EXPECT_EQ(items()[0].toObject().value("number").toString(), "3.0");
}

// Five lines, traced: the sent line is ticked but skipped; the saved line with submitFlag "2" is
// unticked yet written with send mode "1"; the zero-quantity line and the dish with fihidden "2"
// are skipped; the local line is ticked and written with send mode "2".
TEST_F(WaiterOrder, WhichLinesGiveItems)
{
    FoodItemPtr hidden = food("9", "H1", QStringLiteral("员工饭"));
    hidden->fihidden = QStringLiteral("2");
    const ShopCartInfoPtr sent = put(line(food("1", "S1", QStringLiteral("已发")), 1));
    sent->sendFlag = QStringLiteral("2");
    const ShopCartInfoPtr saved = put(line(food("2", "S2", QStringLiteral("已存")), 1));
    saved->submitFlag = QStringLiteral("2"); // a saved line of the bill: sent again
    put(line(food("3", "Z1", QStringLiteral("零")), 0));
    const ShopCartInfoPtr local = put(line(food("4", "L1", QStringLiteral("新")), 1.5f));
    put(line(hidden, 1)); // last in the cart, left out: no comma after the last item
    cart.shopCartSelected = {sent, local};

    const QStringList lines = SendPaperOrder::buildRequest(kSent, cart, nullptr).lines;
    const QJsonArray written = parsed(lines).value("item_list").toArray();
    ASSERT_EQ(written.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(written[0].toObject().value("no").toString(), "S2");
    EXPECT_EQ(written[0].toObject().value("send_mode").toString(), "1");
    EXPECT_EQ(written[1].toObject().value("no").toString(), "L1");
    EXPECT_EQ(written[1].toObject().value("number").toString(), "1.5");
    EXPECT_EQ(written[1].toObject().value("send_mode").toString(), "2");
    // package_list is written as the text "[]", not as an array.
    EXPECT_EQ(written[1].toObject().value("package_list").toString(), "[]") << "a text, not a list";

    // Nothing to send: an empty item list, still one request.
    cart.shopCartAllArr = {sent};
    const QStringList empty = SendPaperOrder::buildRequest(kSent, cart, nullptr).lines;
    EXPECT_TRUE(parsed(empty).value("item_list").toArray().isEmpty());
    // The fixture has no table memos, so the whole-order request_list is an opening line followed
    // directly by its closing "    ]," line.
    EXPECT_TRUE(empty.contains(QStringLiteral("    \"request_list\":[")));
    EXPECT_EQ(empty.at(empty.indexOf(QStringLiteral("    \"request_list\":[")) + 1), QStringLiteral("    ],"));
}

TEST_F(WaiterOrder, MembersCardGoesOnlyWithTheirOwnTable)
{
    put(line(food("1", "S1", QStringLiteral("菜")), 1));
    UserInfoModel member;
    member.card_no = QStringLiteral("8800001");
    // A copy of the cart's table with the same code and id, but a different object.
    auto sameCode = std::make_shared<SeatInfo>(*cart.seatInfoSelected);
    // The card number goes out only when the member's seat is the very object the cart has
    // selected. An equal copy or a null seat gives no card.
    for (const auto &[table, expected] : {std::pair{cart.seatInfoSelected, QStringLiteral("8800001")},
                                          std::pair{sameCode, QString()}, std::pair{SeatInfoPtr(), QString()}}) {
        member.seatInfo = table;
        EXPECT_EQ(parsed(SendPaperOrder::buildRequest(kSent, cart, &member).lines).value("card_no").toString(),
                  expected);
    }
}

TEST_F(WaiterOrder, LineThatCannotBeWrittenStopsTheOrder)
{
    // The base data may have no serving mode: such a line cannot go out
    // half written; makeData then reports "生成下单数据失败".
    const ShopCartInfoPtr noMode = put(line(food("1", "S1", QStringLiteral("菜")), 1));
    // With no serving mode, the whole build yields no lines at all rather than a partial order.
    noMode->qcfs.reset();
    EXPECT_TRUE(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines.isEmpty());
    noMode->qcfs = std::make_shared<Qcfs>();
    // With no size, the build likewise yields nothing.
    noMode->selSpec.reset();
    EXPECT_TRUE(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines.isEmpty());
    noMode->selSpec = std::make_shared<FoodItemSpec>();
    FoodItemPtr setMeal = food("2", "P1", QStringLiteral("套餐"));
    setMeal->isPackage = true;
    // A set meal whose chosen item has no package item also empties the request.
    put(line(setMeal, 1))->selPackageItemArr = {std::make_shared<SelPkgItemInfo>()};
    EXPECT_TRUE(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines.isEmpty());
    // At quantity 0 the set meal is not written, so its empty chosen item no longer matters.
    cart.shopCartAllArr.back()->num = 0; // a line that writes nothing needs nothing
    EXPECT_FALSE(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines.isEmpty());
    // A default line with no dish empties the request again.
    put(std::make_shared<ShopCartInfo>()); // no dish at all
    EXPECT_TRUE(SendPaperOrder::buildRequest(kSent, cart, nullptr).lines.isEmpty());
}

// At a buffet table, the split line gives items "1" (within the quota) and "2" (above it), and the
// plain line gives item "3". The sent bill line gives no item, so lineOfItem holds 3 entries.
TEST_F(WaiterOrder, RepeatMarksReachTheLinesOfTheirItems)
{
    cart.orderMode = QStringLiteral("2");
    FoodItemPtr buffet = food("1", "B1", QStringLiteral("肥牛"));
    buffet->foodOrderMode = QStringLiteral("2");
    const ShopCartInfoPtr split = put(line(buffet, 3));
    split->orderNum = 1;
    const ShopCartInfoPtr plain = put(line(food("2", "C1", QStringLiteral("可乐")), 1));
    const ShopCartInfoPtr billLine = put(line(food("3", "D1", QStringLiteral("鸭")), 1));
    billLine->sendFlag = QStringLiteral("2");
    billLine->backColor = QStringLiteral("FF000000");
    const SendPaperOrder::Request request = SendPaperOrder::buildRequest(kSent, cart, nullptr);
    ASSERT_EQ(request.lineOfItem.size(), 3);

    // The second item is the buffet line's part above the quota; "9" names
    // no item; the plain line's colours are cleared like every other line's.
    SendPaperOrder::applyRepeatColours({{"2", "FFFFE4B5", "FFB22222"}, {"9", "FF111111", "FF222222"}},
                                       request.lineOfItem, cart);
    EXPECT_EQ(split->backColor, QStringLiteral("FFFFE4B5"));
    EXPECT_EQ(split->fontColor, QStringLiteral("FFB22222"));
    EXPECT_TRUE(plain->backColor.isEmpty());
    // The bill line's earlier red background is cleared even though it sent no item.
    EXPECT_TRUE(billLine->backColor.isEmpty());

    // A line that left the cart meanwhile is not coloured.
    cart.shopCartAllArr.erase(cart.shopCartAllArr.begin() + 1);
    // The mark for item "3" finds its line gone from the cart and colours nothing. The split line
    // is cleared because no mark names its items.
    SendPaperOrder::applyRepeatColours({{"3", "FF00FF00", ""}}, request.lineOfItem, cart);
    EXPECT_TRUE(plain->backColor.isEmpty());
    EXPECT_TRUE(split->backColor.isEmpty());
}
