// The permission check "QXJY": its request bytes and how its replies are
// read; a grant counts only from a reply that repeats the request.
#include "foundation/MenuTools.h"
#include "tables/PermissionCheck.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(MENU_TEST_DATA_DIR "/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray body(const QStringList &lines)
{
    QByteArray result;
    MenuTools::makeData(lines, [] { ADD_FAILURE() << "no body"; }, [&](const QByteArray &b) { result = b; });
    return result;
}

const RequestIdentity kSent{QStringLiteral("QXJY"), QStringLiteral("001"), QStringLiteral("0000ABC345")};

QString reply(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject answer(const QString &flag, const QString &message = QString())
{
    return QJsonObject{{"operation", "QXJY"},  {"code", "001"},      {"machine_no", "0000ABC345"},
                       {"success_flag", flag}, {"message", message}};
}

} // namespace

TEST(PermissionCheckRequest, GoldenBytes)
{
    EXPECT_EQ(body(PermissionCheck::buildRequest(kSent, PermissionCheck::kModuleReturn)), golden("QXJY.txt"));
    // The module is sent as given: "177" from the waiter main screen's opening.
    const QJsonObject open = QJsonDocument::fromJson(
                                 PermissionCheck::buildRequest(kSent, PermissionCheck::kModuleOpenTable)
                                     .join(QStringLiteral("\r\n"))
                                     .toUtf8())
                                 .object();
    EXPECT_EQ(open.value("module_id").toString(), QStringLiteral("177"));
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
    const Case cases[] = {
        {"granted", reply(answer("1")), S::Granted, ""},
        {"refused: the server's text is not shown", reply(answer("0", "没有权限")), S::Refused, "无此使用权限呦！"},
        {"no success_flag", reply(noFlag), S::Refused, "无此使用权限呦！"},
        {"flag as a number", reply(QJsonObject{{"operation", "QXJY"}, {"code", "001"}, {"machine_no", "0000ABC345"},
                                               {"success_flag", 1}}),
         S::Refused, "无此使用权限呦！"},
        {"not JSON", QStringLiteral("<html>502</html>"), S::Unreadable, "权限查询失败！"},
        {"not an object", QStringLiteral("[\"1\"]"), S::Unreadable, "权限查询失败！"},
        // A "1" that does not answer this device's request grants nothing.
        {"other device number", reply(otherDevice), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
        {"other device tag", reply(otherTag), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
        {"answer to another request", reply(otherOperation), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
        {"flag alone", reply(QJsonObject{{"success_flag", "1"}}), S::EchoMismatch, "权限查询失败，通讯协议格式错误"},
    };
    for (const Case &c : cases) {
        const PermissionCheck::Result result = PermissionCheck::readReply(c.text, kSent);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.granted(), c.status == S::Granted) << c.name;
    }
}
