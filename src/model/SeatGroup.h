#pragma once
#include "model/SeatInfo.h"

#include <QString>
#include <memory>
#include <vector>

// One table group (an area of the dining room).
class SeatGroup
{
public:
    QString groupid;
    QString groupCode;
    QString groupName;
    std::vector<SeatInfoPtr> seatInfoArr; // gathered by screens, not by the catalogue
};

using SeatGroupPtr = std::shared_ptr<SeatGroup>;
