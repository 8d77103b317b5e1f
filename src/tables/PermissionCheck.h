#pragma once
#include "net/ReplyCheck.h"

#include <QString>
#include <QStringList>

// The permission check "QXJY": may this device use a module? The send-order
// screen asks for returning dishes ("179") before it presents the
// return-items screen; the waiter main screen asks for opening a table
// ("177") and for returning dishes ("179"). Every tap asks the server again.
//
// The screen glue, in short: overlay waitingText(), identity =
// RequestIdentity::current(kOperation), buildRequest(identity, module)
// through MenuTools::makeData (no body: buildFailedText()), upload under
// MenuTools::makeFileName(kOperation) (failed transfer:
// transferFailedText()). On a reply: readReply with the module of that
// request; Granted goes on to the module's screen, every other status shows
// result.message when it is not empty.
namespace PermissionCheck {

inline const QString kOperation = QStringLiteral("QXJY");
inline const QString kModuleOpenTable = QStringLiteral("177");
inline const QString kModuleReturn = QStringLiteral("179");

QString waitingText();        // "正在检查权限..."
QString buildFailedText();    // "权限查询数据失败"
QString transferFailedText(); // "权限查询结果数据异常"
QString jsonErrorText();      // "权限查询失败！": the reply is no JSON object
QString protocolErrorText();  // "权限查询失败，通讯协议格式错误"
QString refusedText();        // "无此使用权限呦！" (the server's message is not shown)

// "{", operation, code, machine_no (each with its comma), module_id (the
// module asked for, without a comma), "}". Values go through
// MenuTools::jsonEscape.
QStringList buildRequest(const RequestIdentity &identity, const QString &moduleId);

struct Result
{
    enum class Status {
        Granted,
        Refused,      // success_flag absent or not "1"
        EchoMismatch, // operation, code or machine_no not repeated: no grant
        Unreadable,   // no JSON object
        NoReplyFile   // reply mode "FILE" and the reply file is missing: nothing to show
    };
    Status status = Status::Unreadable;
    QString message; // the notice for every status but Granted and NoReplyFile
    bool granted() const { return status == Status::Granted; }
};

// A grant counts only from a reply that repeats the request's operation,
// code and machine_no, as for every other reply of the POS server.
Result readReply(const QString &replyText, const RequestIdentity &sent);

} // namespace PermissionCheck
