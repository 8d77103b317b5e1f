/*
 * Moves an open table's bill to another table. It reads the old and new table numbers and the code
 * from the request JSON, then checks both tables exist, the old one has a bill, and the two
 * differ. The bill is taken out of the map before the code check and put back if that check fails,
 * so every refusal leaves the bills as they were. Table states are set last.
 */
#include "WaiterOperations.h"

#include "SimOperations.h"
#include "SimReplyParts.h"
#include "SimRestaurant.h"

namespace possim {

namespace {

const QString kFree = QStringLiteral("空闲");

// Builds a failed envelope and adds auth_flg, which is "0" only when the new table is taken and no
// code was sent.
SimReply refuse(const SimRequest &request, const QString &message, const QString &authFlag)
{
    QJsonObject reply = envelope(request, false, message);
    reply.insert("auth_flg", authFlag);
    return SimReply::json(reply);
}

} // namespace

SimReply operationHT(const SimRequest &request, SimRestaurant &restaurant)
{
    const QString oldNo = textOf(request.json, "old_desk_no");
    const QString newNo = textOf(request.json, "new_desk_no");
    const QString authCode = textOf(request.json, "auth_code");
    const SimTable *oldTable = restaurant.findTable(oldNo);
    if (!oldTable)
        return refuse(request, QStringLiteral("桌台%1不存在").arg(oldNo), QStringLiteral("1"));
    const SimTable *newTable = restaurant.findTable(newNo);
    if (!newTable)
        return refuse(request, QStringLiteral("桌台%1不存在").arg(newNo), QStringLiteral("1"));
    // The open check comes before the same-table check, so one unopened table given twice is
    // reported as not open.
    if (!restaurant.bills.contains(oldNo))
        return refuse(request, QStringLiteral("%1未开台").arg(oldTable->name), QStringLiteral("1"));
    if (oldNo == newNo)
        return refuse(request, QStringLiteral("新桌台与原桌台相同"), QStringLiteral("1"));

    const QString oldState = restaurant.stateNameOf(oldNo);
    const QString newState = restaurant.stateNameOf(newNo);
    const QString oldName = oldTable->name;
    const QString newName = newTable->name;
    // oldNo differs from newNo here, so taking the old bill does not change what bills holds for
    // the new table.
    SimBill moved = restaurant.bills.take(oldNo);
    if (newState != kFree) {
        if (authCode.isEmpty() || authCode != restaurant.tableChangeAuthCode) {
            restaurant.bills.insert(oldNo, moved);
            if (authCode.isEmpty())
                return refuse(request, QStringLiteral("%1当前为%2，请输入授权码").arg(newName, newState),
                              QStringLiteral("0"));
            return refuse(request, QStringLiteral("授权码错误"), QStringLiteral("1"));
        }
    }

    QString message = QStringLiteral("%1已换到%2").arg(oldName, newName);
    if (restaurant.bills.contains(newNo)) {
        // Two parties at one table: the new table's bill takes the lines,
        // guests, memos and remarks of the old one.
        SimBill &target = restaurant.bills[newNo];
        // Each moved line is copied and numbered from the target's counter: with nextDetail 5, two
        // moved lines become 6 and 7, so ids stay unique on the merged bill.
        for (SimBillLine line : std::as_const(moved.lines)) {
            line.detailId = QString::number(++target.nextDetail);
            target.lines.append(line);
        }
        // Head-counts are added as integers: "2" and "3" give "5". Text that is not a number
        // counts as 0.
        target.people = QString::number(target.people.toInt() + moved.people.toInt());
        target.orderMemos += moved.orderMemos;
        target.remarks += moved.remarks;
        target.orders += moved.orders;
        message = QStringLiteral("%1已并入%2").arg(oldName, newName);
    } else {
        restaurant.bills.insert(newNo, moved);
        // The new table takes the old table's state, so a reservation not yet ordered stays "预订".
        // When bills are merged, the new table keeps its own state.
        restaurant.setTableState(newNo, oldState);
    }
    restaurant.setTableState(oldNo, kFree);
    return SimReply::json(envelope(request, true, message));
}

} // namespace possim
