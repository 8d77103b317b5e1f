#pragma once
#include "net/ReplyCheck.h"

#include "model/CustomerType.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

// Opening a table, "KT" (or reserving one, "YDKT": the same text with the
// other operation word): the request lines and the reading of the reply.
// The guest's cart screen opens a free table before its order; the waiter's
// open-table screen uses the same text with its own counts.
//
// The guest's cart screen, in short: after the waiter login, for a table in
// the state "空闲", identity = RequestIdentity::current(OpenTable::kOperation);
// buildRequest with order_mode "1", number = the head-count checked at send
// time (also stored in the cart) and no customer-type counts; no body:
// buildFailedText(); failed transfer: retryText(). On a reply:
// readReply(text, identity); only Accepted goes on to the order, every other
// outcome shows result.message (when not empty) and sends nothing more.
// The waiter's open-table screen words an unreadable reply and a wrong echo
// without the operation's name ("JSON 格式错误", "通讯协议格式错误"): it goes by
// result.status and shows result.message only for a refusal.
namespace OpenTable {

inline const QString kOperation = QStringLiteral("KT");
inline const QString kReserveOperation = QStringLiteral("YDKT");

QString waitingText();     // "正在开台中..."
QString buildFailedText(); // "生成开台数据失败，请重试"
QString retryText();       // "开台失败，请重试": the transfer failed
QString jsonErrorText();   // "开台失败，JSON 格式错误"
QString protocolErrorText(); // "开台失败，通讯协议格式错误"
QString refusedText();     // "开台失败": a refusal without a server message

// What the request says besides the identity.
struct Request
{
    QString desk_id;  // id of the table
    QString desk_no;  // code of the table
    QString user_no;  // the waiter who logged in
    QString order_mode = QStringLiteral("1");
    QString number;   // the head-count
    // customer_type_no and customer_type_number, written in this order
    // (the guest's cart sends none).
    QList<QPair<QString, QString>> customerTypeNumbers;
};

// "{", operation, code, machine_no, desk_id, desk_no, user_no, order_mode,
// number (every key line with its comma), "    \"customer_type_number_list\":[",
// four lines per customer-type count ("    {", customer_type_no,
// customer_type_number, "    }," or "    }" for the last), "    ]", "}".
// Values go through MenuTools::jsonEscape.
QStringList buildRequest(const RequestIdentity &identity, const Request &request);

struct Result
{
    // Refused: the table is not open.
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The alert to show: jsonErrorText(), protocolErrorText(), or for a
    // refusal the server's message (refusedText() when it has none); empty
    // when accepted or when there was nothing to read.
    QString message;
    // The reply's self_help_money, "0" when empty or absent (read from a
    // reply that repeats the request).
    QString self_help_money;
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

// The waiter's counts per customer type as the request lists them: one entry
// per customer type of types, in that order, whose code has a count in
// counts that reads as a whole decimal number (an optional sign and digits)
// of at least 1; the count goes in as typed. A code listed twice gives one
// entry, at its first place.
QList<QPair<QString, QString>> customerTypeNumbers(const std::vector<CustomerTypePtr> &types,
                                                   const QMap<QString, QString> &counts);

} // namespace OpenTable
