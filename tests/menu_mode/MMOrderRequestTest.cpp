// The page-mode order "DC": the request text built from a cart against
// golden bytes, its number text, the card number in the day log, and the
// reading of its reply from a table of reply texts.
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMOrderRequest.h"
#include "platform/TextCodec.h"
#include "support/RequestText.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace testsupport::requesttext;

namespace {

// The operation code "DC" is used both to build requests and, in readReply, as the identity that a
// reply's operation, code and machine number must echo.
RequestIdentity identity()
{
    return testIdentity(QStringLiteral("DC"));
}

// Every dish gets id "I"+code and exactly one size with the given unit code, so line() can always
// take front() as the chosen size.
FoodItemPtr dish(const char *code, const char *name, const char *unitCode = "-1")
{
    auto item = std::make_shared<FoodItem>();
    item->id = QStringLiteral("I") + QLatin1String(code);
    item->code = QLatin1String(code);
    item->name = QString::fromUtf8(name);
    auto spec = std::make_shared<FoodItemSpec>();
    spec->code = QLatin1String(unitCode);
    item->foodSpec.push_back(spec);
    return item;
}

// The memo id is "R"+code, the same scheme as dish() uses for its own ids.
MemoInfoPtr memo(const char *code)
{
    auto m = std::make_shared<MemoInfo>();
    m->memoInfoid = QStringLiteral("R") + QLatin1String(code);
    m->memoInfoCode = QLatin1String(code);
    return m;
}

QcfsPtr servingMode(const char *code)
{
    auto q = std::make_shared<Qcfs>();
    q->code = QLatin1String(code);
    return q;
}

// The pick's item id and code mirror dish() ("I"+code) and use the fixed unit "-1"/"U-1", so the
// request can name the set meal's dishes without a FoodItem for each.
SelPkgItemInfoPtr chosen(const char *code, float num)
{
    auto item = std::make_shared<PackageItem>();
    item->foodItemId = QStringLiteral("I") + QLatin1String(code);
    item->foodItemCode = QLatin1String(code);
    item->unitId = QStringLiteral("U-1");
    item->unitCode = QStringLiteral("-1");
    auto selected = std::make_shared<SelPkgItemInfo>();
    selected->packageItem = item;
    selected->num = num;
    return selected;
}

// The serving mode defaults to code "1" and the size is the dish's first, so a line built here
// lacks nothing until a test resets a field.
MMShopCartInfoPtr line(const QString &id, const FoodItemPtr &food, float num, const char *mode = "1")
{
    auto info = std::make_shared<MMShopCartInfo>();
    info->shopCartInfoId = id;
    info->foodItem = food;
    info->selSpec = food->foodSpec.front();
    info->qcfs = servingMode(mode);
    info->num = num;
    return info;
}

// The id and the code are kept apart: fullCart uses "DV01" and "V01", plainCart "DA01" and "A01".
SeatInfoPtr table(const char *id, const char *code)
{
    auto seat = std::make_shared<SeatInfo>();
    seat->id = QLatin1String(id);
    seat->code = QLatin1String(code);
    return seat;
}

// The order of DC.txt: member card, escaped remarks, two whole-order memos, a
// dish with practices of its own, a dish with memos, a set meal, and a last
// line of quantity 0.
MMShopCartManage fullCart()
{
    MMShopCartManage cart;
    cart.seatInfoSelected = table("DV01", "V01");
    cart.sendPaperNo = QStringLiteral("12:30:45");
    // The remark closes its own quote and opens a fake "number" key; the parsed test shows the
    // builder escapes it so it stays inside custom_request.
    cart.custInputMemo = QStringLiteral("x\",\"number\":\"99");
    cart.tableMemoArr = {memo("0401"), memo("0502")};
    cart.perNum = QStringLiteral("4"); // never sent with the order

    auto tofu = dish("1023", "麻婆豆腐");
    tofu->itemRequestList = {memo("0202"), memo("0203")};
    auto tofuLine = line(QStringLiteral("20240105123045678100"), tofu, 1);
    // The chosen practice "0203" is one of the two listed in itemRequestList.
    tofuLine->selItemRequest = memo("0203");
    tofuLine->selMemoInfoArr = {memo("0201"), memo("0301")}; // not sent: the dish has practices
    tofuLine->inputMemo = QStringLiteral("少放花椒");
    tofuLine->chgPrice = QStringLiteral("20"); // never sent

    // Half a portion under serving mode "2" checks the number text of a fraction and a non-default
    // mode.
    auto chickenLine = line(QStringLiteral("20240105123045678200"), dish("1021", "宫保鸡丁"), 0.5f, "2");
    chickenLine->selMemoInfoArr = {memo("0201"), memo("0301")};
    // Quote, newline and backslash must all come back unchanged from the parsed JSON as the second
    // item's custom_request.
    chickenLine->inputMemo = QStringLiteral("多放\"葱\"\n\\");

    auto setMeal = dish("1071", "商务套餐");
    setMeal->isPackage = true;
    auto setLine = line(QStringLiteral("20240105123045678300"), setMeal, 2);
    // There are three picks, the last of 1.5, and the parsed test counts them back as three
    // entries in package_list.
    setLine->selPackageItemArr = {chosen("1022", 1), chosen("1062", 1), chosen("1052", 1.5f)};

    // With quantity 0, this line is left out of the request, which gives three items and not four.
    auto emptied = line(QStringLiteral("20240105123045678400"), dish("1011", "青禾烤鸭", "02"), 0);

    // The empty middle group sits between two filled ones; the body must still parse as JSON, so
    // no separator may be left behind for it.
    cart.shopCartKindArray = {MMShopCartKindGroup{nullptr, {tofuLine, chickenLine}},
                              MMShopCartKindGroup{nullptr, {}},
                              MMShopCartKindGroup{nullptr, {setLine, emptied}}};
    return cart;
}

// The order of DC-plain.txt.
MMShopCartManage plainCart()
{
    MMShopCartManage cart;
    cart.seatInfoSelected = table("DA01", "A01");
    cart.sendPaperNo = QStringLiteral("18:05:00");
    auto setMeal = dish("1072", "双人套餐");
    setMeal->isPackage = true;
    auto fish = dish("1012", "松鼠桂鱼");
    fish->itemRequestList = {memo("0101"), memo("0102")};
    // The fish lists two practices but chooses none, and carries a single memo.
    auto fishLine = line(QStringLiteral("L2"), fish, 3);
    fishLine->selMemoInfoArr = {memo("0201")};
    // The set meal carries no picks at all, unlike fullCart's.
    cart.shopCartKindArray = {
        MMShopCartKindGroup{nullptr, {line(QStringLiteral("L1"), setMeal, 1, "2")}},
        MMShopCartKindGroup{nullptr, {fishLine, line(QStringLiteral("L3"), dish("1011", "青禾烤鸭", "02"), 12)}}};
    return cart;
}

// Failures are reported with EXPECT so the caller goes on; if the GB18030 decode fails, value_or
// gives an empty text, the parse then reports its error, and an empty object is returned.
QJsonObject parsed(const QByteArray &gbBody)
{
    const std::optional<QString> text = platform::decodeGb18030(gbBody);
    EXPECT_TRUE(text.has_value());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.value_or(QString()).toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

class OrderRequestTest : public testsupport::FreshRootsTest
{
};

} // namespace

TEST_F(OrderRequestTest, GoldenBytes)
{
    // Whole bodies are compared with the golden files; the second call passes an empty card
    // number.
    EXPECT_EQ(requestBody(MMOrderRequest::buildRequest(identity(), fullCart(), QStringLiteral("8800001"))), golden("DC.txt"));
    EXPECT_EQ(requestBody(MMOrderRequest::buildRequest(identity(), plainCart(), QString())), golden("DC-plain.txt"));
}

TEST_F(OrderRequestTest, RemarksStayOneValueAndTheTextIsJson)
{
    const QJsonObject order = parsed(requestBody(MMOrderRequest::buildRequest(identity(), fullCart(), "8800001")));
    EXPECT_EQ(order.value("custom_request").toString(), QStringLiteral("x\",\"number\":\"99"));
    // An unescaped quote in the remark would have made "number" a key of its own at the top level.
    EXPECT_FALSE(order.contains("number"));
    const QJsonArray items = order.value("item_list").toArray();
    // The three items are tofu, chicken and the set meal; the quantity-0 line is dropped.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].toObject().value("custom_request").toString(), QStringLiteral("多放\"葱\"\n\\"));
    EXPECT_EQ(items[2].toObject().value("package_list").toArray().size(), 3);
}

TEST_F(OrderRequestTest, CardNumberIsMaskedInTheDayLog)
{
    // The call is made only so that the day log gets written; the body itself is not checked here.
    requestBody(MMOrderRequest::buildRequest(identity(), fullCart(), QStringLiteral("8800001")));
    // The log is named after today's date as yyyyMMdd.txt, in LogFile's folder.
    QFile log(LogFile::folderPath() + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
              + QStringLiteral(".txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // For the card 8800001, the log keeps the last four digits behind three stars.
    EXPECT_TRUE(text.contains(QStringLiteral("\"card_no\":\"***0001\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("8800001")));
    // The log holds the request text in UTF-8, so the dish name reads back through fromUtf8.
    EXPECT_TRUE(text.contains(QStringLiteral("麻婆豆腐")));
}

TEST_F(OrderRequestTest, RunningNumbersCountOnlyWrittenLinesAcrossGroups)
{
    MMShopCartManage cart;
    auto make = [](const QString &id, float num) { return line(id, dish("1041", "拍黄瓜"), num); };
    // The quantities are 1, -1, 2, 0.25 and 1; the line of -1 is left out, so a, c, d and e get
    // running numbers 1 to 4, with d getting 3 because the count goes on across groups.
    cart.shopCartKindArray = {MMShopCartKindGroup{nullptr, {make("a", 1), make("b", -1), make("c", 2)}},
                              MMShopCartKindGroup{nullptr, {make("d", 0.25f), make("e", 1)}}};
    const QStringList lines = MMOrderRequest::buildRequest(identity(), cart, QString());
    QStringList numbers;
    for (const QString &text : lines) {
        // Each written item has two bill_detail_id lines at this indent: the running number first,
        // then the cart line's id.
        if (text.startsWith(QStringLiteral("        \"bill_detail_id\":")))
            numbers << text.trimmed();
    }
    EXPECT_EQ(numbers, QStringList({"\"bill_detail_id\":\"1\",", "\"bill_detail_id\":\"a\",",
                                    "\"bill_detail_id\":\"2\",", "\"bill_detail_id\":\"c\",",
                                    "\"bill_detail_id\":\"3\",", "\"bill_detail_id\":\"d\",",
                                    "\"bill_detail_id\":\"4\",", "\"bill_detail_id\":\"e\","}));
    // Four items give three closers with a comma and one last closer without.
    EXPECT_EQ(lines.count(QStringLiteral("    },")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("    }")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("        \"number\":\"0.25\",")));
}

TEST_F(OrderRequestTest, EmptyCartIsAnOrderWithoutItems)
{
    MMShopCartManage cart;
    const QStringList lines = MMOrderRequest::buildRequest(identity(), cart, QString());
    // The guard keeps mid() from being handed a negative start.
    ASSERT_GE(lines.size(), 4);
    // With no lines, item_list opens and closes with nothing between, after an array that closes
    // just before it.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              QStringList({"    ],", "    \"item_list\":[", "    ]", "}"}));
    // Without a chosen table, desk_no is sent empty.
    EXPECT_TRUE(lines.contains(QStringLiteral("    \"desk_no\":\"\",")));
}

TEST_F(OrderRequestTest, LineThatCannotBeWrittenGivesNoBody)
{
    struct Case
    {
        const char *name;
        std::function<void(MMShopCartInfo &)> spoil;
    };
    const Case cases[] = {
        {"no dish", [](MMShopCartInfo &l) { l.foodItem.reset(); }},
        {"no size", [](MMShopCartInfo &l) { l.selSpec.reset(); }},
        {"no serving mode", [](MMShopCartInfo &l) { l.qcfs.reset(); }},
        {"set-meal item without its item",
         [](MMShopCartInfo &l) {
             l.foodItem->isPackage = true;
             l.selPackageItemArr = {std::make_shared<SelPkgItemInfo>()};
         }},
    };
    for (const Case &c : cases) {
        // Each pass starts from a fresh plainCart, so no spoilt line is carried over into the next
        // case.
        MMShopCartManage cart = plainCart();
        auto spoilt = line(QStringLiteral("X"), dish("1041", "拍黄瓜"), 1);
        c.spoil(*spoilt);
        cart.shopCartKindArray.back().lines.push_back(spoilt);
        bool failed = false;
        // makeData is given a failure callback and a success callback; only the failure callback
        // may run for a body that cannot be written.
        MenuTools::makeData(MMOrderRequest::buildRequest(identity(), cart, QString()), [&] { failed = true; },
                            [](const QByteArray &) {});
        EXPECT_TRUE(failed) << c.name;
    }
    // A line of quantity 0 is left out, whatever it lacks.
    MMShopCartManage cart = plainCart();
    auto emptied = line(QStringLiteral("X"), dish("1041", "拍黄瓜"), 0);
    emptied->qcfs.reset();
    cart.shopCartKindArray.back().lines.push_back(emptied);
    // Although this line lacks a serving mode, the bytes equal plainCart's alone, so a quantity-0
    // line is skipped before its fields are read.
    EXPECT_EQ(requestBody(MMOrderRequest::buildRequest(identity(), cart, QString())), golden("DC-plain.txt"));
}

TEST(OrderNumberText, FloatConvention)
{
    // Whole values keep ".0", others show at most six significant digits, and large ones switch to
    // exponent form, as 1234567 gives "1.23457e+06".
    const std::pair<float, const char *> cases[] = {
        {1.0f, "1.0"},   {12.0f, "12.0"}, {0.5f, "0.5"},       {1.25f, "1.25"},
        {3.0f, "3.0"},   {0.0f, "0.0"},   {1234567.0f, "1.23457e+06"}, {2.333333f, "2.33333"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(MMOrderRequest::numberText(value), QLatin1String(text)) << value;
}

// ---- replies -----------------------------------------------------------

namespace {
// The reply envelope is built for "DC" with the given flag and message; the cases below change
// single fields of it.
QJsonObject envelope(const QString &flag, const QString &message = QString())
{
    return replyEnvelope(QStringLiteral("DC"), flag, message);
}
} // namespace

TEST(OrderReply, Outcomes)
{
    using S = MMOrderRequest::Result::Status;
    // Lower-case "dc" counts as a mismatch, so the operation is compared with case.
    QJsonObject lowerCase = envelope("1");
    lowerCase["operation"] = "dc";
    QJsonObject foreignCode = envelope("1");
    foreignCode["code"] = "002";
    QJsonObject foreignMachine = envelope("1");
    foreignMachine["machine_no"] = "ABC345";
    QJsonObject noMessage = envelope("0");
    noMessage.remove("message");
    struct Case
    {
        const char *name;
        QString text;
        S status;
        QString message;
    };
    // Unreadable text is caught first, then a wrong echo even with flag "1", then refusal; a
    // refusal without a message falls back to "点菜失败", and acceptance carries no message even when
    // the reply says "ok".
    const Case cases[] = {
        {"not JSON", QStringLiteral("Internal Server Error"), S::Unreadable, "下单失败，JSON 格式错误"},
        {"empty", QString(), S::Unreadable, "下单失败，JSON 格式错误"},
        {"operation in lower case", compactJson(lowerCase), S::EchoMismatch, "下单失败，通讯协议格式错误"},
        {"other device code", compactJson(foreignCode), S::EchoMismatch, "下单失败，通讯协议格式错误"},
        {"other machine", compactJson(foreignMachine), S::EchoMismatch, "下单失败，通讯协议格式错误"},
        {"refused, empty message", compactJson(envelope("0")), S::Refused, "点菜失败"},
        {"refused, no message", compactJson(noMessage), S::Refused, "点菜失败"},
        {"refused with message", compactJson(envelope("0", "菜品1023已估清")), S::Refused, "菜品1023已估清"},
        {"accepted", compactJson(envelope("1", "ok")), S::Accepted, ""},
    };
    for (const Case &c : cases) {
        const auto result = MMOrderRequest::readReply(c.text, identity());
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
    }
}

TEST(OrderReply, FixedTexts)
{
    EXPECT_EQ(MMOrderRequest::waitingText(), QStringLiteral("正在下单，请稍后..."));
    EXPECT_EQ(MMOrderRequest::buildFailedText(), QStringLiteral("生成下单数据失败"));
    EXPECT_EQ(MMOrderRequest::transferFailedText(), QStringLiteral("下单失败"));
    EXPECT_EQ(MMOrderRequest::acceptedText(), QStringLiteral("下单成功"));
}
