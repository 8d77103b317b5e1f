/*
 * Maps op-codes to the default operations and answers the member and table-service requests. Each
 * operation reads fields from the request's parsed JSON, looks up or changes the SimRestaurant it
 * is handed, and wraps its answer in envelope() so that operation, code and machine_no echo the
 * request. A refusal is still a JSON reply with success_flag "0". answerUnknownOperation is the
 * one place here that answers with a bare HTTP status instead.
 */
#include "SimOperations.h"

#include "AppOperations.h"
#include "BillOperations.h"
#include "GiftReturnOperations.h"
#include "SimRestaurant.h"
#include "TableOperations.h"
#include "WaiterOperations.h"

#include <QJsonArray>

namespace possim {

const QHash<QString, Operation> &defaultOperations()
{
    // Built once, on the first call. KT and YDKT share operationKT, which tells the two apart by
    // the request's operation.
    static const QHash<QString, Operation> table{
        {QStringLiteral("HYCX"), &operationHYCX},
        {QStringLiteral("LSXF"), &operationLSXF},
        {QStringLiteral("DYDC"), &operationDYDC},
        {QStringLiteral("IOSBSQC"), &operationIOSBSQC},
        {QStringLiteral("DL"), &operationDL},
        {QStringLiteral("PXZT"), &operationPXZT},
        {QStringLiteral("HQMD"), &operationHQMD},
        {QStringLiteral("HQMDN"), &operationHQMDN},
        {QStringLiteral("BFZT"), &operationBFZT},
        {QStringLiteral("KT"), &operationKT},
        {QStringLiteral("YDKT"), &operationKT},
        {QStringLiteral("HT"), &operationHT},
        {QStringLiteral("DC"), &operationDC},
        {QStringLiteral("ZDCX"), &operationZDCX},
        {QStringLiteral("QXJY"), &operationQXJY},
        {QStringLiteral("ZCCX"), &operationZCCX},
        {QStringLiteral("TCCX"), &operationTCCX},
        {QStringLiteral("ZC"), &operationZC},
        {QStringLiteral("TC"), &operationTC},
    };
    return table;
}

QJsonObject envelope(const SimRequest &request, bool ok, const QString &message)
{
    // A key missing from the request becomes "" here, so the envelope always carries all five
    // keys. success_flag is the text "1" or "0", not a JSON boolean.
    return QJsonObject{
        {"operation", request.json.value("operation").toString()},
        {"code", request.json.value("code").toString()},
        {"machine_no", request.json.value("machine_no").toString()},
        {"success_flag", ok ? "1" : "0"},
        {"message", message},
    };
}

SimReply answerUnknownOperation(const SimRequest &request, SimRestaurant &)
{
    // json is empty both when the body was no JSON object and when it was {}. Either case gets a
    // plain 400 instead of an envelope.
    if (request.json.isEmpty())
        return SimReply::withStatus(400, QStringLiteral("not a JSON object"));
    return SimReply::json(envelope(request, false, QStringLiteral("暂不支持此操作")));
}

SimReply operationHYCX(const SimRequest &request, SimRestaurant &restaurant)
{
    // Matches either the member's login number or its card_no. An empty number matches nobody.
    const auto member = restaurant.findMemberByNumber(request.json.value("number").toString());
    if (!member)
        return SimReply::json(envelope(request, false, QStringLiteral("会员不存在")));
    QJsonObject reply = envelope(request, true);
    // Every info field is laid over the envelope, and insert replaces existing keys. An info key
    // that shares a name with an envelope key therefore wins.
    for (auto it = member->info.begin(); it != member->info.end(); ++it)
        reply.insert(it.key(), it.value());
    return SimReply::json(reply);
}

SimReply operationLSXF(const SimRequest &request, SimRestaurant &restaurant)
{
    // Looks the member up by card_no only, unlike HYCX, which also accepts the login number.
    const auto member = restaurant.findMemberByCard(request.json.value("card_no").toString());
    if (!member)
        return SimReply::json(envelope(request, false, QStringLiteral("请先登录会员")));
    QJsonObject reply = envelope(request, true);
    reply.insert("consume_list", member->consume_list);
    return SimReply::json(reply);
}

SimReply operationDYDC(const SimRequest &request, SimRestaurant &restaurant)
{
    const QString deskId = request.json.value("desk_id").toString();
    if (deskId.isEmpty())
        return SimReply::json(envelope(request, false, QStringLiteral("请先选择桌台")));
    // The id is recorded on every call, duplicates included, and is not checked against the
    // tables. This lets tests count prints per desk.
    restaurant.printedDesks.append(deskId);
    return SimReply::json(envelope(request, true));
}

SimReply operationIOSBSQC(const SimRequest &request, SimRestaurant &restaurant)
{
    const QString deskId = request.json.value("desk_id").toString();
    if (deskId.isEmpty())
        return SimReply::json(envelope(request, false, QStringLiteral("请先选择桌台")));
    // Kept the same way as printedDesks: appended on every call, unchecked, so repeats stay
    // countable.
    restaurant.calledUpDesks.append(deskId);
    return SimReply::json(envelope(request, true));
}

} // namespace possim
