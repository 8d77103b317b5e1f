#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace possim {

// One member of the sample restaurant: the fields of the member reply and the
// visits of the consumption history.
struct SimMember
{
    QString number;   // what a guest types to log in (the card number or phone)
    QJsonObject info; // member reply fields: card_no, name, balance_money, ...
    QJsonArray consume_list;
};

// The small stateful restaurant the default operations work on. Plain data
// with public fields so that later operations and tests can add to it.
class SimRestaurant
{
public:
    SimRestaurant();

    // Back to the sample state.
    void reset();

    std::optional<SimMember> findMemberByNumber(const QString &number) const;
    std::optional<SimMember> findMemberByCard(const QString &cardNo) const;

    QList<SimMember> members;
    QStringList printedDesks;  // desk ids of the guest bills printed ("DYDC")
    QStringList calledUpDesks; // desk ids whose dishes were called up ("IOSBSQC")
};

} // namespace possim
