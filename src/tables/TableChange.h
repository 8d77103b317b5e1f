#pragma once
#include "net/ReplyCheck.h"

#include <QString>
#include <QStringList>

// Changing a guest party's table, "HT": the request lines and the reading of
// the reply. The waiter main screen's change confirmation sends it with an
// empty authorisation code; when the server answers auth_flg "0" the
// authorisation-code pop-up sends the same text again with the typed code.
//
// A pop-up's road, in short: identity = RequestIdentity::current(kOperation);
// makeData(buildRequest(identity, request)) -> NetUtil upload, file name
// MenuTools::makeFileName(kOperation); no body or failed transfer:
// failedText(). On a reply: readReply(text, identity); Unreadable and
// EchoMismatch show result.message (when not empty) and keep the pop-up
// open; Refused and Accepted are answers that end the pop-up.
namespace TableChange {

inline const QString kOperation = QStringLiteral("HT");

QString waitingText();       // "正在换台..."
QString failedText();        // "换台失败": no body, a failed transfer, an unreadable reply
QString protocolErrorText(); // "换台失败，通讯协议格式错误"
QString emptyCodeText();     // "请输入授权码"

struct Request
{
    QString old_desk_id;
    QString old_desk_no;
    QString new_desk_id;
    QString auth_code; // empty unless the server asked for one
    QString new_desk_no;
};

// "{", operation, code, machine_no, old_desk_id, old_desk_no, new_desk_id,
// auth_code, new_desk_no (the last key line without a comma), "}". Values go
// through MenuTools::jsonEscape; auth_code is always sent, also when empty.
QStringList buildRequest(const RequestIdentity &identity, const Request &request);

struct Result
{
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The alert to show. Unreadable: failedText() (empty when the reply file
    // of reply mode "FILE" is missing: nothing is shown); EchoMismatch:
    // protocolErrorText(); Refused: the server's message, failedText() when
    // it has none; Accepted: the server's message as it stands (may be empty).
    QString message;
    // Refused only: auth_flg ("0": the server asks for an authorisation code).
    QString auth_flg;

    // Whether the server answered this request (the pop-up closes).
    bool answered() const { return status == Status::Refused || status == Status::Accepted; }
    bool asksForCode() const { return status == Status::Refused && auth_flg == QLatin1String("0"); }
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

} // namespace TableChange
