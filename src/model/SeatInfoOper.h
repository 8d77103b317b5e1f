#pragma once
#include "model/SeatGroup.h"
#include "model/SeatInfo.h"
#include "model/SeatState.h"

#include <QString>
#include <memory>
#include <vector>

// Tables, table states and table groups. "-1" is the all-tables code: such
// a group or state goes to the front of its list, and the filter takes the
// argument "-1" as "any".
class SeatInfoOper
{
public:
    std::vector<SeatGroupPtr> seatGroupArr;
    std::vector<SeatStatePtr> seatStateArr;
    std::vector<SeatInfoPtr> seatInfoArr; // insertion order, duplicates kept

    void insertGroup(const SeatGroupPtr &group);
    void insertState(const SeatStatePtr &state);
    void insertInfo(const SeatInfoPtr &info);
    // The last table with the code; none when no table has it.
    SeatInfoPtr findSeatInfoWith(const QString &code) const;
    // Gives the first table with the code the values of the first state with
    // the state code, and the message; nothing changes when either is missing.
    void chgSeatState(const QString &seatCode, const QString &seatStateCode, const QString &message);
    // Tables of the group in the state, in table order; "-1" matches any.
    std::vector<SeatInfoPtr> findSeatInfoArr(const QString &groupCode, const QString &seatStateCode) const;
};

using SeatInfoOperPtr = std::shared_ptr<SeatInfoOper>;
