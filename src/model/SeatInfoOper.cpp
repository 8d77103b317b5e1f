/*
 * Keeps the table catalogue: groups, states and tables go into lists through the insert methods,
 * and each lookup walks a list from end to end. The code "-1" has two roles: a group or state with
 * it is put at the front, and as a filter argument to findSeatInfoArr it matches any value.
 * chgSeatState finds nothing until the tables and states it names have been inserted.
 */
#include "model/SeatInfoOper.h"

#include <QDebug>

namespace {
const QString kAll = QStringLiteral("-1");
}

void SeatInfoOper::insertGroup(const SeatGroupPtr &group)
{
    if (!group || group->groupCode.isEmpty())
        return;
    if (group->groupCode == kAll)
        seatGroupArr.insert(seatGroupArr.begin(), group);
    else
        seatGroupArr.push_back(group);
}

void SeatInfoOper::insertState(const SeatStatePtr &state)
{
    if (!state || state->stateCode.isEmpty())
        return;
    if (state->stateCode == kAll)
        seatStateArr.insert(seatStateArr.begin(), state);
    else
        seatStateArr.push_back(state);
}

void SeatInfoOper::insertInfo(const SeatInfoPtr &info)
{
    if (info && !info->code.isEmpty())
        seatInfoArr.push_back(info);
}

SeatInfoPtr SeatInfoOper::findSeatInfoWith(const QString &code) const
{
    // Walks backwards so that, among tables with the same code, the one inserted last is returned;
    // chgSeatState takes the first instead.
    for (auto it = seatInfoArr.rbegin(); it != seatInfoArr.rend(); ++it) {
        if (*it && (*it)->code == code)
            return *it;
    }
    return nullptr;
}

void SeatInfoOper::chgSeatState(const QString &seatCode, const QString &seatStateCode, const QString &message)
{
    SeatInfoPtr seat;
    for (const SeatInfoPtr &info : seatInfoArr) {
        if (info && info->code == seatCode) {
            seat = info;
            break;
        }
    }
    SeatStatePtr state;
    for (const SeatStatePtr &candidate : seatStateArr) {
        if (candidate && candidate->stateCode == seatStateCode) {
            state = candidate;
            break;
        }
    }
    if (!seat || !state)
        return;
    // Every table owns its state object; only its values change.
    if (!seat->stateInfo)
        seat->stateInfo = std::make_shared<SeatState>();
    // Values are copied, not the pointer, so the message set next stays on this table and does not
    // reach the catalogue state or other tables in that state.
    seat->stateInfo->copyValue(state);
    // Set after the copy because copyValue also copies the catalogue state's own stateMessage.
    seat->stateInfo->stateMessage = message;
    qDebug().noquote() << seat->stateInfo->stateName;
}

std::vector<SeatInfoPtr> SeatInfoOper::findSeatInfoArr(const QString &groupCode, const QString &seatStateCode) const
{
    std::vector<SeatInfoPtr> result;
    const bool anyGroup = groupCode == kAll;
    const bool anyState = seatStateCode == kAll;
    for (const SeatInfoPtr &info : seatInfoArr) {
        if (!info)
            continue;
        const bool groupMatches = anyGroup || info->groupCode == groupCode;
        // A table without a state object matches only when the state argument is "-1".
        const bool stateMatches = anyState || (info->stateInfo && info->stateInfo->stateCode == seatStateCode);
        if (groupMatches && stateMatches)
            result.push_back(info);
    }
    return result;
}
