#pragma once
#include "model/SeatGroup.h"
#include "model/SeatInfo.h"
#include "net/ReplyCheck.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class SeatInfoOper;

// The table-state query "BFZT": the request lines, the reading of its reply
// and what a reply does to the table catalogue. The guest's cart screen and
// the waiter's table screen send the same request and read the reply alike;
// each screen does its own showing (overlay, alerts, redraw).
//
// A screen's road, in short:
//   identity = RequestIdentity::current(TableStates::kOperation)
//   makeData(buildRequest(identity)) -> NetUtil upload, file name
//   MenuTools::makeFileName(kOperation); no body or failed transfer:
//   retryText(). On a reply: result = readReply(text, identity); a non-empty
//   result.message is shown; then applyStates(result, catalogue) and, for the
//   cart screen's picker, pickerGroups(result, catalogue, seatArray).
namespace TableStates {

inline const QString kOperation = QStringLiteral("BFZT");

QString waitingText();       // "正在查询桌台状态..."
QString retryText();         // "桌台状态查询失败，请重试": no body, or the transfer failed
QString jsonErrorText();     // "桌台状态查询失败，JSON 格式错误"
QString protocolErrorText(); // "桌台状态查询失败，通讯协议格式错误"

// The five request lines: "{", operation, code, machine_no (the last key
// line without a comma), "}". Values go through MenuTools::jsonEscape.
QStringList buildRequest(const RequestIdentity &identity);

// One entry of desk_state_list, its values read as texts.
struct Entry
{
    QString desk_no;
    QString desk_state_no;
    QString message; // "" when absent
};

struct Result
{
    // Refused: no state is applied, no message shown.
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The alert to show: jsonErrorText() or protocolErrorText(); empty for an
    // answered reply (Refused, Accepted) and when there was nothing to read.
    QString message;
    // Accepted only: the list's entries that are objects with a non-empty
    // desk_no and desk_state_no, in list order.
    QList<Entry> entries;

    // Whether the reply answered this request (the picker opens).
    bool answered() const { return status == Status::Refused || status == Status::Accepted; }
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

// An accepted reply's entries, in order, through SeatInfoOper::chgSeatState:
// the first table with the code takes the twelve texts of the first state
// with the state code and the entry's message; a code that matches nothing
// changes nothing, a later entry for the same table wins. Any other reply
// changes nothing.
void applyStates(const Result &result, SeatInfoOper &catalogue);

// The state names the cart screen's picker offers after an accepted reply:
// "占用", "预付", "空闲".
bool isOfferedState(const QString &stateName);

// Rebuilds the picker's groups from the catalogue: for each group of
// catalogue.seatGroupArr in order, its seatInfoArr is replaced by the tables
// of seatArray (in that order) whose groupCode is the group's and, with
// stateFilter, whose state name isOfferedState; the groups left with a table
// are returned in catalogue order. The group records are the catalogue's
// own, so every user of the catalogue sees the rebuilt lists, and a group
// left without tables is emptied there too.
std::vector<SeatGroupPtr> rebuildGroups(SeatInfoOper &catalogue, const std::vector<SeatInfoPtr> &seatArray,
                                        bool stateFilter);

// What a reply does for the cart screen's picker: an accepted reply applies
// its states and rebuilds the groups with the state filter; a refused one
// rebuilds them without it (every table is offered, nothing applied); any
// other reply changes nothing and gives no groups (the picker stays closed).
std::optional<std::vector<SeatGroupPtr>> pickerGroups(const Result &result, SeatInfoOper &catalogue,
                                                      const std::vector<SeatInfoPtr> &seatArray);

} // namespace TableStates
