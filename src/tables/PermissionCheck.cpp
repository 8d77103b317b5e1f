/*
 * Builds the permission request for one module id and maps checkReply's verdict onto its own
 * statuses and fixed alert texts. The request is only the identity's opening lines plus module_id.
 * readReply() must get the identity that was sent, and it never passes a server's refusal message
 * on to the screen.
 */
#include "tables/PermissionCheck.h"

#include "foundation/MenuTools.h"

namespace PermissionCheck {

namespace {
const QString kDisplayName = QStringLiteral("权限查询");
} // namespace

QString waitingText() { return QStringLiteral("正在检查权限..."); }
QString buildFailedText() { return kDisplayName + QStringLiteral("数据失败"); }
QString transferFailedText() { return kDisplayName + QStringLiteral("结果数据异常"); }
QString jsonErrorText() { return kDisplayName + QStringLiteral("失败！"); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString refusedText() { return QStringLiteral("无此使用权限呦！"); }

QStringList buildRequest(const RequestIdentity &identity, const QString &moduleId)
{
    // module_id is the only key after the identity, so it is written as the last key before the
    // brace.
    return identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("module_id"), moduleId, true),
        QStringLiteral("}"),
    };
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    // An empty refusal text goes to checkReply, because this reader always replaces a refusal's
    // message with refusedText().
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, QString());
    switch (check.verdict) {
    case ReplyVerdict::Accepted:
        result.status = Result::Status::Granted;
        break;
    case ReplyVerdict::Refused:
        result.status = Result::Status::Refused;
        result.message = refusedText();
        break;
    // A reply that does not echo this device's request maps to EchoMismatch and shows
    // protocolErrorText().
    case ReplyVerdict::NotThisDevice:
        result.status = Result::Status::EchoMismatch;
        result.message = protocolErrorText();
        break;
    case ReplyVerdict::Unreadable:
        result.status = Result::Status::Unreadable;
        result.message = jsonErrorText();
        break;
    // A missing reply file leaves the message empty, so the caller must word that case itself.
    case ReplyVerdict::NoReplyFile:
        result.status = Result::Status::NoReplyFile;
        break;
    }
    return result;
}

} // namespace PermissionCheck
