/*
 * Builds the table-state request, reads the reply's desk_state_list into entries, and applies an
 * accepted result to the table catalogue. The catalogue's own group records are changed in place.
 * applyStates writes states through SeatInfoOper, and rebuildGroups then overwrites every group's
 * seatInfoArr. pickerGroups chooses between these steps by the reply status. The state filter
 * reads state names, so states must be applied before the groups are rebuilt.
 */
#include "tables/TableStates.h"

#include "foundation/MenuTools.h"
#include "model/SeatInfoOper.h"

#include <QJsonArray>
#include <QJsonObject>

namespace TableStates {

namespace {
const QString kDisplayName = QStringLiteral("桌台状态查询");
} // namespace

QString waitingText() { return QStringLiteral("正在查询桌台状态..."); }
QString retryText() { return kDisplayName + QStringLiteral("失败，请重试"); }
QString jsonErrorText() { return jsonFormatErrorText(kDisplayName); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }

QStringList buildRequest(const RequestIdentity &identity)
{
    return {
        QStringLiteral("{"),
        MenuTools::valueLine(4, QStringLiteral("operation"), identity.operation),
        MenuTools::valueLine(4, QStringLiteral("code"), identity.code),
        MenuTools::valueLine(4, QStringLiteral("machine_no"), identity.machine_no, true),
        QStringLiteral("}"),
    };
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, QString());
    result.status = check.status();
    // The server's message of a refusal is not shown: the picker offers every
    // table. An unreadable reply's text is empty when there was no reply file.
    if (result.status == Result::Status::Unreadable || result.status == Result::Status::EchoMismatch)
        result.message = check.message;
    // Only an accepted reply carries entries; every other status returns with entries empty.
    if (result.status != Result::Status::Accepted)
        return result;
    // A missing or non-array desk_state_list reads as an empty array, so the result is Accepted
    // with no entries: nothing is applied, and the picker still filters.
    const QJsonArray list = check.reply.value(QLatin1String("desk_state_list")).toArray();
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        Entry entry{jsonText(object, "desk_no"), jsonText(object, "desk_state_no"), jsonText(object, "message")};
        // An entry lacking either code is dropped; an empty message is kept.
        if (entry.desk_no.isEmpty() || entry.desk_state_no.isEmpty())
            continue;
        result.entries.append(entry);
    }
    return result;
}

void applyStates(const Result &result, SeatInfoOper &catalogue)
{
    // This guard also covers callers that pass a refused or unreadable result straight in.
    if (result.status != Result::Status::Accepted)
        return;
    for (const Entry &entry : result.entries)
        catalogue.chgSeatState(entry.desk_no, entry.desk_state_no, entry.message);
}

bool isOfferedState(const QString &stateName)
{
    // Names must match exactly; under the filter, any other name hides the table.
    return stateName == QStringLiteral("占用") || stateName == QStringLiteral("预付")
           || stateName == QStringLiteral("空闲");
}

std::vector<SeatGroupPtr> rebuildGroups(SeatInfoOper &catalogue, const std::vector<SeatInfoPtr> &seatArray,
                                        bool stateFilter)
{
    std::vector<SeatGroupPtr> shown;
    // Groups are visited in catalogue order; a null group is skipped and never returned.
    for (const SeatGroupPtr &group : catalogue.seatGroupArr) {
        if (!group)
            continue;
        // The list is cleared before the refill, so no table from an earlier rebuild lingers. A
        // group left empty stays in the catalogue but is not returned.
        group->seatInfoArr.clear();
        for (const SeatInfoPtr &seat : seatArray) {
            // Tables keep seatArray's order; a table whose groupCode matches no group appears in
            // none.
            if (!seat || seat->groupCode != group->groupCode)
                continue;
            // With the filter on, a table in "空闲" stays, and a table with no stateInfo is dropped.
            if (stateFilter && !(seat->stateInfo && isOfferedState(seat->stateInfo->stateName)))
                continue;
            group->seatInfoArr.push_back(seat);
        }
        if (!group->seatInfoArr.empty())
            shown.push_back(group);
    }
    return shown;
}

std::optional<std::vector<SeatGroupPtr>> pickerGroups(const Result &result, SeatInfoOper &catalogue,
                                                      const std::vector<SeatInfoPtr> &seatArray)
{
    switch (result.status) {
    case Result::Status::Accepted:
        applyStates(result, catalogue);
        // The reply's states are applied first, so the filter reads the names they set.
        return rebuildGroups(catalogue, seatArray, true);
    case Result::Status::Refused:
        return rebuildGroups(catalogue, seatArray, false);
    case Result::Status::Unreadable:
    case Result::Status::EchoMismatch:
        break;
    }
    return std::nullopt;
}

} // namespace TableStates
