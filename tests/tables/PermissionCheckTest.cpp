// The permission check "QXJY": its request bytes and how its replies are
// read; a grant counts only from a reply that repeats the request.
#include "foundation/MenuTools.h"
#include "support/RequestText.h"
#include "tables/PermissionCheck.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace testsupport::requesttext;

namespace {

// The identity the checks send. answer() builds envelopes that echo it, so only the cases that
// change a key fail the echo.
const RequestIdentity kSent = testIdentity(QStringLiteral("QXJY"));

QJsonObject answer(const QString &flag, const QString &message = QString())
{
    return replyEnvelope(QStringLiteral("QXJY"), flag, message);
}

} // namespace

TEST(PermissionCheckRequest, GoldenBytes)
{
    EXPECT_EQ(requestBody(PermissionCheck::buildRequest(kSent, PermissionCheck::kModuleReturn)), golden("QXJY.txt"));
    // The module is sent as given: "177" from the waiter main screen's opening.
    const QJsonObject open = QJsonDocument::fromJson(
                                 PermissionCheck::buildRequest(kSent, PermissionCheck::kModuleOpenTable)
                                     .join(QStringLiteral("\r\n"))
                                     .toUtf8())
                                 .object();
    EXPECT_EQ(open.value("module_id").toString(), QStringLiteral("177"));
    // The request holds exactly four keys. The module is sent as the text given.
    EXPECT_EQ(open.size(), 4);
}

TEST(PermissionCheckReply, Outcomes)
{
    using S = PermissionCheck::Result::Status;
    QJsonObject otherDevice = answer("1");
    otherDevice["code"] = "002";
    QJsonObject otherTag = answer("1");
    otherTag["machine_no"] = "0000ABC346";
    QJsonObject otherOperation = answer("1");
    otherOperation["operation"] = "ZDCX";
    QJsonObject noFlag = answer("1");
    noFlag.remove("success_flag");
    struct Case
    {
        const char *name;
        QString text;
        S status;
        QString message;
    };
    // A refusal always shows the fixed text, not the server's. A numeric success_flag counts as a
    // refusal. A lone flag with no echo is a mismatch, so the echo is checked before the flag
    // grants anything.
    const Case cases[] = {
        {"granted", compactJson(answer("1")), S::Granted, ""},
        {"refused: the server's text is not shown", compactJson(answer("0", "没有权限")), S::Refused, "无此使用权限呦！"},
        {"no success_flag", compactJson(noFlag), S::Refused, "无此使用权限呦！"},
        {"flag as a number", compactJson(QJsonObject{{"operation", "QXJY"}, {"code", "001"}, {"machine_no", "0000ABC345"},
                                               {"success_flag", 1}}),
         S::Refused, "无此使用权限呦！"},
        {"not JSON", QStringLiteral("<html>502</html>"), S::Unreadable, "权限查询失败！"},
        {"not an object", QStringLiteral("[\"1\"]"), S::Unreadable, "权限查询失败！"},
        // A "1" that does not answer this device's request grants nothing.
        {"other device number", compactJson(otherDevice), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
        {"other device tag", compactJson(otherTag), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
        {"answer to another request", compactJson(otherOperation), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
        {"flag alone", compactJson(QJsonObject{{"success_flag", "1"}}), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
    };
    for (const Case &c : cases) {
        const PermissionCheck::Result result = PermissionCheck::readReply(c.text, kSent);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // granted() is true for the Granted status alone.
        EXPECT_EQ(result.granted(), c.status == S::Granted) << c.name;
    }
}
