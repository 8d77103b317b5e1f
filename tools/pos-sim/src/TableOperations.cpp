/*
 * Table-service operations: the table-state list (BFZT), opening a table or a reserved table (KT,
 * YDKT) and placing an order (DC). Each checks the request against the SimRestaurant and refuses
 * with a success_flag "0" envelope before changing anything. Only then does it update the table
 * state and the bill kept in restaurant.bills under the desk code. KT creates the bill and moves a
 * free table to occupied. DC needs a table that is not free, and it also turns a reserved table
 * occupied on its first order.
 */
#include "TableOperations.h"

#include "SimOperations.h"
#include "SimReplyParts.h"
#include "SimRestaurant.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace possim {

namespace {

const QString kFree = QStringLiteral("空闲");
const QString kOccupied = QStringLiteral("占用");
const QString kReserved = QStringLiteral("预订");
// The colours the bill marks a repeated dish with (AARRGGBB).
const QString kRepeatBackColor = QStringLiteral("FFFFE4B5");
const QString kRepeatFontColor = QStringLiteral("FFB22222");

// Only ASCII digits count: signs, spaces and decimal points fail, and so does the empty string.
bool isDigits(const QString &value)
{
    if (value.isEmpty())
        return false;
    for (QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// One ordered item (or chosen set-meal item) as a bill line; the refusal
// text when it names no dish, no size of it or no quantity.
std::optional<QString> billLine(const QJsonObject &item, const SimRestaurant &restaurant, SimBillLine *line)
{
    // The checks run in order: dish, then size, then quantity. line is only written after all
    // three pass, so a refused item leaves it untouched.
    const QString no = textOf(item, "no");
    const SimDish *dish = restaurant.findDish(no);
    if (!dish)
        return QStringLiteral("菜品%1不存在").arg(no);
    const QString unitCode = textOf(item, "unit_code");
    const SimUnit *unit = dish->findUnit(unitCode);
    if (!unit)
        return QStringLiteral("菜品%1没有规格%2").arg(dish->name, unitCode);
    bool ok = false;
    // Refuses unparsable text, zero, negative numbers and NaN (!(quantity > 0) is true for NaN). A
    // fractional quantity such as "0.5" is accepted.
    const double quantity = textOf(item, "number").toDouble(&ok);
    if (!ok || !(quantity > 0))
        return QStringLiteral("菜品%1的数量不正确").arg(dish->name);
    line->itemNo = dish->code;
    line->itemName = dish->name;
    line->unitCode = unit->code;
    line->unitName = unit->name;
    line->quantity = quantity;
    line->price = unit->price;
    line->memo = textOf(item, "custom_request");
    line->upItemModeNo = textOf(item, "up_item_mode_no");
    // send_mode and order_mode keep their SimBillLine defaults ("2" and "1") when the item leaves
    // them out.
    if (!textOf(item, "send_mode").isEmpty())
        line->sendMode = textOf(item, "send_mode");
    if (!textOf(item, "order_mode").isEmpty())
        line->orderMode = textOf(item, "order_mode");
    for (const QJsonValue &request : item.value(QLatin1String("request_list")).toArray())
        line->requestNos.append(textOf(request.toObject(), "no"));
    return std::nullopt;
}

} // namespace

SimReply operationBFZT(const SimRequest &request, SimRestaurant &restaurant)
{
    QJsonArray states;
    // One entry per table, in base-data order, reporting the raw state code and not its name.
    for (const SimTable &table : restaurant.tables)
        states.append(QJsonObject{{"desk_no", table.code}, {"desk_state_no", table.stateCode}, {"message", ""}});
    QJsonObject reply = envelope(request, true);
    reply.insert("desk_state_list", states);
    return SimReply::json(reply);
}

SimReply operationKT(const SimRequest &request, SimRestaurant &restaurant)
{
    const bool reserve = request.operation() == QLatin1String("YDKT");
    const QString deskNo = textOf(request.json, "desk_no");
    SimTable *table = restaurant.findTable(deskNo);
    if (!table)
        return refuse(request, QStringLiteral("桌台%1不存在").arg(deskNo));
    const QString state = restaurant.stateNameOf(deskNo);
    // A reservation opening needs the table to be in the reserved state with no bill yet. It
    // leaves the table reserved until the first order.
    if (reserve) {
        if (state != kReserved)
            return refuse(request, QStringLiteral("%1当前为%2，不能预订开台").arg(table->name, state));
        if (restaurant.bills.contains(deskNo))
            return refuse(request, QStringLiteral("%1已开台").arg(table->name));
    } else if (state == kOccupied) {
        return refuse(request, QStringLiteral("%1已被占用").arg(table->name));
    } else if (state != kFree) {
        return refuse(request, QStringLiteral("%1当前为%2，不能开台").arg(table->name, state));
    }

    // The head-count: "number" in order mode "1", the sum of the customer-type
    // counts in mode "2". A reservation may come without guests.
    SimBill bill;
    bill.orderMode = textOf(request.json, "order_mode");
    if (bill.orderMode.isEmpty())
        bill.orderMode = QStringLiteral("1");
    int people = 0;
    if (bill.orderMode == QLatin1String("2")) {
        // For example, entries ("01", "2") and ("02", "3") give people 5. Every type must exist,
        // and every count must be digits of at least 1.
        for (const QJsonValue &value : request.json.value(QLatin1String("customer_type_number_list")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString type = textOf(entry, "customer_type_no");
            const QString count = textOf(entry, "customer_type_number");
            if (!restaurant.findCustomerType(type))
                return refuse(request, QStringLiteral("客层%1不存在").arg(type));
            if (!isDigits(count) || count.toInt() < 1)
                return refuse(request, QStringLiteral("人数不正确"));
            people += count.toInt();
            bill.customerCounts.append({type, count});
        }
    } else {
        const QString number = textOf(request.json, "number");
        // "0" passes isDigits, so a zero head-count is only turned away below, and only when this
        // is not a reservation.
        if (!isDigits(number))
            return refuse(request, QStringLiteral("人数不正确"));
        people = number.toInt();
    }
    // An empty customer-type list in mode "2" also reaches this check with people 0.
    if (people < (reserve ? 0 : 1))
        return refuse(request, QStringLiteral("人数不正确"));

    if (!reserve)
        restaurant.setTableState(deskNo, kOccupied);
    bill.people = QString::number(people);
    bill.waiter = textOf(request.json, "user_no");
    bill.reserved = reserve;
    bill.openTime = restaurant.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // insert replaces any bill already stored under this desk code.
    restaurant.bills.insert(deskNo, bill);
    QJsonObject reply = envelope(request, true);
    // The buffet amount is always answered as "0", whatever the order mode.
    reply.insert("self_help_money", "0");
    return SimReply::json(reply);
}

SimReply operationDC(const SimRequest &request, SimRestaurant &restaurant)
{
    const QString deskNo = textOf(request.json, "desk_no");
    const SimTable *table = restaurant.findTable(deskNo);
    if (!table)
        return refuse(request, QStringLiteral("桌台%1不存在").arg(deskNo));
    const QString state = restaurant.stateNameOf(deskNo);
    // Only a free table is refused. A reserved table may be ordered on even if YDKT never opened
    // it; the bill is then created empty below.
    if (state == kFree)
        return refuse(request, QStringLiteral("%1未开台").arg(table->name));
    if (!request.json.value(QLatin1String("item_list")).isArray())
        return refuse(request, QStringLiteral("点菜数据格式错误"));

    // Every item is checked before the bill changes: an order is taken whole or not at all.
    QList<SimBillLine> lines;
    QJsonArray repeated;
    // contains() comes first so that operator[] does not insert an empty bill while the order may
    // still be refused.
    const SimBill *before = restaurant.bills.contains(deskNo) ? &restaurant.bills[deskNo] : nullptr;
    QSet<QString> sentDishes;
    if (before) {
        for (const SimBillLine &line : before->lines) {
            // Only lines already sent count for repeats. Saved lines (send mode "1") are resent by
            // the tablet and replaced below.
            if (line.sendMode == QLatin1String("2"))
                sentDishes.insert(line.itemNo);
        }
    }
    for (const QJsonValue &value : request.json.value(QLatin1String("item_list")).toArray()) {
        const QJsonObject item = value.toObject();
        SimBillLine line;
        if (const auto refusal = billLine(item, restaurant, &line))
            return refuse(request, *refusal);
        // A chosen set-meal item that fails the checks refuses the whole order, just like a
        // top-level item.
        for (const QJsonValue &chosen : item.value(QLatin1String("package_list")).toArray()) {
            SimBillLine packageLine;
            if (const auto refusal = billLine(chosen.toObject(), restaurant, &packageLine))
                return refuse(request, *refusal);
            line.packageItems.append(packageLine);
        }
        // sentDishes grows within this order too. Two sent lines of the same dish in one order
        // mark the second as repeated.
        if (line.sendMode == QLatin1String("2")) {
            if (sentDishes.contains(line.itemNo))
                repeated.append(QJsonObject{{"bill_detail_id", textOf(item, "bill_detail_id")},
                                            {"back_color", kRepeatBackColor},
                                            {"font_color", kRepeatFontColor}});
            sentDishes.insert(line.itemNo);
        }
        lines.append(line);
    }
    // Repeats only refuse the order when refuseRepeatedDishes is set. Otherwise they are reported
    // in the success reply.
    if (!repeated.isEmpty() && restaurant.refuseRepeatedDishes) {
        QJsonObject reply = envelope(request, false, QStringLiteral("菜品重复下单，请确认"));
        reply.insert("repeat_item", repeated);
        return SimReply::json(reply);
    }

    // Creates an empty bill when the table has none, as for a reserved table ordered on directly.
    // Its waiter is then "".
    SimBill &bill = restaurant.bills[deskNo];
    // The tablet sends every line not sent yet, the saved ones read back
    // from the bill included: they are replaced, not added again.
    bill.lines.erase(std::remove_if(bill.lines.begin(), bill.lines.end(),
                                    [](const SimBillLine &line) { return line.sendMode == QLatin1String("1"); }),
                     bill.lines.end());
    // One send time is shared by every line of this order.
    const QString sendTime = restaurant.now().toString(QStringLiteral("HH:mm:ss"));
    for (SimBillLine &line : lines) {
        line.detailId = QString::number(++bill.nextDetail);
        line.sendTime = sendTime;
        line.orderEmp = bill.waiter;
        bill.lines.append(line);
    }
    ++bill.orders;
    // Overwritten on every order, so an order without card_no clears the member card.
    bill.cardNo = textOf(request.json, "card_no");
    for (const QJsonValue &memo : request.json.value(QLatin1String("request_list")).toArray()) {
        const QString code = textOf(memo.toObject(), "no");
        // Memo codes are kept once each across all orders, in first-seen order.
        if (!bill.orderMemos.contains(code))
            bill.orderMemos.append(code);
    }
    const QString remark = textOf(request.json, "custom_request");
    if (!remark.isEmpty())
        bill.remarks.append(remark);
    // The first accepted order on a reserved table turns it occupied. A table already occupied is
    // left as it is.
    if (state == kReserved)
        restaurant.setTableState(deskNo, kOccupied);
    QJsonObject reply = envelope(request, true);
    if (!repeated.isEmpty())
        reply.insert("repeat_item", repeated);
    return SimReply::json(reply);
}

} // namespace possim
