/*
 * Handles giving and returning dishes on an open table's bill. The queries ZCCX and TCCX keep the
 * bill query's header and refusals, then replace item_list with entries carrying sc_id, unit_id
 * and discount flags; the gift query leaves out lines already given. ZC and TC go through
 * changeBill. It checks every requested line, sums the quantities per sc_id and the amount at
 * stake, and asks for the authorisation code above giftReturnAuthAmount. Only then does it change
 * the bill, so a refused request leaves the bill untouched. Given lines carry a freeId of "Z" plus
 * their own detailId.
 */
#include "GiftReturnOperations.h"

#include "BillOperations.h"
#include "SimOperations.h"
#include "SimReplyParts.h"
#include "SimRestaurant.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace possim {

namespace {

// Tolerance for comparing decimal quantities. A request within it of a line's quantity counts as
// the whole line.
constexpr double kEpsilon = 1e-6;

// The bill's identifiers of a line's size and serving mode.
QString unitIdOf(const SimBillLine &line)
{
    // For example, item 1014 with size 2 gives "U1014-2".
    return QStringLiteral("U") + line.itemNo + QLatin1Char('-') + line.unitCode;
}

QString modeIdOf(const QString &modeNo)
{
    // For example, mode "12" gives "000000012"; an empty mode stays empty.
    return modeNo.isEmpty() ? QString() : modeNo.rightJustified(9, QLatin1Char('0'));
}

QString discountFlag(const SimBillLine &line)
{
    // A line with a freeId counts as given whatever its discName. The flags are 1 for given, 2 for
    // discounted, 3 for a changed price, and empty otherwise.
    if (!line.freeId.isEmpty() || line.discName == QStringLiteral("赠"))
        return QStringLiteral("1");
    if (line.discName == QStringLiteral("折"))
        return QStringLiteral("2");
    if (line.discName == QStringLiteral("变"))
        return QStringLiteral("3");
    return QString();
}

QJsonObject item(const SimBillLine &line, bool forGift)
{
    QJsonArray requests;
    for (const QString &code : line.requestNos)
        requests.append(QJsonObject{{"no", code}});
    QJsonObject entry{
        {"no", line.itemNo},
        {"number", quantityText(line.quantity)},
        {"sc_id", line.detailId},
        {"total_price", line.subtotal()},
        {"unit_code", line.unitCode},
        {"item_type", line.isPackage() ? "3" : "1"},
        {"disc_flg", discountFlag(line)},
        {"pkg_flg", line.isPackage() ? "1" : "0"},
        {"unit_id", unitIdOf(line)},
        {"is_change_price", line.canChgPrice ? "1" : "0"},
        {"up_item_mode_id", modeIdOf(line.upItemModeNo)},
        {"up_item_mode_no", line.upItemModeNo},
        {"order_mode", line.orderMode},
        {"custom_request", line.memo},
        {"request_list", requests},
        {"send_time", line.sendTime},
        {"send_mode", line.sendMode},
        {"order_emp", line.orderEmp},
    };
    // Gift entries offer the full quantity as the most that can be given. Return entries carry
    // rz_free_id instead, so given lines can be told apart.
    if (forGift)
        entry.insert("free_number_max", quantityText(line.quantity));
    else
        entry.insert("rz_free_id", line.freeId);
    if (line.isPackage()) {
        entry.insert("package_list", packageListOf(line));
    }
    return entry;
}

SimReply billReply(const SimRequest &request, SimRestaurant &restaurant, bool forGift)
{
    // The header and the refusals are the bill query's own.
    const SimReply bill = operationZDCX(request, restaurant);
    // The bill query's reply text is parsed back so its header can be kept. Any reply whose
    // success_flag is not "1" is a refusal and is passed on unchanged.
    QJsonObject reply = QJsonDocument::fromJson(bill.text.toUtf8()).object();
    if (textOf(reply, "success_flag") != QLatin1String("1"))
        return bill;
    QJsonArray items;
    const auto found = restaurant.bills.constFind(textOf(request.json, "desk_no"));
    if (found != restaurant.bills.constEnd()) {
        for (const SimBillLine &line : found->lines) {
            // The return query lists every line; the gift query lists only lines not yet given.
            if (!forGift || line.freeId.isEmpty())
                items.append(item(line, forGift));
        }
    }
    reply.insert("item_list", items);
    return SimReply::json(reply);
}

// Checks a gift or return whole and, when it stands, applies it.
SimReply changeBill(const SimRequest &request, SimRestaurant &restaurant, bool gift)
{
    const QString deskNo = textOf(request.json, "desk_no");
    const SimTable *table = restaurant.findTable(deskNo);
    if (!table)
        return refuse(request, QStringLiteral("桌台%1不存在").arg(deskNo));
    // Unlike the bill query, a table without a bill is refused whatever its state.
    if (!restaurant.bills.contains(deskNo))
        return refuse(request, QStringLiteral("%1未开台").arg(table->name));
    // A gift takes free_reason_id; a return takes the id inside the cancel_reason object.
    const QString reasonId = gift ? textOf(request.json, "free_reason_id")
                                  : textOf(request.json.value(QLatin1String("cancel_reason")).toObject(), "id");
    if (reasonId.isEmpty())
        return refuse(request, gift ? QStringLiteral("请选择赠菜原因") : QStringLiteral("请选择退菜原因"));
    const QJsonArray entries = request.json.value(QLatin1String("item_list")).toArray();
    if (entries.isEmpty())
        return refuse(request, QStringLiteral("请选择菜品"));

    SimBill &bill = restaurant.bills[deskNo];
    QList<QString> order; // sc_id in the order first named
    QHash<QString, double> wanted;
    double amount = 0;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString scId = textOf(entry, "sc_id");
        const SimBillLine *line = nullptr;
        // The scan runs to the end, so the last line with that detailId is used. An empty sc_id
        // matches nothing and is refused just below.
        for (const SimBillLine &candidate : bill.lines) {
            if (!scId.isEmpty() && candidate.detailId == scId)
                line = &candidate;
        }
        if (!line)
            return refuse(request, QStringLiteral("菜品%1不在账单上").arg(textOf(entry, "no")));
        // The item number, unit code and unit_id sent must all agree with the matched line.
        if (textOf(entry, "no") != line->itemNo || textOf(entry, "unit_code") != line->unitCode
            || textOf(entry, "unit_id") != unitIdOf(*line))
            return refuse(request, QStringLiteral("%1的菜品信息与账单不符").arg(line->itemName));
        if (gift && !line->freeId.isEmpty())
            return refuse(request, QStringLiteral("%1已赠送").arg(line->itemName));
        bool ok = false;
        const double number = textOf(entry, "number").toDouble(&ok);
        // The negated comparison also refuses values that compare false, such as NaN.
        if (!ok || !(number > kEpsilon))
            return refuse(request, QStringLiteral("%1的数量不正确").arg(line->itemName));
        if (!wanted.contains(scId))
            order.append(scId);
        // Entries with the same sc_id add up. For example, two entries of 1 on a line of 1.5 pass
        // the first time and exceed the line at the second, which refuses the whole request.
        wanted[scId] += number;
        if (wanted[scId] > line->quantity + kEpsilon)
            return refuse(request, QStringLiteral("%1的数量超出账单").arg(line->itemName));
        // Only lines not yet given and whose orderMode is not "2" add price times number to the
        // amount.
        if (line->freeId.isEmpty() && line->orderMode != QLatin1String("2"))
            amount += number * line->price.toDouble();
    }
    // An amount equal to the threshold passes. Above it, no code asks for one and a wrong code
    // asks again; both answers carry auth_flg "0".
    if (amount > restaurant.giftReturnAuthAmount + kEpsilon
        && textOf(request.json, "auth_code") != restaurant.giftReturnAuthCode) {
        const QString message = textOf(request.json, "auth_code").isEmpty()
                                    ? (gift ? QStringLiteral("赠菜金额超出权限，请输入授权码")
                                            : QStringLiteral("退菜金额超出权限，请输入授权码"))
                                    : QStringLiteral("授权码错误，请重新输入");
        QJsonObject reply = envelope(request, false, message);
        reply.insert("auth_flg", "0");
        return SimReply::json(reply);
    }

    // Changes are applied in the order each sc_id was first named. Every sc_id passed the checks
    // above, so a matching line is found.
    for (const QString &scId : order) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < bill.lines.size(); ++i) {
            if (bill.lines[i].detailId == scId)
                at = i;
        }
        SimBillLine &line = bill.lines[at];
        const double number = wanted.value(scId);
        // For example, a request for 2 on a line of 2.0000005 counts as whole.
        const bool whole = number >= line.quantity - kEpsilon;
        // A return lowers the quantity and removes the line once nothing is left.
        if (!gift) {
            line.quantity -= number;
            if (whole)
                bill.lines.removeAt(at);
        } else if (whole) {
            line.freeId = QStringLiteral("Z") + line.detailId;
            line.discName = QStringLiteral("赠");
        } else {
            line.quantity -= number;
            SimBillLine given = line;
            given.quantity = number;
            given.detailId = QString::number(++bill.nextDetail);
            given.freeId = QStringLiteral("Z") + given.detailId;
            given.discName = QStringLiteral("赠");
            bill.lines.insert(at + 1, given);
        }
    }
    return SimReply::json(envelope(request, true));
}

} // namespace

SimReply operationZCCX(const SimRequest &request, SimRestaurant &restaurant)
{
    return billReply(request, restaurant, true);
}

SimReply operationTCCX(const SimRequest &request, SimRestaurant &restaurant)
{
    return billReply(request, restaurant, false);
}

SimReply operationZC(const SimRequest &request, SimRestaurant &restaurant)
{
    return changeBill(request, restaurant, true);
}

SimReply operationTC(const SimRequest &request, SimRestaurant &restaurant)
{
    return changeBill(request, restaurant, false);
}

} // namespace possim
