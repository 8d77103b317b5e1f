/*
 * Builds the "DL" login request and reads its reply into a Result. readReply takes checkReply's
 * verdict and message and returns early for each non-accepted verdict. Only for an accepted reply
 * does it read user_name, waiter_mode and is_open_self, keeping each only when it is a JSON
 * string.
 */
#include "app/WaiterLogin.h"

#include "foundation/MenuTools.h"

#include <QJsonObject>

namespace WaiterLogin {

namespace {
const QString kDisplayName = QStringLiteral("登录");
}

QString buildFailureText() { return QStringLiteral("生成登录数据失败，请重试！"); }
QString transferFailureText() { return QStringLiteral("网络异常，登录失败，请重试！"); }
QString defaultFailureText() { return QStringLiteral("登录失败"); }
QString emptyAccountText() { return QStringLiteral("账号不能为空"); }

// The account, the password and the app version follow the identity's opening lines unchanged; the
// password is not masked here.
QStringList buildRequest(const RequestIdentity &identity, const QString &account, const QString &password,
                         const QString &appVersion)
{
    return identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("user_no"), account),
        MenuTools::valueLine(4, QStringLiteral("user_password"), password),
        MenuTools::valueLine(4, QStringLiteral("app_version"), appVersion, true),
        QStringLiteral("}"),
    };
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, defaultFailureText());
    result.message = check.message;
    switch (check.verdict) {
    case ReplyVerdict::Unreadable:
    // A missing reply file is treated like an unreadable reply.
    case ReplyVerdict::NoReplyFile:
        result.outcome = Result::Outcome::Unreadable;
        return result;
    case ReplyVerdict::NotThisDevice:
        result.outcome = Result::Outcome::EchoMismatch;
        return result;
    case ReplyVerdict::Refused:
        result.outcome = Result::Outcome::Refused;
        return result;
    case ReplyVerdict::Accepted:
        result.outcome = Result::Outcome::Accepted;
        break;
    }
    // Non-string values count as missing: user_name then is empty, waiter_mode stays unset and
    // is_open_self falls back to "false". For example, is_open_self sent as the JSON boolean true
    // still gives "false".
    const QJsonObject &reply = check.reply;
    const QJsonValue name = reply.value(QLatin1String("user_name"));
    result.user_name = name.isString() ? name.toString() : QString();
    const QJsonValue mode = reply.value(QLatin1String("waiter_mode"));
    if (mode.isString())
        result.waiter_mode = mode.toString();
    const QJsonValue openSelf = reply.value(QLatin1String("is_open_self"));
    result.is_open_self = openSelf.isString() ? openSelf.toString() : QStringLiteral("false");
    return result;
}

} // namespace WaiterLogin
