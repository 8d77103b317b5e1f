#pragma once
#include "model/SeatState.h"

#include <QString>
#include <memory>

// One table. Its current state is an object of its own, never shared with
// the catalogue's states or with another table.
class SeatInfo
{
public:
    QString id;
    QString code;
    QString name;
    QString groupCode;
    QString stateCode; // kept for the table; the current state is stateInfo
    SeatStatePtr stateInfo = SeatState::defaultValue();
};

using SeatInfoPtr = std::shared_ptr<SeatInfo>;
