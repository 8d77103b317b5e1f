/*
 * Implements SimRequest's header lookups and SimReply's factories and body encoding. Each factory
 * sets only the fields it names on a default SimReply, and the server's connection reads those
 * fields to decide how the reply is sent.
 */
#include "SimMessage.h"

#include "platform/TextCodec.h"

#include <QJsonDocument>

namespace possim {

// Names are compared ignoring case and the first match wins; a missing header gives an empty
// array, indistinguishable from an empty value without hasHeader.
QByteArray SimRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool SimRequest::hasHeader(const QByteArray &name) const
{
    return headerCount(name) > 0;
}

int SimRequest::headerCount(const QByteArray &name) const
{
    int n = 0;
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            ++n;
    }
    return n;
}

QString SimRequest::operation() const
{
    return json.value(QStringLiteral("operation")).toString();
}

qint64 SimRequest::contentLength() const
{
    // Gives -1 when the header is absent or is not a number. A negative value such as "-3" parses
    // as -3, and with duplicate headers the first one is used.
    if (!hasHeader("Content-Length"))
        return -1;
    bool ok = false;
    const qint64 n = header("Content-Length").trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

SimReply SimReply::json(const QJsonObject &object, ReplyEncoding encoding)
{
    SimReply r;
    // The JSON is compact, and the status stays at its default.
    r.text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    r.encoding = encoding;
    r.contentType = "application/json";
    return r;
}

SimReply SimReply::plain(const QString &text, ReplyEncoding encoding)
{
    SimReply r;
    r.text = text;
    r.encoding = encoding;
    return r;
}

SimReply SimReply::bytes(const QByteArray &body, const QByteArray &contentType)
{
    SimReply r;
    r.rawBody = body;
    r.contentType = contentType;
    return r;
}

SimReply SimReply::withStatus(int status, const QString &text)
{
    SimReply r;
    r.status = status;
    r.text = text;
    return r;
}

SimReply SimReply::redirect(const QByteArray &location, int status)
{
    SimReply r;
    r.status = status;
    // Carries only the Location header, with no body text.
    r.headers.append({QByteArray("Location"), location});
    return r;
}

SimReply SimReply::dropped()
{
    SimReply r;
    r.dropConnection = true;
    return r;
}

SimReply SimReply::closedWithoutAnswer()
{
    SimReply r;
    r.closeWithoutAnswer = true;
    return r;
}

SimReply SimReply::silent()
{
    SimReply r;
    r.neverAnswer = true;
    return r;
}

SimReply SimReply::garbage(const QByteArray &bytes)
{
    SimReply r;
    r.rawResponse = bytes;
    return r;
}

SimReply SimReply::cutByReset(const QByteArray &bytes)
{
    SimReply r;
    r.rawResponse = bytes;
    r.resetAfterResponse = true;
    return r;
}

SimReply SimReply::delayed(int delayMs, SimReply reply)
{
    // Works on a copy of reply and changes only its delay.
    reply.delayMs = delayMs;
    return reply;
}

QByteArray SimReply::encodedBody() const
{
    // Precedence: emptyBody first, then rawBody, then text in the chosen encoding. Invalid appends
    // bytes that neither decoder accepts.
    if (emptyBody)
        return {};
    if (rawBody)
        return *rawBody;
    switch (encoding) {
    case ReplyEncoding::Utf8:
        return text.toUtf8();
    case ReplyEncoding::Gb18030:
        return platform::encodeGb18030(text);
    case ReplyEncoding::Invalid:
        return text.toUtf8() + invalidTextBytes();
    }
    return {};
}

QByteArray invalidTextBytes()
{
    // 0xFF never starts a character in either encoding.
    return QByteArray("\xff\xfe\xff", 3);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Codes not listed, such as the 431 sent for an overlong head, get this generic word in the
    // status line.
    default: return "Status";
    }
}

} // namespace possim
