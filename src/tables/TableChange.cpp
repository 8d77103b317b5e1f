/*
 * Builds the table-change request and turns its reply into a Result. buildRequest appends the
 * table fields to the identity's opening lines and closes the object. readReply passes the text to
 * checkReply with the identity that was sent, then picks the alert and auth_flg by the verdict.
 * The caller must keep that identity until the reply arrives.
 */
#include "tables/TableChange.h"

#include "foundation/MenuTools.h"

namespace TableChange {

namespace {
const QString kDisplayName = QStringLiteral("换台");
} // namespace

QString waitingText() { return QStringLiteral("正在换台..."); }
QString failedText() { return kDisplayName + QStringLiteral("失败"); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString emptyCodeText() { return QStringLiteral("请输入授权码"); }

QStringList buildRequest(const RequestIdentity &identity, const Request &request)
{
    // new_desk_no is the last value line, so it alone passes true; a field added after it would
    // have to take that flag over.
    return identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("old_desk_id"), request.old_desk_id),
        MenuTools::valueLine(4, QStringLiteral("old_desk_no"), request.old_desk_no),
        MenuTools::valueLine(4, QStringLiteral("new_desk_id"), request.new_desk_id),
        MenuTools::valueLine(4, QStringLiteral("auth_code"), request.auth_code),
        MenuTools::valueLine(4, QStringLiteral("new_desk_no"), request.new_desk_no, true),
        QStringLiteral("}"),
    };
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    // failedText() is passed here so that a refusal without a server message still gets an alert.
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, failedText());
    result.status = check.status();
    switch (check.verdict) {
    // No reply file leaves the message empty, so the caller shows nothing.
    case ReplyVerdict::NoReplyFile:
        break;
    case ReplyVerdict::Unreadable:
        result.message = failedText();
        break;
    case ReplyVerdict::NotThisDevice:
        result.message = protocolErrorText();
        break;
    case ReplyVerdict::Refused:
        result.message = check.message;
        // auth_flg is read only on a refusal; asksForCode() tests it for "0", and the pop-up then
        // resends with the typed code.
        result.auth_flg = jsonText(check.reply, "auth_flg");
        break;
    case ReplyVerdict::Accepted:
        result.message = jsonText(check.reply, "message");
        break;
    }
    return result;
}

} // namespace TableChange
