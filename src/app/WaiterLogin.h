#pragma once
#include "net/ReplyCheck.h"

#include <QString>
#include <QStringList>
#include <optional>

// The waiter login "DL": the request lines and the reading of its reply.
namespace WaiterLogin {

QString buildFailureText();    // "生成登录数据失败，请重试！"
QString transferFailureText(); // "网络异常，登录失败，请重试！"
QString defaultFailureText();  // "登录失败"
QString emptyAccountText();    // "账号不能为空"

// Eight lines: "{", operation, code, machine_no, user_no, user_password,
// app_version, "}". The password goes on the wire as typed; the day log
// masks it (MenuTools::makeData).
QStringList buildRequest(const RequestIdentity &identity, const QString &account, const QString &password,
                         const QString &appVersion);

struct Result
{
    enum class Outcome {
        Unreadable,   // message "登录失败，JSON 格式错误"
        EchoMismatch, // message "登录失败，通讯协议格式错误"
        Refused,      // message: the server's, or "登录失败"
        Accepted
    };
    Outcome outcome = Outcome::Unreadable;
    QString message;
    QString user_name;
    // The two settings a login hands on; only read from an accepted reply,
    // so a refused or foreign reply cannot change who must log in or who
    // may open a table.
    std::optional<QString> waiter_mode; // absent when the reply has no text waiter_mode
    QString is_open_self;               // "false" when the reply has none
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

} // namespace WaiterLogin
