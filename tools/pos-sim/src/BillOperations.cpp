/*
 * Builds the bill-query reply from the restaurant's tables and bills, and checks module
 * permissions per device. operationZDCX finds the table, reads its bill from restaurant.bills and
 * turns each line into an entry through item(). Set meals also get package_list from
 * packageListOf. The gift and return queries reuse this reply's header and refusals. operationQXJY
 * only reads grantedModules and changes nothing.
 */
#include "BillOperations.h"

#include "SimOperations.h"
#include "SimReplyParts.h"
#include "SimRestaurant.h"

#include <QJsonArray>

namespace possim {

namespace {

// Gives the [{"no": code}, ...] shape that request_list takes.
QJsonArray codes(const QStringList &list)
{
    QJsonArray entries;
    for (const QString &code : list)
        entries.append(QJsonObject{{"no", code}});
    return entries;
}

QJsonObject item(const SimBillLine &line)
{
    QJsonObject entry{
        {"no", line.itemNo},
        {"number", quantityText(line.quantity)},
        {"subtotal_price", line.subtotal()},
        {"disc_flg_name", line.discName},
        {"unit_code", line.unitCode},
        {"custom_request", line.memo},
        {"request_list", codes(line.requestNos)},
        {"send_time", line.sendTime},
        {"send_mode", line.sendMode},
        {"item_type", line.isPackage() ? "3" : "1"},
        {"order_emp", line.orderEmp},
        {"is_change_price", line.canChgPrice ? "1" : "0"},
        {"is_temp", line.isTemp ? "1" : "0"},
    };
    if (line.isPackage()) {
        entry.insert("package_list", packageListOf(line));
    }
    return entry;
}

} // namespace

SimReply operationZDCX(const SimRequest &request, SimRestaurant &restaurant)
{
    const QString deskNo = textOf(request.json, "desk_no");
    const SimTable *table = restaurant.findTable(deskNo);
    if (!table)
        return SimReply::json(envelope(request, false, QStringLiteral("桌台%1不存在").arg(deskNo)));
    const auto found = restaurant.bills.constFind(deskNo);
    // The table is refused only when it has no bill and its state is "空闲". An occupied table
    // without a bill falls through and is answered from a default, empty SimBill.
    if (found == restaurant.bills.constEnd() && restaurant.stateNameOf(deskNo) == QStringLiteral("空闲"))
        return SimReply::json(envelope(request, false, QStringLiteral("%1未开台").arg(table->name)));
    const SimBill bill = found == restaurant.bills.constEnd() ? SimBill() : *found;

    QJsonObject reply = envelope(request, true);
    reply.insert("self_help_money", bill.selfHelpMoney);
    reply.insert("desk_no", table->code);
    reply.insert("open_desk_time", bill.openTime);
    reply.insert("open_desk_user", bill.waiter);
    // Only the last remark is sent; an empty list sends an empty string.
    reply.insert("custom_request", bill.remarks.isEmpty() ? QString() : bill.remarks.last());
    reply.insert("request_list", codes(bill.orderMemos));
    reply.insert("order_mode", bill.orderMode);
    // Order mode "1" sends the head count. Any other mode sends one entry per customer type; for
    // example, two types give two entries.
    if (bill.orderMode == QLatin1String("1")) {
        reply.insert("number", bill.people);
    } else {
        QJsonArray counts;
        for (const auto &[type, count] : bill.customerCounts)
            counts.append(QJsonObject{{"customer_type_no", type}, {"customer_type_number", count}});
        reply.insert("customer_type_number_list", counts);
    }
    QJsonArray items;
    for (const SimBillLine &line : bill.lines)
        items.append(item(line));
    reply.insert("item_list", items);
    return SimReply::json(reply);
}

SimReply operationQXJY(const SimRequest &request, SimRestaurant &restaurant)
{
    const QString module = textOf(request.json, "module_id");
    // The lookup is keyed by the device number "code". An unknown device gets an empty list and is
    // refused for every module, and an empty module_id is refused outright.
    const QStringList granted = restaurant.grantedModules.value(textOf(request.json, "code"));
    if (module.isEmpty() || !granted.contains(module))
        return SimReply::json(envelope(request, false, QStringLiteral("本设备无此功能权限")));
    return SimReply::json(envelope(request, true));
}

} // namespace possim
