/*
 * Answers the start and settings screen requests from fixed sample data. Login checks the code and
 * password against sampleWaiters. Both store queries return the shop constants, and the sold-out
 * refresh copies the restaurant's selloutList. These replies start from envelope and are wrapped
 * by SimReply::json. The feedback upload is recognised by isFeedbackUpload and answered by
 * answerFeedbackUpload with its own body instead of the envelope.
 */
#include "AppOperations.h"

#include "PosSimServer.h"
#include "SimOperations.h"
#include "SimRestaurant.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace possim {

const QList<SimWaiter> &sampleWaiters()
{
    // The function-local static is built once, on first use, and the same list is returned on
    // every call.
    static const QList<SimWaiter> waiters{
        {QStringLiteral("W01"), QStringLiteral("1234"), QStringLiteral("张三"), QStringLiteral("1"),
         QStringLiteral("true")},
        {QStringLiteral("W02"), QStringLiteral("5678"), QStringLiteral("李四"), QStringLiteral("0"),
         QStringLiteral("false")},
    };
    return waiters;
}

SimReply operationDL(const SimRequest &request, SimRestaurant &)
{
    const QString code = request.json.value("user_no").toString();
    const QString password = request.json.value("user_password").toString();
    // Matching goes by code first. A known code with a wrong password gets "密码错误"; only a code
    // that matches no waiter gets "服务员不存在". For example, W01 with password 5678 is told the
    // password is wrong.
    for (const SimWaiter &waiter : sampleWaiters()) {
        if (waiter.code != code)
            continue;
        if (waiter.password != password)
            return SimReply::json(envelope(request, false, QStringLiteral("密码错误")));
        QJsonObject reply = envelope(request, true);
        reply.insert("user_name", waiter.name);
        reply.insert("waiter_mode", waiter.waiter_mode);
        reply.insert("is_open_self", waiter.is_open_self);
        return SimReply::json(reply);
    }
    return SimReply::json(envelope(request, false, QStringLiteral("服务员不存在")));
}

SimReply operationPXZT(const SimRequest &request, SimRestaurant &restaurant)
{
    QJsonObject reply = envelope(request, true);
    reply.insert("arch_version", kSampleArchVersion);
    // The client's timestamp is echoed back unchanged, and the whole sold-out list is sent
    // whatever its value.
    reply.insert("last_sellout_limit_time", request.json.value("last_sellout_limit_time").toString());
    QJsonArray list;
    for (const SimSellout &entry : restaurant.selloutList)
        list.append(QJsonObject{{"no", entry.no}, {"state", entry.state}, {"limit_number", entry.limit_number}});
    reply.insert("item_sellout_limit_list", list);
    return SimReply::json(reply);
}

namespace {
SimReply storeReply(const SimRequest &request)
{
    QJsonObject reply = envelope(request, true);
    reply.insert("shop_code", kSampleShopCode);
    reply.insert("shop_id", kSampleShopId);
    reply.insert("shop_name", kSampleShopName);
    return SimReply::json(reply);
}
} // namespace

// Both store queries share storeReply, so they answer identically.
SimReply operationHQMD(const SimRequest &request, SimRestaurant &) { return storeReply(request); }
SimReply operationHQMDN(const SimRequest &request, SimRestaurant &) { return storeReply(request); }

bool isFeedbackUpload(const SimRequest &request)
{
    return request.method == "POST" && request.path == kFeedbackPath;
}

SimReply answerFeedbackUpload(const SimRequest &request)
{
    // The field is percent-decoded byte for byte (the sender encodes every
    // '+' of its Base64 text).
    QByteArray encoded;
    // If the form repeats "json=", the last one wins. A body without that field leaves encoded
    // empty, which fails to parse and gets status 400.
    for (const QByteArray &field : request.body.split('&')) {
        if (field.startsWith("json="))
            encoded = field.mid(5);
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromPercentEncoding(encoded));
    SimReply reply;
    reply.contentType = "application/json;charset=UTF-8";
    // Only the presence of a "content" member is checked; its value is not inspected.
    if (!document.isObject() || !document.object().contains(QLatin1String("content"))) {
        reply.status = 400;
        reply.text = QStringLiteral(R"({"msg":"数据格式错误"})");
        return reply;
    }
    reply.text = QStringLiteral(R"({"msg":"成功"})");
    return reply;
}


} // namespace possim
