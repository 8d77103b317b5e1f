#pragma once
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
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

// One table state of the base data (desk_state_list).
struct SimTableState
{
    QString code;
    QString name;
};

// One table of the base data (desk_name_list) with its live state.
struct SimTable
{
    QString id;
    QString code;
    QString name;
    QString groupCode; // "" for a table that no group lists
    QString stateCode; // a code of SimRestaurant::tableStates
};

// One customer type of the base data (customer_type_list).
struct SimCustomerType
{
    QString code;
    QString name;
};

// One size of a dish: the unit code the orders name, its name and price.
struct SimUnit
{
    QString code;
    QString name;
    QString price;
};

// One dish of the base data (item_list) with its sizes (item_spec_list, or
// the single size "-1" of the dish's own price and unit).
struct SimDish
{
    QString id;
    QString code;
    QString name;
    QList<SimUnit> units;

    const SimUnit *findUnit(const QString &code) const;
};

// One line of a table's bill, as an order put it there. Set-meal lines hold
// their chosen items as lines of their own.
struct SimBillLine
{
    QString detailId;  // the bill's own running number, "1", "2", ...
    QString itemNo;
    QString itemName;
    QString unitCode;
    QString unitName;
    double quantity = 0;
    QString price;     // the size's price for one unit
    QString memo;      // the line's free remark
    QStringList requestNos; // codes of the line's practice or memos
    QString upItemModeNo;   // serving mode
    QList<SimBillLine> packageItems;
    QString sendMode = QStringLiteral("2");  // "2" sent to the kitchen, "1" saved and not sent yet
    QString orderMode = QStringLiteral("1"); // "2": within a buffet table's quota (not charged)
    QString sendTime;  // "HH:mm:ss" of the order that put it there
    QString orderEmp;  // the waiter of the table
    QString discName;  // discount mark shown on the bill ("赠", "折", ...), "" for none
    bool canChgPrice = false; // the price of the line may be changed at the till
    bool isTemp = false;      // a temporary dish written in by hand
    QString freeId;           // the gift that made the line free ("ZC"); "" for a line charged

    bool isPackage() const { return !packageItems.isEmpty(); }
    // quantity x price, nothing within a buffet quota or for a gifted line;
    // "%.2f" style without trailing zeros ("76", "12.5").
    QString subtotal() const;
};

// The bill of an open table.
struct SimBill
{
    QString people;   // head-count given when the table was opened (the sum of
                      // the customer-type counts for order_mode "2")
    QString waiter;   // user_no of the opening
    bool reserved = false; // opened as a reservation ("YDKT")
    QString cardNo;   // member card of the last order ("" for none)
    QStringList orderMemos; // codes of the whole-order memos, each once, over all orders
    QStringList remarks;    // the orders' free remarks, non-empty ones
    QList<SimBillLine> lines;
    int orders = 0;   // orders received for the table
    int nextDetail = 0;
    QString orderMode = QStringLiteral("1"); // "2": a buffet table counted per customer type
    QList<QPair<QString, QString>> customerCounts; // customer type code -> guests (order mode "2")
    QString selfHelpMoney = QStringLiteral("0");  // the buffet amount of the table
    QString openTime; // "yyyy-MM-dd HH:mm:ss" of the opening
};

// What the sold-out and limit refresh answers for one dish.
struct SimSellout
{
    QString no;
    QString state;        // "0" sold out, "1" limited
    QString limit_number; // the remaining count of a limited dish
};

// The small stateful restaurant the default operations work on. Plain data
// with public fields so that later operations and tests can add to it.
//
// Its tables, table states and dishes come from a base-data document: the
// sample restaurant's source (tools/pos-sim/restaurant/basedata-source.json)
// unless useBaseData names another, so the app and the simulator agree on
// codes. Every table starts in the state named "空闲".
class SimRestaurant
{
public:
    SimRestaurant();

    // The sample restaurant's base-data source (UTF-8 JSON); empty when it
    // cannot be read.
    static QJsonObject sampleBaseData();

    // Takes the tables, states and dishes from document, then reset().
    void useBaseData(const QJsonObject &document);
    // Back to the start state: members, sold-out list, every table free,
    // no bills, the permissions of the sample devices ("001" and "002" may
    // open tables and return dishes, "003" may only open tables), the
    // authorisation code "8888".
    void reset();

    std::optional<SimMember> findMemberByNumber(const QString &number) const;
    std::optional<SimMember> findMemberByCard(const QString &cardNo) const;

    SimTable *findTable(const QString &code);
    const SimTable *findTable(const QString &code) const;
    const SimDish *findDish(const QString &code) const;
    const SimCustomerType *findCustomerType(const QString &code) const;
    // The code of the state with the name ("空闲", "占用", ...); "" for none.
    QString stateCodeNamed(const QString &name) const;
    // The name of the table's current state; "" for an unknown table.
    QString stateNameOf(const QString &tableCode) const;
    // Puts the table into the state with the name; false when either is unknown.
    bool setTableState(const QString &tableCode, const QString &stateName);

    QList<SimMember> members;
    QStringList printedDesks;  // desk ids of the guest bills printed ("DYDC")
    QStringList calledUpDesks; // desk ids whose dishes were called up ("IOSBSQC")

    // The one authorisation code a table change onto a table that is not
    // free accepts (the sample restaurant's fictional manager code).
    QString tableChangeAuthCode = QStringLiteral("8888");

    QList<SimTableState> tableStates;
    QList<SimCustomerType> customerTypes; // base-data order
    QList<SimTable> tables;    // base-data order
    QHash<QString, SimDish> dishes; // by code (a code filed in two kinds is one dish here)
    QHash<QString, SimBill> bills;  // by table code, for the open tables
    QList<SimSellout> selloutList;  // what "PXZT" reports
    // The modules ("177" open a table, "179" return dishes) each device
    // number may use ("QXJY"); a device not listed may use none.
    QHash<QString, QStringList> grantedModules;
    // A waiter's order naming a dish the bill already holds as sent is
    // refused (the repeated items are marked either way).
    bool refuseRepeatedDishes = false;
    // The clock of send and opening times (the current time unless set).
    std::function<QDateTime()> clock;
    // A gift or return ("ZC", "TC") worth more than this asks for the one
    // authorisation code it accepts (the sample restaurant's fictional
    // manager code); reset() restores both.
    double giftReturnAuthAmount = 200;
    QString giftReturnAuthCode = QStringLiteral("6666");
    QDateTime now() const;

private:
    QJsonObject m_baseData;
};

} // namespace possim
