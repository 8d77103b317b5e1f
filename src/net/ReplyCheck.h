#pragma once
#include "net/BaseModel.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The identity that opens every request (operation, the device number as
// typed, the padded device tag). The sender keeps the values it put into the
// request, so the reply is compared with the request it answers.
struct RequestIdentity
{
    QString operation;
    QString code;
    QString machine_no;

    // Reads the device number and the device tag afresh.
    static RequestIdentity current(const QString &operation);

    // How every request text opens: "{" and the operation, code and
    // machine_no lines (each value escaped, each line ending in a comma).
    QStringList openingLines() const;
};

// How a reply of a POS request text was judged.
enum class ReplyVerdict {
    Accepted,      // echo matches and success_flag is "1"
    Refused,       // success_flag is not "1": show `message`
    NotThisDevice, // operation, code or machine_no differ: show `message`
    Unreadable,    // not a JSON object: show `message`
    NoReplyFile    // reply mode "FILE" and the reply file is missing: show nothing
};

// What a request's reader reports of a checked reply, in the order of how
// far the reply got. A missing reply file counts as unreadable.
enum class ReplyStatus {
    Unreadable,   // not a JSON object
    EchoMismatch, // operation, code or machine_no not repeated
    Refused,      // success_flag not "1"
    Accepted
};

struct ReplyCheckResult
{
    ReplyVerdict verdict = ReplyVerdict::Unreadable;
    QJsonObject reply;  // the reply object, when it could be read
    BaseModel envelope; // its envelope; a key that is absent or not a text reads as ""
    // Accepted: the envelope's message (the default text when empty).
    // Refused, NotThisDevice, Unreadable: the text to show. NoReplyFile: "".
    QString message;

    bool accepted() const { return verdict == ReplyVerdict::Accepted; }
    ReplyStatus status() const;
};

// The reply check of a POS request text. replyText is what the request-text
// exchange handed to success: the reply itself, or in reply mode "FILE" the
// path of the stored reply file (GB 18030). displayName builds the failure
// texts ("下单" gives "下单失败，JSON 格式错误" and "下单失败，通讯协议格式错误");
// defaultFailText replaces an empty server message.
ReplyCheckResult checkReply(const QString &replyText, const RequestIdentity &sent, const QString &displayName,
                            const QString &defaultFailText);
ReplyCheckResult checkReply(const QString &replyText, const RequestIdentity &sent, const QString &displayName,
                            const QString &defaultFailText, const QString &replyMode);

// The reply check texts, for screens that word a step themselves.
// The text under key in a reply; empty when absent or not a text (an
// envelope value given as a number does not count).
QString jsonText(const QJsonObject &reply, const char *key);
QString jsonFormatErrorText(const QString &displayName);   // name + "失败，JSON 格式错误"
QString protocolFormatErrorText(const QString &displayName); // name + "失败，通讯协议格式错误"
