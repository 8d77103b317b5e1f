/*
 * Sends the PXZT refresh and turns its reply into sold-out and limit marks on MenuData's dish
 * catalogue. send builds the request from the current device identity and waits for MenuLoadGate
 * while the stored menu is still unread. It hands the reply text to handleReply, which runs
 * readReply to check the echo and collect entries. For an accepted reply, handleReply then lets
 * apply reset and rewrite every dish's marks through markFor, and it stores any arch_version. Each
 * failure writes a console line, and the resulting Outcome goes to the optional done callback.
 */
#include "basedata/SoldOutRefresh.h"

#include "basedata/BaseDataFields.h"
#include "basedata/MenuLoadGate.h"
#include "foundation/AppConsole.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/ForEachDish.h"
#include "model/MenuData.h"
#include "net/NetUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SoldOutRefresh {

namespace {
const QString kOperation = QStringLiteral("PXZT");
const QString kDisplayName = QStringLiteral("桌台状态查询");

// Handles one reply text of a refresh sent with identity `sent`.
Outcome handleReply(const QString &replyText, const RequestIdentity &sent)
{
    const Result result = readReply(replyText, sent);
    // A reply that cannot be parsed stops here, so the stored time and version stay as they were.
    if (result.status == Result::Status::Unreadable) {
        appConsole(jsonErrorText());
        return Outcome::Unreadable;
    }
    // Emptied for every other status, including a mismatched echo and a refusal.
    Constance::setLAST_SELLOUT_LIMIT_TIME(QString());
    if (result.status == Result::Status::EchoMismatch)
        appConsole(protocolErrorText());
    const auto foodInfoOper = MenuData::sharedInstance().foodInfoOper;
    // apply returns no lines unless the reply was accepted, so calling it for the other statuses
    // changes no dish.
    if (foodInfoOper) {
        for (const QString &line : SoldOutRefresh::apply(result, foodInfoOper->firstKindArr))
            appConsole(line);
    }
    if (!result.arch_version.isEmpty())
        Constance::setNOW_BASE_DATA_VERSION(result.arch_version);
    switch (result.status) {
    case Result::Status::EchoMismatch:
        return Outcome::EchoMismatch;
    case Result::Status::Refused:
        return Outcome::Refused;
    default:
        return Outcome::Applied;
    }
}

} // namespace

QString jsonErrorText() { return jsonFormatErrorText(kDisplayName); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString transferErrorText() { return kDisplayName + QStringLiteral("失败，请重试"); }

QStringList buildRequest(const RequestIdentity &identity)
{
    return identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("last_sellout_limit_time"), QLatin1String(kLastSelloutLimitTime),
                             true),
        QStringLiteral("}"),
    };
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, QString());
    result.status = check.status();
    // A reply that does not parse, or that does not repeat this request's identity, yields neither
    // a version nor entries.
    if (result.status == Result::Status::Unreadable || result.status == Result::Status::EchoMismatch)
        return result;
    // Only a reply that answers this device's request may change the version
    // the cover screen compares with the loaded base data.
    result.arch_version = jsonText(check.reply, "arch_version");
    // A refused reply still carries its version, but its list is not read.
    if (result.status != Result::Status::Accepted)
        return result;
    const QJsonArray list = check.reply.value(QLatin1String("item_sellout_limit_list")).toArray();
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        Entry entry{jsonText(object, "no"), jsonText(object, "state"), jsonText(object, "limit_number")};
        // Entries with an empty no or state are dropped; an empty limit_number is kept and is
        // settled later in markFor.
        if (entry.no.isEmpty() || entry.state.isEmpty())
            continue;
        result.entries.append(entry);
    }
    return result;
}

Mark markFor(const Entry &entry, float *count)
{
    // Both tests are plain text matches, so state "1" with limit_number "0" is caught here and
    // sells out before the limit branch is reached.
    if (entry.state == QLatin1String("0") || entry.limit_number == QLatin1String("0"))
        return Mark::SoldOut;
    if (entry.state == QLatin1String("1")) {
        // A remaining count that is no number cannot be shown or enforced.
        const std::optional<float> number = basedata::strictFloat(entry.limit_number);
        if (!number)
            return Mark::Nothing;
        // count may be null when only the mark is wanted; for example, state "1" with limit_number
        // "3" gives Limited and writes 3.
        if (count)
            *count = *number;
        return Mark::Limited;
    }
    return Mark::Nothing;
}

QStringList apply(const Result &result, const std::vector<FirstKindPtr> &firstKindArr)
{
    QStringList console;
    if (result.status != Result::Status::Accepted)
        return console;
    // Two full passes reset every dish before any entry is applied, so a dish missing from the
    // list ends up neither sold out nor limited; canSelNum keeps its old value.
    forEachDish(firstKindArr, [](const FoodItemPtr &dish) {
        dish->isSelOff = false;
        return true;
    });
    forEachDish(firstKindArr, [](const FoodItemPtr &dish) {
        dish->state = QStringLiteral("-1");
        return true;
    });
    for (const Entry &entry : result.entries) {
        FoodItemPtr found;
        // This is a linear search per entry that stops at the first dish with that code, so a code
        // shared by several dishes marks only the first one.
        forEachDish(firstKindArr, [&](const FoodItemPtr &dish) {
            if (dish->code == entry.no) {
                found = dish;
                return false;
            }
            return true;
        });
        if (!found)
            continue;
        float count = 0;
        switch (markFor(entry, &count)) {
        case Mark::SoldOut:
            found->isSelOff = true;
            console.append(found->name + QStringLiteral("卖没了"));
            break;
        case Mark::Limited:
            found->state = QStringLiteral("1");
            found->canSelNum = count;
            break;
        case Mark::Nothing:
            break;
        }
    }
    return console;
}

void send(std::function<void(Outcome)> done)
{
    // A stored menu still to be read first (the cover screen shows before
    // it): the refresh is sent once the catalogue it marks is there.
    // A menu that could not be read leaves nothing to mark: nothing is sent.
    if (MenuLoadGate::pending()) {
        // done is moved into the waiting callback; a successful read re-enters send, and a failed
        // read gives done NotSent.
        MenuLoadGate::whenLoaded([done = std::move(done)](bool read) mutable {
            if (read)
                send(std::move(done));
            else if (done)
                done(Outcome::NotSent);
        });
        return;
    }
    // The identity is taken now, after any wait, and copied into each callback so that the reply
    // is checked against exactly this request.
    const RequestIdentity sent = RequestIdentity::current(kOperation);
    const QString fileName = MenuTools::makeFileName(sent.operation);
    // The upload happens in the second callback, once makeData has produced the body.
    MenuTools::makeData(buildRequest(sent), [] {}, [sent, fileName, done](const QByteArray &body) {
        NetUtil::create()->upAndDownFile(
            fileName, Constance::DOWN_FILE_TSLOG, body,
            [sent, done](const QString &replyText) {
                const Outcome outcome = handleReply(replyText, sent);
                if (done)
                    done(outcome);
            },
            [done] {
                // A failed transfer changes neither the catalogue nor the stored time or version.
                appConsole(transferErrorText());
                if (done)
                    done(Outcome::TransferFailed);
            });
    });
}

} // namespace SoldOutRefresh
