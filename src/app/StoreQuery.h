#pragma once
#include "net/ReplyCheck.h"

#include <QString>
#include <QStringList>

// The store queries "HQMD" and "HQMDN" of the settings screen: the request
// lines and the reading of the reply.
namespace StoreQuery {

inline const QString HQMD = QStringLiteral("HQMD");
inline const QString HQMDN = QStringLiteral("HQMDN");

// Texts of the failures.
QString buildFailureText();    // "生成获取门店信息数据失败，请重试！"
QString transferFailureText(); // "网络异常，获取门店信息失败，请重试！"
QString defaultFailureText();  // "获取门店信息失败"

// Seven lines: "{", operation, code, machine_no, machine_type "IOSMENU",
// version, "}".
QStringList buildRequest(const RequestIdentity &identity, const QString &version);

struct Result
{
    enum class Outcome {
        Unreadable,   // not a JSON object: message "获取门店信息失败，JSON 格式错误"
        NoOperation,  // "HQMDN" only: a JSON object without "operation"
        EchoMismatch, // message "获取门店信息失败，通讯协议格式错误"
        Refused,      // message: the server's, or "获取门店信息失败"
        Accepted
    };
    Outcome outcome = Outcome::Unreadable;
    QString message;
    // The store values of an accepted reply ("" when the reply has none; a
    // shop_id that is not a JSON number gives "").
    QString shop_code;
    QString shop_id;
    QString shop_name;

    // "HQMDN" opens the log upload for these outcomes (with empty store
    // values unless Accepted).
    bool opensLogUpload() const
    {
        return outcome == Outcome::NoOperation || outcome == Outcome::Refused || outcome == Outcome::Accepted;
    }
    // The alert to show; empty for none.
    QString alertText() const;
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

} // namespace StoreQuery
