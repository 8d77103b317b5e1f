/*
 * Writes the open-table request and reads its reply, with every alert text built from one display
 * name. A screen can first turn the waiter's typed counts into request entries with
 * customerTypeNumbers(), then put them into Request.customerTypeNumbers. buildRequest() writes the
 * lines after the identity's opening lines. readReply() needs the same identity that was sent,
 * because checkReply compares the reply against it.
 */
#include "tables/OpenTable.h"

#include "foundation/MenuTools.h"

#include <QRegularExpression>
#include <QSet>

namespace OpenTable {

namespace {
// The same name builds the texts below and goes to checkReply, so its format-error messages name
// this operation.
const QString kDisplayName = QStringLiteral("开台");
} // namespace

QString waitingText() { return QStringLiteral("正在开台中..."); }
QString buildFailedText() { return QStringLiteral("生成") + kDisplayName + QStringLiteral("数据失败，请重试"); }
QString retryText() { return kDisplayName + QStringLiteral("失败，请重试"); }
QString jsonErrorText() { return jsonFormatErrorText(kDisplayName); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString refusedText() { return kDisplayName + QStringLiteral("失败"); }

QStringList buildRequest(const RequestIdentity &identity, const Request &request)
{
    QStringList lines = identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("desk_id"), request.desk_id),
        MenuTools::valueLine(4, QStringLiteral("desk_no"), request.desk_no),
        MenuTools::valueLine(4, QStringLiteral("user_no"), request.user_no),
        MenuTools::valueLine(4, QStringLiteral("order_mode"), request.order_mode),
        MenuTools::valueLine(4, QStringLiteral("number"), request.number),
        QStringLiteral("    \"customer_type_number_list\":["),
    };
    // Each count becomes its own object with keys at indent 8. Only the last object closes without
    // a comma: with two counts, the first ends "    }," and the second "    }".
    const qsizetype count = request.customerTypeNumbers.size();
    for (qsizetype i = 0; i < count; ++i) {
        const auto &[type, number] = request.customerTypeNumbers.at(i);
        lines << QStringLiteral("    {")
              << MenuTools::valueLine(8, QStringLiteral("customer_type_no"), type)
              << MenuTools::valueLine(8, QStringLiteral("customer_type_number"), number, true)
              << (i + 1 < count ? QStringLiteral("    },") : QStringLiteral("    }"));
    }
    lines << QStringLiteral("    ]") << QStringLiteral("}");
    return lines;
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    // refusedText() is the message checkReply falls back to when a refusal carries no server
    // message.
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, refusedText());
    result.status = check.status();
    if (result.status != Result::Status::Accepted)
        result.message = check.message;
    // Only replies that are not Unreadable and not EchoMismatch are read further, so a refusal
    // still gets self_help_money.
    if (result.status == Result::Status::Unreadable || result.status == Result::Status::EchoMismatch)
        return result;
    result.self_help_money = jsonText(check.reply, "self_help_money");
    if (result.self_help_money.isEmpty())
        result.self_help_money = QStringLiteral("0");
    return result;
}

QList<QPair<QString, QString>> customerTypeNumbers(const std::vector<CustomerTypePtr> &types,
                                                   const QMap<QString, QString> &counts)
{
    // Only an optional sign followed by digits matches, so "1.5", " 2" and an empty count are
    // dropped.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    QList<QPair<QString, QString>> entries;
    QSet<QString> listed;
    for (const CustomerTypePtr &type : types) {
        // A code is marked as listed only after it produced an entry, so a later type with the
        // same code is skipped.
        if (!type || listed.contains(type->code))
            continue;
        const auto it = counts.constFind(type->code);
        if (it == counts.constEnd() || !wholeNumber.match(*it).hasMatch())
            continue;
        // Digits beyond what a number holds still count as "at least 1".
        const QString digits = it->startsWith(QLatin1Char('-')) ? QString() : QString(*it).remove(QLatin1Char('+'));
        bool any = false;
        for (QChar c : digits)
            any = any || c != QLatin1Char('0');
        if (!any)
            continue;
        listed.insert(type->code);
        // The entry keeps the count exactly as typed, sign and leading zeros included, such as
        // "+2" or "007".
        entries.append({type->code, *it});
    }
    return entries;
}

} // namespace OpenTable
