/*
 * Builds the identity lines that open a POS request and judges the server's reply against the
 * identity that was sent. checkReply gets the reply text, either directly or from a GB 18030 file
 * in "FILE" mode, and parses it as a JSON object. It then reads the five envelope texts and
 * compares the echoed operation, code and machine_no with the sent identity before it looks at
 * success_flag. status() folds the verdict into the coarser ReplyStatus that readers report.
 */
#include "net/ReplyCheck.h"

#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

RequestIdentity RequestIdentity::current(const QString &operation)
{
    RequestIdentity identity;
    identity.operation = operation;
    // Read afresh on each call, so the sender keeps this identity and passes it as sent to
    // checkReply.
    identity.code = VornsKeyChainHelper::requestCode();
    identity.machine_no = VornsKeyChainHelper::requestMachineNo();
    return identity;
}

QStringList RequestIdentity::openingLines() const
{
    return {
        QStringLiteral("{"),
        MenuTools::valueLine(4, QStringLiteral("operation"), operation),
        MenuTools::valueLine(4, QStringLiteral("code"), code),
        MenuTools::valueLine(4, QStringLiteral("machine_no"), machine_no),
    };
}

ReplyStatus ReplyCheckResult::status() const
{
    switch (verdict) {
    case ReplyVerdict::Accepted:
        return ReplyStatus::Accepted;
    case ReplyVerdict::Refused:
        return ReplyStatus::Refused;
    case ReplyVerdict::NotThisDevice:
        return ReplyStatus::EchoMismatch;
    case ReplyVerdict::Unreadable:
    // A missing reply file has no status of its own and reports as Unreadable.
    case ReplyVerdict::NoReplyFile:
        break;
    }
    return ReplyStatus::Unreadable;
}

QString jsonText(const QJsonObject &reply, const char *key)
{
    const QJsonValue value = reply.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString jsonFormatErrorText(const QString &displayName)
{
    return displayName + QStringLiteral("失败，JSON 格式错误");
}

QString protocolFormatErrorText(const QString &displayName)
{
    return displayName + QStringLiteral("失败，通讯协议格式错误");
}

ReplyCheckResult checkReply(const QString &replyText, const RequestIdentity &sent, const QString &displayName,
                            const QString &defaultFailText)
{
    return checkReply(replyText, sent, displayName, defaultFailText, Constance::NETSENDMODE);
}

ReplyCheckResult checkReply(const QString &replyText, const RequestIdentity &sent, const QString &displayName,
                            const QString &defaultFailText, const QString &replyMode)
{
    ReplyCheckResult result;

    QByteArray bytes;
    // Here replyText is a path; a missing file yields NoReplyFile with an empty message.
    if (replyMode == QLatin1String("FILE")) {
        if (!QFileInfo(replyText).isFile()) {
            result.verdict = ReplyVerdict::NoReplyFile;
            return result;
        }
        QFile file(replyText);
        std::optional<QString> text;
        if (file.open(QIODevice::ReadOnly))
            text = platform::decodeGb18030(file.readAll());
        // A file that cannot be opened and bytes that fail to decode both end here, reported as a
        // JSON format error.
        if (!text) {
            result.verdict = ReplyVerdict::Unreadable;
            result.message = jsonFormatErrorText(displayName);
            return result;
        }
        // The decoded text is re-encoded as UTF-8 because fromJson parses UTF-8 bytes.
        bytes = text->toUtf8();
    } else {
        bytes = replyText.toUtf8();
    }

    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON that is an array or a scalar is rejected as well.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        result.verdict = ReplyVerdict::Unreadable;
        result.message = jsonFormatErrorText(displayName);
        return result;
    }
    result.reply = doc.object();

    BaseModel &e = result.envelope;
    e.operation = jsonText(result.reply, "operation");
    e.code = jsonText(result.reply, "code");
    e.machine_no = jsonText(result.reply, "machine_no");
    e.success_flag = jsonText(result.reply, "success_flag");
    e.message = jsonText(result.reply, "message");
    if (e.message.isEmpty())
        e.message = defaultFailText;

    // The comparison is exact text: a code echoed as the number 12 reads as "" and counts as a
    // mismatch. On a mismatch, the server message is replaced by the protocol error text.
    if (e.operation != sent.operation || e.code != sent.code || e.machine_no != sent.machine_no) {
        result.verdict = ReplyVerdict::NotThisDevice;
        result.message = protocolFormatErrorText(displayName);
        return result;
    }
    result.message = e.message;
    // Only the exact text "1" is accepted; a numeric 1 reads as "" and is Refused.
    result.verdict = e.success_flag == QLatin1String("1") ? ReplyVerdict::Accepted : ReplyVerdict::Refused;
    return result;
}
