/*
 * Holds the simulator's live restaurant state and rebuilds it from a base-data JSON document. The
 * constructor loads the sample document, and reset() fills tables, states, customer types and
 * dishes from it. reset() also restores the fixed sample members, sold-out list, device
 * permissions and authorisation codes. The find and state methods are linear lookups that the
 * operations use to read and change this state. A document missing a list simply leaves that
 * collection empty.
 */
#include "SimRestaurant.h"

#include "SimMembers.h"

#include <QFile>
#include <QRegularExpression>
#include <QJsonDocument>

namespace possim {

namespace {

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

} // namespace

const SimUnit *SimDish::findUnit(const QString &unitCode) const
{
    for (const SimUnit &unit : units) {
        if (unit.code == unitCode)
            return &unit;
    }
    return nullptr;
}

// m_baseData must be set before reset(), because reset() reads every list from it.
SimRestaurant::SimRestaurant()
    : m_baseData(sampleBaseData())
{
    reset();
}

QJsonObject SimRestaurant::sampleBaseData()
{
    // POSSIM_DATA_DIR is a compile-time string literal joined to the file name. If the file cannot
    // be opened, the result is an empty object, which leaves the restaurant with no tables or
    // dishes.
    QFile file(QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not a JSON object also gives an empty object here.
    return QJsonDocument::fromJson(file.readAll()).object();
}

void SimRestaurant::useBaseData(const QJsonObject &document)
{
    m_baseData = document;
    // Replaces the previous document entirely, so nothing from the old base data survives the
    // reset.
    reset();
}

void SimRestaurant::reset()
{
    members = sampleMembers();
    printedDesks.clear();
    calledUpDesks.clear();
    tableChangeAuthCode = QStringLiteral("8888");
    giftReturnAuthAmount = 200;
    giftReturnAuthCode = QStringLiteral("6666");
    selloutList = {
        {QStringLiteral("1014"), QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("1015"), QStringLiteral("1"), QStringLiteral("3")},
    };

    // A key that is absent or not an array yields an empty array, so that list is skipped.
    const auto list = [this](const char *key) { return m_baseData.value(QLatin1String(key)).toArray(); };
    tableStates.clear();
    for (const QJsonValue &value : list("desk_state_list")) {
        const QJsonObject object = value.toObject();
        // Entries without a "no" are dropped. Duplicate codes are not filtered here.
        if (!text(object, "no").isEmpty())
            tableStates.append({text(object, "no"), text(object, "name")});
    }
    customerTypes.clear();
    for (const QJsonValue &value : list("customer_type_list")) {
        const QJsonObject object = value.toObject();
        if (!text(object, "no").isEmpty())
            customerTypes.append({text(object, "no"), text(object, "name")});
    }
    QHash<QString, QString> groupOf;
    for (const QJsonValue &value : list("desk_group_detail_list"))
        groupOf.insert(text(value.toObject(), "desk_no"), text(value.toObject(), "desk_group_no"));
    // Needs tableStates filled first. If no state has this name, free is "" and every table starts
    // with a state code that stateNameOf cannot name.
    const QString free = stateCodeNamed(QStringLiteral("空闲"));
    tables.clear();
    for (const QJsonValue &value : list("desk_name_list")) {
        const QJsonObject object = value.toObject();
        const QString code = text(object, "no");
        // A table code seen twice keeps its first entry.
        if (!code.isEmpty() && !findTable(code))
            tables.append({text(object, "id"), code, text(object, "name"), groupOf.value(code), free});
    }

    QHash<QString, QList<SimUnit>> unitsOf;
    for (const QJsonValue &value : list("item_spec_list")) {
        const QJsonObject object = value.toObject();
        // operator[] creates the list on first use, so sizes collect per dish code in document
        // order.
        unitsOf[text(object, "item_no")].append(
            {text(object, "unit_code"), text(object, "unit_name"), text(object, "price")});
    }
    dishes.clear();
    for (const QJsonValue &value : list("item_list")) {
        const QJsonObject object = value.toObject();
        const QString code = text(object, "no");
        // The first item_list entry of a code wins; later entries with that code are skipped.
        if (code.isEmpty() || dishes.contains(code))
            continue;
        SimDish dish{text(object, "id"), code, text(object, "name"), unitsOf.value(code)};
        // A dish with no listed sizes gets one size with code "-1", taking the dish's own unit and
        // price.
        if (dish.units.isEmpty())
            dish.units.append({QStringLiteral("-1"), text(object, "unit"), text(object, "price")});
        dishes.insert(code, dish);
    }
    bills.clear();
    grantedModules = {
        {QStringLiteral("001"), {QStringLiteral("177"), QStringLiteral("179")}},
        {QStringLiteral("002"), {QStringLiteral("177"), QStringLiteral("179")}},
        {QStringLiteral("003"), {QStringLiteral("177")}},
    };
    refuseRepeatedDishes = false;
}

QDateTime SimRestaurant::now() const
{
    // Tests set clock to pin send and opening times.
    return clock ? clock() : QDateTime::currentDateTime();
}

QString SimBillLine::subtotal() const
{
    if (orderMode == QLatin1String("2") || !freeId.isEmpty())
        return QStringLiteral("0");
    // For example, 2 × "38" formats as "76.00" and the pattern strips ".00" to give "76". A price
    // of 12.5 gives "12.50" and then "12.5". 'f' with 2 decimals always writes a point, so
    // "100.00" becomes "100" and not "1".
    return QString::number(quantity * price.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

std::optional<SimMember> SimRestaurant::findMemberByNumber(const QString &number) const
{
    for (const auto &m : members) {
        // Returns a copy of the first member whose number or card_no equals number.
        if (!number.isEmpty() && (m.number == number || m.info.value("card_no").toString() == number))
            return m;
    }
    return std::nullopt;
}

std::optional<SimMember> SimRestaurant::findMemberByCard(const QString &cardNo) const
{
    for (const auto &m : members) {
        if (!cardNo.isEmpty() && m.info.value("card_no").toString() == cardNo)
            return m;
    }
    return std::nullopt;
}

SimTable *SimRestaurant::findTable(const QString &code)
{
    for (SimTable &table : tables) {
        if (table.code == code)
            return &table;
    }
    return nullptr;
}

const SimTable *SimRestaurant::findTable(const QString &code) const
{
    // Shares the non-const lookup so both overloads stay identical.
    return const_cast<SimRestaurant *>(this)->findTable(code);
}

const SimDish *SimRestaurant::findDish(const QString &code) const
{
    const auto it = dishes.constFind(code);
    // The pointer refers into the hash and stays valid only until dishes is changed.
    return it == dishes.constEnd() ? nullptr : &*it;
}

const SimCustomerType *SimRestaurant::findCustomerType(const QString &code) const
{
    for (const SimCustomerType &type : customerTypes) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

QString SimRestaurant::stateCodeNamed(const QString &name) const
{
    for (const SimTableState &state : tableStates) {
        if (state.name == name)
            return state.code;
    }
    return QString();
}

QString SimRestaurant::stateNameOf(const QString &tableCode) const
{
    const SimTable *table = findTable(tableCode);
    if (!table)
        return QString();
    // A table whose state code is in no state entry gets "", the same as an unknown table.
    for (const SimTableState &state : tableStates) {
        if (state.code == table->stateCode)
            return state.name;
    }
    return QString();
}

bool SimRestaurant::setTableState(const QString &tableCode, const QString &stateName)
{
    SimTable *table = findTable(tableCode);
    const QString code = stateCodeNamed(stateName);
    // When either the table or the state is unknown, the table is left unchanged.
    if (!table || code.isEmpty())
        return false;
    table->stateCode = code;
    return true;
}

} // namespace possim
