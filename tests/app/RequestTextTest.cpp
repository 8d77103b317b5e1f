// The request texts of the app's operations against golden bytes, and the
// reading of their replies from tables of reply texts.
#include "app/StoreQuery.h"
#include "app/WaiterLogin.h"
#include "basedata/SoldOutRefresh.h"
#include "foundation/MenuTools.h"
#include "support/RequestText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace testsupport::requesttext;

// Checks the request builders of SoldOutRefresh, StoreQuery and WaiterLogin against stored golden
// files, and their readReply functions against reply texts made with replyEnvelope and
// compactJson. Each reader gets the same testIdentity as its request, so a reply whose echoed
// fields such as machine_no or operation differ comes back as EchoMismatch. For the sold-out
// refresh, apply also runs on a small catalogue. The tests check that an accepted reply first
// clears every earlier mark and then marks dishes by code, while a refused or mismatched reply
// changes no dish.
TEST(RequestText, GoldenBytes)
{
    // Each builder's lines go through requestBody and must equal the stored file byte for byte.
    EXPECT_EQ(requestBody(SoldOutRefresh::buildRequest(testIdentity("PXZT"))), golden("PXZT.txt"));
    EXPECT_EQ(requestBody(StoreQuery::buildRequest(testIdentity("HQMD"), "1.0.781")), golden("HQMD.txt"));
    EXPECT_EQ(requestBody(StoreQuery::buildRequest(testIdentity("HQMDN"), "1.0.781")), golden("HQMDN.txt"));
    // A quotation mark typed in the password cannot end the value early.
    EXPECT_EQ(requestBody(WaiterLogin::buildRequest(testIdentity("DL"), QStringLiteral("王01"), QStringLiteral("p\"w"),
                                             "1.0.781")),
              golden("DL.txt"));
}

TEST(RequestText, EmptyPasswordIsSentEmpty)
{
    // A user number of two spaces is sent as typed, and a null password becomes an empty string
    // value; indexing the lines makes the one-field-per-line layout part of what is checked.
    const QStringList lines = WaiterLogin::buildRequest(testIdentity("DL"), QStringLiteral("  "), QString(), "1");
    EXPECT_EQ(lines.value(4), QStringLiteral("    \"user_no\":\"  \","));
    EXPECT_EQ(lines.value(5), QStringLiteral("    \"user_password\":\"\","));
}

// ---- PXZT --------------------------------------------------------------

TEST(SoldOutReply, Outcomes)
{
    using S = SoldOutRefresh::Result::Status;
    struct Case
    {
        const char *name;
        QString text;
        S status;
        QString arch;
    };
    // success_flag "0" gives Refused, yet the version in the reply is still reported.
    QJsonObject withArch = replyEnvelope("PXZT", "0");
    withArch["arch_version"] = "V9";
    QJsonObject foreign = replyEnvelope("PXZT", "1");
    // The replaced machine_no makes the echo check fail, so no version is taken from this reply
    // even though success_flag is "1".
    foreign["machine_no"] = "0000abc345";
    foreign["arch_version"] = "V7";
    QJsonObject accepted = replyEnvelope("PXZT", "1");
    accepted["arch_version"] = "V8";
    const Case cases[] = {
        {"not JSON", QStringLiteral("success_flag"), S::Unreadable, {}},
        {"array", QStringLiteral("[1,2]"), S::Unreadable, {}},
        {"refused keeps version", compactJson(withArch), S::Refused, QStringLiteral("V9")},
        {"foreign reply gives no version", compactJson(foreign), S::EchoMismatch, {}},
        {"accepted", compactJson(accepted), S::Accepted, QStringLiteral("V8")},
        {"accepted without version", compactJson(replyEnvelope("PXZT", "1")), S::Accepted, {}},
    };
    for (const Case &c : cases) {
        const auto result = SoldOutRefresh::readReply(c.text, testIdentity("PXZT"));
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.arch_version, c.arch) << c.name;
    }
}

TEST(SoldOutReply, EntryRules)
{
    struct Case
    {
        const char *state;
        const char *limit;
        SoldOutRefresh::Mark mark;
        float count;
    };
    using M = SoldOutRefresh::Mark;
    // State "0" is sold out whatever the limit; state "1" or "2" with limit "0" is sold out; state
    // "1" with a number is Limited at that count, decimals kept; state "2" with a number is
    // Nothing; an empty limit, a trailing space or letters give Nothing.
    const Case cases[] = {
        {"0", "5", M::SoldOut, 0},    {"1", "0", M::SoldOut, 0},  {"2", "0", M::SoldOut, 0},
        {"1", "3", M::Limited, 3.0f}, {"1", "2.5", M::Limited, 2.5f}, {"2", "4", M::Nothing, 0},
        {"1", "", M::Nothing, 0},     {"1", "3 ", M::Nothing, 0}, {"1", "abc", M::Nothing, 0},
    };
    for (const Case &c : cases) {
        // count starts at 0, so rows that set no count can be checked against 0.
        float count = 0;
        const SoldOutRefresh::Entry entry{QStringLiteral("D1"), QLatin1String(c.state), QLatin1String(c.limit)};
        EXPECT_EQ(SoldOutRefresh::markFor(entry, &count), c.mark) << c.state << "/" << c.limit;
        EXPECT_FLOAT_EQ(count, c.count) << c.state << "/" << c.limit;
    }
}

namespace {
// Builds one first kind holding two second kinds and appends each dish to dishes in catalogue
// order, so tests index them as 0 D1, 1 D2, 2 D3 and 3 the second D1 in kindB.
std::vector<FirstKindPtr> catalogue(std::vector<FoodItemPtr> &dishes)
{
    auto first = std::make_shared<FirstKind>();
    auto kindA = std::make_shared<SecondKind>();
    auto kindB = std::make_shared<SecondKind>();
    auto make = [&](const char *code, const char *name, const SecondKindPtr &kind) {
        auto dish = std::make_shared<FoodItem>();
        dish->code = QLatin1String(code);
        dish->name = QString::fromUtf8(name);
        kind->foodItemArr.push_back(dish);
        dishes.push_back(dish);
    };
    make("D1", "鱼香肉丝", kindA);
    make("D2", "宫保鸡丁", kindA);
    make("D3", "米饭", kindA);
    make("D1", "重复编码", kindB); // the same code again, later in catalogue order
    first->secKindArr = {kindA, kindB};
    return {first};
}
} // namespace

TEST(SoldOutReply, ApplyClearsThenMarksFirstDishOfCode)
{
    std::vector<FoodItemPtr> dishes;
    const auto kinds = catalogue(dishes);
    // Marks left by an earlier refresh.
    dishes[2]->isSelOff = true;
    dishes[3]->isSelOff = true;
    dishes[1]->state = QStringLiteral("1");
    dishes[1]->canSelNum = 9;

    QJsonObject accepted = replyEnvelope("PXZT", "1");
    // Rows with an unknown code, with no "no" field, or that are not objects at all are passed
    // over without stopping the rest.
    accepted["item_sellout_limit_list"] = QJsonArray{
        QJsonObject{{"no", "D1"}, {"state", "0"}, {"limit_number", "5"}},
        QJsonObject{{"no", "D3"}, {"state", "1"}, {"limit_number", "2.5"}},
        QJsonObject{{"no", "D2"}, {"state", "1"}, {"limit_number", "x"}}, // no number: skipped
        QJsonObject{{"no", "NOPE"}, {"state", "0"}},
        QJsonObject{{"state", "0"}},
        QJsonValue(7),
    };
    const auto result = SoldOutRefresh::readReply(compactJson(accepted), testIdentity("PXZT"));
    ASSERT_EQ(result.status, SoldOutRefresh::Result::Status::Accepted);
    // apply returns console lines made from the dish name; only the sold-out D1 adds one, the
    // limited D3 does not.
    const QStringList console = SoldOutRefresh::apply(result, kinds);

    EXPECT_TRUE(dishes[0]->isSelOff);
    EXPECT_FALSE(dishes[3]->isSelOff) << "only the first dish with the code is marked";
    EXPECT_FALSE(dishes[2]->isSelOff);
    EXPECT_EQ(dishes[2]->state, QStringLiteral("1"));
    EXPECT_FLOAT_EQ(dishes[2]->canSelNum, 2.5f);
    // D2's row is skipped, yet the clearing pass has already set its state to "-1", while
    // canSelNum keeps 9.
    EXPECT_EQ(dishes[1]->state, QStringLiteral("-1"));
    EXPECT_FLOAT_EQ(dishes[1]->canSelNum, 9.0f) << "the count is never reset";
    EXPECT_EQ(console, QStringList{QStringLiteral("鱼香肉丝卖没了")});
}

TEST(SoldOutReply, AcceptedEmptyListClearsEveryMark)
{
    std::vector<FoodItemPtr> dishes;
    const auto kinds = catalogue(dishes);
    for (auto &dish : dishes) {
        dish->isSelOff = true;
        dish->state = QStringLiteral("1");
    }
    // An accepted reply with no list still runs the clearing pass: every isSelOff becomes false
    // and every state "-1".
    SoldOutRefresh::apply(SoldOutRefresh::readReply(compactJson(replyEnvelope("PXZT", "1")), testIdentity("PXZT")), kinds);
    for (auto &dish : dishes) {
        EXPECT_FALSE(dish->isSelOff);
        EXPECT_EQ(dish->state, QStringLiteral("-1"));
    }
}

TEST(SoldOutReply, RefusedOrForeignReplyChangesNoDish)
{
    std::vector<FoodItemPtr> dishes;
    const auto kinds = catalogue(dishes);
    dishes[0]->isSelOff = true;
    QJsonObject refused = replyEnvelope("PXZT", "0");
    refused["item_sellout_limit_list"] = QJsonArray{QJsonObject{{"no", "D2"}, {"state", "0"}}};
    // foreign copies the refused reply but sets success_flag and code to "1", so it passes the
    // flag yet fails the echo; neither reply may drop dishes[0]'s old mark or mark D2.
    QJsonObject foreign = refused;
    foreign["success_flag"] = "1";
    foreign["code"] = "1";
    for (const QJsonObject &object : {refused, foreign}) {
        SoldOutRefresh::apply(SoldOutRefresh::readReply(compactJson(object), testIdentity("PXZT")), kinds);
        EXPECT_TRUE(dishes[0]->isSelOff);
        EXPECT_FALSE(dishes[1]->isSelOff);
    }
}

// ---- HQMD / HQMDN ------------------------------------------------------

TEST(StoreQueryReply, Outcomes)
{
    using O = StoreQuery::Result::Outcome;
    QJsonObject ok = replyEnvelope("HQMDN", "1");
    ok["shop_code"] = "S01";
    // A numeric shop_id is read as "12", while the text form in idAsText leaves shop_id empty.
    ok["shop_id"] = 12;
    ok["shop_name"] = "总店";
    QJsonObject idAsText = ok;
    idAsText["shop_id"] = "12";
    // With no operation field, an HQMDN identity gives NoOperation with no alert, but an HQMD
    // identity gives EchoMismatch.
    QJsonObject noOperation{{"success_flag", "1"}, {"shop_code", "S01"}};
    QJsonObject wrongOperation = ok;
    wrongOperation["operation"] = "HQMD";
    struct Case
    {
        const char *name;
        QString operation;
        QString text;
        O outcome;
        QString alert;
        QString shopId;
    };
    // A refusal with an empty message gets a default alert; otherwise the reply's message is the
    // alert.
    const Case cases[] = {
        {"not JSON", "HQMDN", "<html>", O::Unreadable, "获取门店信息失败，JSON 格式错误", ""},
        {"no operation", "HQMDN", compactJson(noOperation), O::NoOperation, "", ""},
        {"no operation (HQMD)", "HQMD", compactJson(noOperation), O::EchoMismatch, "获取门店信息失败，通讯协议格式错误", ""},
        {"other operation", "HQMDN", compactJson(wrongOperation), O::EchoMismatch, "获取门店信息失败，通讯协议格式错误", ""},
        {"refused, empty message", "HQMDN", compactJson(replyEnvelope("HQMDN", "0")), O::Refused, "获取门店信息失败", ""},
        {"refused with message", "HQMDN", compactJson(replyEnvelope("HQMDN", "0", "门店未注册")), O::Refused, "门店未注册", ""},
        {"accepted", "HQMDN", compactJson(ok), O::Accepted, "", "12"},
        {"accepted, id as text", "HQMDN", compactJson(idAsText), O::Accepted, "", ""},
    };
    for (const Case &c : cases) {
        const auto result = StoreQuery::readReply(c.text, testIdentity(c.operation));
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.alertText(), c.alert) << c.name;
        EXPECT_EQ(result.shop_id, c.shopId) << c.name;
    }
    // shop_code and shop_name of an accepted reply are kept as text.
    const auto accepted = StoreQuery::readReply(compactJson(ok), testIdentity("HQMDN"));
    EXPECT_EQ(accepted.shop_code, QStringLiteral("S01"));
    EXPECT_EQ(accepted.shop_name, QStringLiteral("总店"));
}

// ---- DL ----------------------------------------------------------------

TEST(WaiterLoginReply, Outcomes)
{
    using O = WaiterLogin::Result::Outcome;
    QJsonObject accepted = replyEnvelope("DL", "1");
    accepted["user_name"] = "张三";
    accepted["waiter_mode"] = "0";
    // is_open_self is kept as text; without it the result holds "false", while a missing
    // waiter_mode leaves the optional empty.
    accepted["is_open_self"] = "true";
    QJsonObject bare = replyEnvelope("DL", "1");
    QJsonObject foreign = accepted;
    foreign["machine_no"] = "ABC345";
    struct Case
    {
        const char *name;
        QString text;
        O outcome;
        QString message;
    };
    const Case cases[] = {
        {"not JSON", "oops", O::Unreadable, "登录失败，JSON 格式错误"},
        {"foreign", compactJson(foreign), O::EchoMismatch, "登录失败，通讯协议格式错误"},
        {"refused, empty message", compactJson(replyEnvelope("DL", "0")), O::Refused, "登录失败"},
        {"refused with message", compactJson(replyEnvelope("DL", "0", "密码错误")), O::Refused, "密码错误"},
        {"accepted", compactJson(accepted), O::Accepted, ""},
    };
    for (const Case &c : cases) {
        const auto result = WaiterLogin::readReply(c.text, testIdentity("DL"));
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // The accepted row's message is not compared; only failures have a fixed message.
        if (c.outcome != O::Accepted) {
            EXPECT_EQ(result.message, c.message) << c.name;
        }
    }
    const auto ok = WaiterLogin::readReply(compactJson(accepted), testIdentity("DL"));
    EXPECT_EQ(ok.user_name, QStringLiteral("张三"));
    EXPECT_EQ(ok.waiter_mode.value_or("?"), QStringLiteral("0"));
    EXPECT_EQ(ok.is_open_self, QStringLiteral("true"));
    const auto plain = WaiterLogin::readReply(compactJson(bare), testIdentity("DL"));
    EXPECT_FALSE(plain.waiter_mode.has_value());
    EXPECT_EQ(plain.is_open_self, QStringLiteral("false"));
}
