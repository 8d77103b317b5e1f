/*
 * Builds the HQMD and HQMDN store-query request and turns the server's reply text into a Result.
 * readReply lets checkReply settle the verdict and message, then maps each verdict to an outcome.
 * It reads the store values only from an accepted reply; every other outcome returns before them,
 * so they stay empty. Result's alertText and opensLogUpload then tell the caller what to show and
 * whether to go on.
 */
#include "app/StoreQuery.h"

#include "foundation/MenuTools.h"

#include <QJsonObject>
#include <cmath>

namespace StoreQuery {

namespace {
// Passed to checkReply as the query's name for the failure messages it composes.
const QString kDisplayName = QStringLiteral("获取门店信息");

// A JSON number as its decimal text: whole numbers without a fraction.
QString numberText(const QJsonValue &value)
{
    // A shop_id sent as text, or missing, gives an empty string.
    if (!value.isDouble())
        return QString();
    const double d = value.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.007199254740992e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
}
} // namespace

QString buildFailureText() { return QStringLiteral("生成获取门店信息数据失败，请重试！"); }
QString transferFailureText() { return QStringLiteral("网络异常，获取门店信息失败，请重试！"); }
QString defaultFailureText() { return QStringLiteral("获取门店信息失败"); }

QStringList buildRequest(const RequestIdentity &identity, const QString &version)
{
    return identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("machine_type"), QStringLiteral("IOSMENU")),
        MenuTools::valueLine(4, QStringLiteral("version"), version, true),
        QStringLiteral("}"),
    };
}

QString Result::alertText() const
{
    // NoOperation and Accepted show nothing; Unreadable, EchoMismatch and Refused show the message
    // taken from checkReply.
    return outcome == Outcome::NoOperation || outcome == Outcome::Accepted ? QString() : message;
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    // The message is copied before the switch, so each failing outcome carries checkReply's text.
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, defaultFailureText());
    result.message = check.message;
    switch (check.verdict) {
    case ReplyVerdict::Unreadable:
    // A missing reply file is treated like an unreadable reply.
    case ReplyVerdict::NoReplyFile:
        result.outcome = Result::Outcome::Unreadable;
        return result;
    case ReplyVerdict::NotThisDevice:
        // The newer query lets a server that does not know it still reach the upload.
        if (sent.operation == HQMDN && !check.reply.contains(QLatin1String("operation"))) {
            result.outcome = Result::Outcome::NoOperation;
            result.message.clear();
        } else {
            // Any other foreign reply, including an HQMD reply without "operation", keeps
            // checkReply's message and counts as a mismatch.
            result.outcome = Result::Outcome::EchoMismatch;
        }
        return result;
    case ReplyVerdict::Refused:
        result.outcome = Result::Outcome::Refused;
        return result;
    case ReplyVerdict::Accepted:
        result.outcome = Result::Outcome::Accepted;
        break;
    }
    // Reached only for Accepted.
    result.shop_code = jsonText(check.reply, "shop_code");
    result.shop_id = numberText(check.reply.value(QLatin1String("shop_id")));
    result.shop_name = jsonText(check.reply, "shop_name");
    return result;
}

} // namespace StoreQuery
