/*
 * Builds a feedback record as JSON text by hand, one key line at a time, with each value escaped
 * by jsonStringContents. The record is sent as the form field "json" in a POST to the service path
 * on the given host and port. readReply turns the HTTP outcome into a Reply, and resultText turns
 * that into the text shown to the user. Uploader::post creates an Uploader owned by the
 * application object, whose NetConnection carries the request. On the result it schedules its own
 * deletion and calls done.
 */
#include "app/LogUpload.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include "net/HttpWire.h"
#include "net/NetConnection.h"
#include <QStringList>
#include <QUrl>

namespace LogUpload {

namespace {
constexpr int kTimeoutMs = 30000;
const char *const kPath = "/kq5server/dbi/feedback/uploadlogfeedbackjson";

// Gives four spaces, the quoted key, a colon and the escaped quoted value, with a trailing comma
// when comma is set, e.g. key code and value A1 give "code":"A1",.
QString keyLine(const QString &key, const QString &value, bool comma)
{
    return QStringLiteral("    \"") + key + QStringLiteral("\":\"") + jsonStringContents(value)
        + (comma ? QStringLiteral("\",") : QStringLiteral("\""));
}
} // namespace

QString localData(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString workCodes(const QString &text, const QDateTime &now)
{
    // The result is text, a dash, the two-digit year, month and day of now, and the fixed suffix
    // -001.
    return text + QStringLiteral("-") + now.toString(QStringLiteral("yyMMdd")) + QStringLiteral("-001");
}

QString jsonStringContents(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\b': out += QStringLiteral("\\b"); break;
        case '\f': out += QStringLiteral("\\f"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString buildFeedbackText(const Feedback &f)
{
    QStringList lines;
    lines << QStringLiteral("{");
    lines << keyLine(QStringLiteral("code"), f.code, true);
    lines << keyLine(QStringLiteral("version"), f.version, true);
    lines << keyLine(QStringLiteral("title"), f.title, true);
    lines << keyLine(QStringLiteral("subCode"), f.version, true);
    lines << keyLine(QStringLiteral("shopId"), f.shopId, true);
    lines << keyLine(QStringLiteral("shopName"), f.shopName, true);
    lines << keyLine(QStringLiteral("createTime"), f.createTime, true);
    lines << keyLine(QStringLiteral("workCode"), f.workCode, true);
    lines << keyLine(QStringLiteral("content"), QStringLiteral("反馈：") + f.content, true);
    lines << keyLine(QStringLiteral("file"), f.file, true);
    lines << keyLine(QStringLiteral("fileName"), QStringLiteral("logFile.zip"), true);
    lines << keyLine(QStringLiteral("creatorName"), QStringLiteral("Lumidesk - ") + f.version, true);
    lines << keyLine(QStringLiteral("subCode"), QStringLiteral("1"), false);
    lines << QStringLiteral("}");
    // Lines are joined with no separator, so the whole record goes out as one line.
    return lines.join(QString());
}

QByteArray formBody(const QString &feedbackText)
{
    // Percent-encoding keeps characters such as &, = and + inside the JSON from splitting the form
    // field.
    return QByteArrayLiteral("json=") + QUrl::toPercentEncoding(feedbackText);
}

QString uploadAddress(const QString &host, int port)
{
    return QStringLiteral("http://") + host + QLatin1Char(':') + QString::number(port) + QLatin1String(kPath);
}

Reply readReply(int networkError, const QString &errorText, int httpStatus, const QByteArray &contentType,
                const QByteArray &body)
{
    Reply reply;
    if (networkError != 0) {
        reply.error = errorText.isEmpty() ? QStringLiteral("transfer failed") : errorText;
        return reply;
    }
    if (httpStatus < 200 || httpStatus > 299) {
        reply.error = QStringLiteral("HTTP status %1").arg(httpStatus);
        return reply;
    }
    // Only the media type before any parameters is compared, lowercased, so "Application/JSON;
    // charset=utf-8" matches "application/json".
    const QByteArray type = contentType.split(';').value(0).trimmed().toLower();
    static const QList<QByteArray> accepted = {"application/json", "text/html", "text/json", "text/javascript"};
    if (!accepted.contains(type)) {
        reply.error = QStringLiteral("unacceptable content type: ") + QString::fromLatin1(contentType);
        return reply;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    // An empty body parses as a null document and is refused here as well.
    if (parseError.error != QJsonParseError::NoError || doc.isNull()) {
        reply.error = QStringLiteral("reply is not JSON: ") + parseError.errorString();
        return reply;
    }
    // Any valid JSON counts as success, including an array; msg is read only from an object.
    reply.ok = true;
    if (doc.isObject()) {
        const QJsonValue msg = doc.object().value(QStringLiteral("msg"));
        if (msg.isString()) {
            reply.hasMsg = true;
            reply.msg = msg.toString();
        }
    }
    return reply;
}

QString resultText(const Reply &reply, bool archiveMade)
{
    // A failed reply shows only the failure text; the archive state is added only to a success.
    if (!reply.ok)
        return QStringLiteral("上传失败");
    // A JSON reply without a text "msg" still means the service took the upload.
    QString text = reply.hasMsg ? QStringLiteral("上传") + reply.msg : QStringLiteral("上传完成");
    if (!archiveMade)
        text += QStringLiteral("（日志打包失败，未附带日志）");
    return text;
}

Uploader::Uploader(QObject *parent)
    : QObject(parent)
    , m_connection(new NetConnection(0, kTimeoutMs, this))
{
}

void Uploader::post(const QString &address, const QString &feedbackText, Done done)
{
    // The Uploader outlives the caller's scope because the application object owns it until the
    // callback deletes it.
    auto *uploader = new Uploader(QCoreApplication::instance());
    // The reply is a short JSON text; sending the zipped logs may take a while.
    const NetLimits limits{1024 * 1024, 5 * 60 * 1000};
    uploader->m_connection->post(
        QUrl(address), formBody(feedbackText), QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"),
        [uploader, done = std::move(done)](const NetTransferResult &result) {
            const QByteArray type = httpwire::headerValue(result.headers, "Content-Type");
            // The reader tells a failed transfer from a refused status.
            const int error = result.status == 0 ? 1 : 0;
            // The body is parsed only when the transfer succeeded; otherwise an empty body is
            // passed.
            const Reply reply = readReply(error, result.errorText, result.status, type, result.ok ? result.body : QByteArray());
            // deleteLater defers the deletion, so the connection is not destroyed while its own
            // callback is running.
            uploader->deleteLater();
            if (done)
                done(reply);
        },
        limits);
}

} // namespace LogUpload
