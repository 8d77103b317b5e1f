#pragma once
#include <QString>
#include <memory>
#include <vector>

class SeatInfo;

// One table state with its background and text colours (two hex digits per
// component). The code "-1" is the all-tables state "全部".
class SeatState
{
public:
    QString stateid;
    QString stateCode;
    QString stateName;
    QString stateMessage; // per-table text of a state reply
    QString bgR;
    QString bgG;
    QString bgB;
    QString bgA;
    QString fR;
    QString fG;
    QString fB;
    QString fA;
    std::vector<std::shared_ptr<SeatInfo>> seatInfoArr; // not used by the catalogue

    // A new all-tables state: code "-1", name "全部", grey background, white text.
    static std::shared_ptr<SeatState> defaultValue();
    // Copies the twelve texts of another state into this one (not seatInfoArr).
    void copyValue(const std::shared_ptr<SeatState> &other);
};

using SeatStatePtr = std::shared_ptr<SeatState>;
