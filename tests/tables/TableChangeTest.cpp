// The table change "HT" (request text against golden bytes, replies from a
// table of reply texts) and the waiter's customer-type counts of "KT".
#include "foundation/MenuTools.h"
#include "support/RequestText.h"
#include "tables/OpenTable.h"
#include "tables/TableChange.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace testsupport::requesttext;

namespace {

// auth_code is empty unless a typed code is passed, matching the request before any code is asked
// for.
TableChange::Request change(const QString &authCode = QString())
{
    TableChange::Request request;
    request.old_desk_id = QStringLiteral("DA01");
    request.old_desk_no = QStringLiteral("A01");
    request.new_desk_id = QStringLiteral("DV02");
    request.auth_code = authCode;
    request.new_desk_no = QStringLiteral("V02");
    return request;
}

// A customer type with the given code and a name made from it.
CustomerTypePtr type(const QString &code)
{
    auto t = std::make_shared<CustomerType>();
    t->code = code;
    t->name = QStringLiteral("客层") + code;
    return t;
}

} // namespace

TEST(TableChangeRequest, GoldenBytes)
{
    // auth_code stands between new_desk_id and new_desk_no, empty at first.
    EXPECT_EQ(requestBody(TableChange::buildRequest(testIdentity("HT"), change())), golden("HT.txt"));
    // With a typed code; a quotation mark in it cannot end the text early.
    EXPECT_EQ(requestBody(TableChange::buildRequest(testIdentity("HT"), change(QStringLiteral("88\"88")))),
              golden("HT-code.txt"));
    // The typed code tries to close the string and add a second new_desk_no. Escaping keeps it
    // inside auth_code, so the parse succeeds and new_desk_no stays "V02".
    const QStringList lines = TableChange::buildRequest(testIdentity("HT"), change(QStringLiteral("\",\"new_desk_no\":\"X")));
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(lines.join(QStringLiteral("\r\n")).toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(object.value("new_desk_no").toString(), QStringLiteral("V02"));
    EXPECT_EQ(object.value("auth_code").toString(), QStringLiteral("\",\"new_desk_no\":\"X"));
}

TEST(TableChangeReply, Outcomes)
{
    using S = TableChange::Result::Status;
    // A refusal with auth_flg "0" asks for a code, even with no message, in which case the text
    // falls back to "换台失败". An auth_flg of "1" does not.
    QJsonObject asksForCode = replyEnvelope("HT", "0", QStringLiteral("芙蓉厅当前为占用，请输入授权码"));
    asksForCode["auth_flg"] = "0";
    QJsonObject askedWithoutMessage = replyEnvelope("HT", "0");
    askedWithoutMessage["auth_flg"] = "0";
    QJsonObject wrongCode = replyEnvelope("HT", "0", QStringLiteral("授权码错误"));
    wrongCode["auth_flg"] = "1";
    QJsonObject acceptedWithFlag = replyEnvelope("HT", "1", QStringLiteral("换台成功"));
    acceptedWithFlag["auth_flg"] = "0"; // not read on success
    QJsonObject foreign = acceptedWithFlag;
    foreign["machine_no"] = "ABC345";
    // No operation, code or machine_no at all, so the echo cannot match.
    QJsonObject bare{{"success_flag", "1"}, {"message", "ok"}};
    struct Case
    {
        const char *name;
        QString text;
        S status;
        QString message;
        bool asksForCode;
    };
    const Case cases[] = {
        {"not JSON", QStringLiteral("<html>"), S::Unreadable, "换台失败", false},
        {"foreign device", compactJson(foreign), S::EchoMismatch, "换台失败，通讯协议格式错误", false},
        {"no echo at all", compactJson(bare), S::EchoMismatch, "换台失败，通讯协议格式错误", false},
        {"answer to KT", compactJson(replyEnvelope("KT", "1")), S::EchoMismatch, "换台失败，通讯协议格式错误", false},
        {"asks for a code", compactJson(asksForCode), S::Refused, "芙蓉厅当前为占用，请输入授权码", true},
        {"asks without message", compactJson(askedWithoutMessage), S::Refused, "换台失败", true},
        {"wrong code", compactJson(wrongCode), S::Refused, "授权码错误", false},
        {"refused without message or flag", compactJson(replyEnvelope("HT", "0")), S::Refused, "换台失败", false},
        {"accepted", compactJson(acceptedWithFlag), S::Accepted, "换台成功", false},
        {"accepted without message", compactJson(replyEnvelope("HT", "1")), S::Accepted, "", false},
    };
    // answered() holds only for Refused and Accepted. An accepted reply keeps an empty message,
    // while a refused one falls back to "换台失败".
    for (const Case &c : cases) {
        const TableChange::Result result = TableChange::readReply(c.text, testIdentity("HT"));
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.asksForCode(), c.asksForCode) << c.name;
        EXPECT_EQ(result.answered(), c.status == S::Refused || c.status == S::Accepted) << c.name;
    }
}

TEST(OpenTableCustomerTypes, ListedInTheOrderOfTheCustomerTypes)
{
    // The type order 3, 1, 2, 1, 4, 5 repeats "1". The output follows this order and lists the
    // repeated type once.
    const std::vector<CustomerTypePtr> types{type("3"), type("1"), type("2"), type("1"), type("4"), type("5")};
    struct Case
    {
        const char *name;
        QMap<QString, QString> counts;
        QList<QPair<QString, QString>> entries;
    };
    // Counts are listed only when nonzero and written with digits, optionally after "+"; they are
    // kept exactly as typed. "00", "2.5", "x", "", "-2", "1 " and codes not among the types give
    // nothing. The 30-digit count shows no integer limit applies.
    const Case cases[] = {
        {"two counted", {{"1", "2"}, {"3", "1"}, {"2", "0"}}, {{"3", "1"}, {"1", "2"}}},
        {"only zeros", {{"1", "0"}, {"2", "00"}}, {}},
        {"not numbers", {{"1", "2.5"}, {"2", "x"}, {"3", ""}, {"4", "-2"}, {"5", "1 "}}, {}},
        {"sign and leading zeros kept as typed", {{"2", "+02"}, {"4", "007"}}, {{"2", "+02"}, {"4", "007"}}},
        {"count of a type not listed", {{"9", "4"}}, {}},
        {"very long count", {{"5", "123456789012345678901234567890"}}, {{"5", "123456789012345678901234567890"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OpenTable::customerTypeNumbers(types, c.counts), c.entries) << c.name;
}
