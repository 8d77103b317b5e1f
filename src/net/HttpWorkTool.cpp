/*
 * Builds and sends member and table-service requests over the tool's own NetConnection and judges
 * each JSON reply. Both request and requestWithURL go through send. send logs the target and the
 * parameters, then issues a GET with the params as query items or a POST with them as a compact
 * JSON body. Its completion either fails with the transfer's error text or hands the body to
 * handleReply, which calls exactly one of the two callbacks. The timeout is kept both in
 * g_timeoutMs and on the shared instance's connection, and setTimeout updates both. The operation
 * wrappers build their body from identityParams plus their own keys and post it to a request-file
 * name that is fixed on first use.
 */
#include "net/HttpWorkTool.h"

#include "cart/ShopCartOper.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/ConsumeHistoryModel.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/NetUtil.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// The failure text used when a reply that is not a success carries no text message.
const QString kNotOpen = QStringLiteral("暂未开通此功能");
// Left open by the protocol: a reply that is no JSON object.
const QString kBadReply = QStringLiteral("服务器返回数据格式错误");

// Keys of the member requests whose values the day log must not hold.
const QStringList kMemberKeys{QStringLiteral("number"), QStringLiteral("card_no")};

// Writes unmasked into the folder log; send passes only the path or URL here, never the
// parameters.
void dayLog(const QString &text)
{
    LogFile::writeLog(LogFile::folderPath(), text);
}

// Parameters and replies go to the log with their secrets masked.
void logMasked(const QString &text)
{
    LogFile::writeRequestLog(text);
}

// Each value goes in as a JSON string; the QMap keeps the keys sorted, so the body's key order is
// alphabetical.
QJsonObject toJson(const HttpWorkTool::Params &params)
{
    QJsonObject object;
    for (auto it = params.begin(); it != params.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Only number and card_no are masked, only under MemberData and only when present; every other key
// is logged as sent.
QString loggedParams(const HttpWorkTool::Params &params, HttpWorkTool::LogPolicy policy)
{
    QJsonObject object = toJson(params);
    if (policy == HttpWorkTool::LogPolicy::MemberData) {
        for (const QString &key : kMemberKeys) {
            if (object.contains(key))
                object.insert(key, LogFile::maskSecret(object.value(key).toString()));
        }
    }
    return compact(object);
}

// Copies just the envelope keys that the reply holds, so member fields in a MemberData reply never
// reach the log.
QJsonObject envelopeOnly(const QJsonObject &reply)
{
    QJsonObject out;
    for (const char *key : {"operation", "code", "machine_no", "success_flag", "message"}) {
        const QString k = QString::fromLatin1(key);
        if (reply.contains(k))
            out.insert(k, reply.value(k));
    }
    return out;
}

// Read by the constructor, so a setTimeout made before the first shareInstance also sets the
// starting value of the connection.
int g_timeoutMs = HttpWorkTool::kTimeoutMs;

} // namespace

QString rawValue(RequestType type)
{
    return type == RequestType::GET ? QStringLiteral("GET") : QStringLiteral("POST");
}

std::optional<RequestType> requestTypeFromRaw(const QString &raw)
{
    if (raw == QLatin1String("GET"))
        return RequestType::GET;
    if (raw == QLatin1String("POST"))
        return RequestType::POST;
    return std::nullopt;
}

// The connection is a child of this object and gets the reply size and total time limits straight
// away.
HttpWorkTool::HttpWorkTool() : m_connection(new NetConnection(0, g_timeoutMs, this))
{
    m_connection->setLimits(limits());
}

NetLimits HttpWorkTool::limits()
{
    // 8 MiB of reply at most, and 120000 ms for the whole request.
    return NetLimits{8 * 1024 * 1024, 120 * 1000};
}

void HttpWorkTool::restoreDefaults()
{
    setTimeout(kTimeoutMs);
    // Puts the shared connection back to the 60000 ms silence time-out and the limits above.
    shareInstance().m_connection->setLimits(limits());
}

HttpWorkTool &HttpWorkTool::shareInstance()
{
    // Made once and kept for the process.
    static HttpWorkTool *tool = new HttpWorkTool;
    // Never deleted, so the connection it parents lives until the process ends.
    return *tool;
}

void HttpWorkTool::setTimeout(int ms)
{
    g_timeoutMs = ms;
    shareInstance().m_connection->setTimeout(ms);
}

QString HttpWorkTool::requestFileHYCX()
{
    // Made by MenuTools::makeFileName on the first call only; every later call returns the same
    // name.
    static const QString name = MenuTools::makeFileName(QStringLiteral("HYCX"));
    return name;
}

QString HttpWorkTool::requestFileLSXF()
{
    static const QString name = MenuTools::makeFileName(QStringLiteral("LSXF"));
    return name;
}

QString HttpWorkTool::requestFileDYDC()
{
    static const QString name = MenuTools::makeFileName(QStringLiteral("DYDC"));
    return name;
}

QString HttpWorkTool::requestFileIOSBSQC()
{
    static const QString name = MenuTools::makeFileName(QStringLiteral("IOSBSQC"));
    return name;
}

void HttpWorkTool::request(RequestType method, const QString &path, const Params &params, DictionaryCallback success,
                           TextCallback failure, LogPolicy policy)
{
    // The path is appended after a single '/' to the server address that MenuTools reports.
    const QUrl url(QStringLiteral("http://") + MenuTools::getTotalIP() + QLatin1Char('/') + path);
    send(method, url, path, params, std::move(success), std::move(failure), policy);
}

void HttpWorkTool::requestWithURL(RequestType method, const QString &url, const Params &params,
                                  DictionaryCallback success, TextCallback failure, LogPolicy policy)
{
    // The whole URL text also serves as the day-log entry.
    send(method, QUrl(url), url, params, std::move(success), std::move(failure), policy);
}

void HttpWorkTool::send(RequestType method, const QUrl &url, const QString &logged, const Params &params,
                        DictionaryCallback success, TextCallback failure, LogPolicy policy)
{
    dayLog(logged);
    logMasked(loggedParams(params, policy));
    // A transfer that failed goes straight to failure with the connection's error text and is
    // never parsed or logged as a reply.
    auto done = [this, success, failure, policy](const NetTransferResult &result) {
        if (!result.ok) {
            failure(result.errorText);
            return;
        }
        handleReply(result.body, success, failure, policy);
    };
    // The params become the query and replace any query already in the URL.
    if (method == RequestType::GET) {
        QUrl withQuery = url;
        QUrlQuery query;
        for (auto it = params.begin(); it != params.end(); ++it)
            query.addQueryItem(it.key(), it.value());
        withQuery.setQuery(query);
        m_connection->get(withQuery, std::move(done));
        return;
    }
    // Any other method is sent as a POST with a compact JSON body of string values, typed
    // application/json.
    m_connection->post(url, QJsonDocument(toJson(params)).toJson(QJsonDocument::Compact), "application/json",
                       std::move(done));
}

void HttpWorkTool::handleReply(const QByteArray &body, DictionaryCallback success, TextCallback failure,
                               LogPolicy policy)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A parse error, an array or a bare value all count as a bad reply.
    const bool isObject = error.error == QJsonParseError::NoError && doc.isObject();
    const QJsonObject reply = doc.object();

    // Under MemberData only the envelope is logged, or an empty text when the body is no object,
    // so the raw body is never logged; under Full the logged head of the raw body is written.
    if (policy == LogPolicy::MemberData)
        logMasked(isObject ? NetUtil::loggedHead(compact(envelopeOnly(reply))) : QString());
    else
        logMasked(NetUtil::loggedHead(QString::fromUtf8(body)));

    if (!isObject) {
        failure(kBadReply);
        return;
    }
    const QJsonValue flag = reply.value(QStringLiteral("success_flag"));
    // Only the JSON string "1" succeeds: {"success_flag":1} or "true" goes to failure.
    if (flag.isString() && flag.toString() == QLatin1String("1")) {
        success(reply);
        return;
    }
    const QJsonValue message = reply.value(QStringLiteral("message"));
    // A message that is missing or not a string falls back to kNotOpen.
    failure(message.isString() ? message.toString() : kNotOpen);
}

void HttpWorkTool::uploadTextZip(const QString &url, const Params &parama, DictionaryCallback successBlock,
                                 TextCallback failerBlock)
{
    // A plain POST, logged under the Full policy.
    requestWithURL(RequestType::POST, url, parama, std::move(successBlock), std::move(failerBlock));
}

// ---- member and table-service requests -------------------------------------

HttpWorkTool::Params HttpWorkTool::identityParams(const QString &operation)
{
    // Every operation body starts with these three keys; callers insert their own keys afterwards.
    Params params;
    params.insert(QStringLiteral("operation"), operation);
    params.insert(QStringLiteral("code"), VornsKeyChainHelper::requestCode());
    params.insert(QStringLiteral("machine_no"), VornsKeyChainHelper::requestMachineNo());
    return params;
}

void HttpWorkTool::loginWithNumber(const QString &number,
                                   std::function<void(const std::shared_ptr<UserInfoModel> &)> successBlock,
                                   TextCallback failerBlock)
{
    Params params = identityParams(QStringLiteral("HYCX"));
    params.insert(QStringLiteral("number"), number);
    request(
        RequestType::POST, requestFileHYCX(), params,
        [successBlock](const QJsonObject &reply) {
            // The member is stored as the shared instance before successBlock runs, so the
            // callback and later requests see the new record.
            const auto member = UserInfoModel::fromJson(reply);
            UserInfoModel::setShareInstance(member);
            successBlock(member);
        },
        failerBlock, LogPolicy::MemberData);
}

void HttpWorkTool::getConsumeHistoryList(std::function<void(const std::shared_ptr<ConsumeHistoryModel> &)> successBlock,
                                         TextCallback failerBlock)
{
    Params params = identityParams(QStringLiteral("LSXF"));
    // Takes card_no from the member record that loginWithNumber stores.
    params.insert(QStringLiteral("card_no"), UserInfoModel::shareInstance()->card_no);
    request(
        RequestType::POST, requestFileLSXF(), params,
        [successBlock](const QJsonObject &reply) { successBlock(ConsumeHistoryModel::fromJson(reply)); }, failerBlock,
        LogPolicy::MemberData);
}

void HttpWorkTool::printDeskContent(TextCallback successBlock, TextCallback failerBlock)
{
    // With no chosen table, desk_id and desk_no are sent as empty texts.
    const SeatInfoPtr seat = MenuData::sharedInstance().shopCartOper->seatInfoSelected;
    Params params = identityParams(QStringLiteral("DYDC"));
    params.insert(QStringLiteral("desk_id"), seat ? seat->id : QString());
    params.insert(QStringLiteral("desk_no"), seat ? seat->code : QString());
    request(
        RequestType::POST, requestFileDYDC(), params,
        [successBlock](const QJsonObject &) { successBlock(QStringLiteral("打印客用单成功")); }, failerBlock);
}

void HttpWorkTool::qicaiDeskOperation(TextCallback successBlock, TextCallback failerBlock)
{
    const SeatInfoPtr seat = MenuData::sharedInstance().shopCartOper->seatInfoSelected;
    Params params = identityParams(QStringLiteral("IOSBSQC"));
    params.insert(QStringLiteral("desk_id"), seat ? seat->id : QString());
    // Only desk_id is sent, and the request is logged in full.
    request(
        RequestType::POST, requestFileIOSBSQC(), params,
        [successBlock](const QJsonObject &) { successBlock(QStringLiteral("起菜成功")); }, failerBlock);
}
