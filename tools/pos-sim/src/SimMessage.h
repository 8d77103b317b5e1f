#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace possim {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as it arrived, kept for tests to assert.
struct SimRequest
{
    // What the body is: empty (a data-file or picture fetch), a request text
    // (GB 18030 JSON text) or a JSON dictionary (UTF-8, "application/json").
    enum class Kind { FileFetch, RequestText, JsonDictionary };

    QByteArray method;
    QByteArray target;  // the request target exactly as sent, e.g. "/DC_..._001.TXT"
    QByteArray version; // "HTTP/1.1"
    HeaderList headers; // in arrival order, names as sent
    QByteArray body;    // raw bytes, exactly Content-Length of them

    Kind kind = Kind::FileFetch;
    QString path;       // target without the leading "/", percent-decoded (UTF-8)
    bool textValid = false; // body decoded in its encoding
    QString text;       // the decoded body
    QJsonObject json;   // the body parsed as a JSON object (empty when it is none)
    int connectionId = 0; // which TCP connection carried it (1, 2, ... per server)

    // Header lookup ignores the case of the name; the first occurrence wins.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    int headerCount(const QByteArray &name) const;

    // The "operation" of a request text or JSON dictionary, "" otherwise.
    QString operation() const;
    // Declared Content-Length, -1 when absent.
    qint64 contentLength() const;
};

enum class ReplyEncoding {
    Utf8,
    Gb18030,
    Invalid // bytes that are neither valid UTF-8 nor valid GB 18030
};

// What the simulator answers, with the knobs that tests turn.
struct SimReply
{
    int status = 200;
    QString text;                        // the reply text, encoded as `encoding` says
    ReplyEncoding encoding = ReplyEncoding::Utf8;
    std::optional<QByteArray> rawBody;   // sent unchanged instead of `text` when set
    bool emptyBody = false;              // send no body at all
    int delayMs = 0;                     // wait this long before answering
    bool dropConnection = false;         // reset the connection without answering
    bool closeWithoutAnswer = false;     // close the connection in order (FIN) without answering
    bool neverAnswer = false;            // keep the connection open and never answer
    std::optional<QByteArray> rawResponse; // these bytes instead of an HTTP reply, then close
    bool resetAfterResponse = false;     // with rawResponse: reset the connection (RST) instead of closing it in order
    int trickleMs = 0;                   // send the reply one byte at a time, this far apart, then close
    bool chunked = false;                // send the body in chunks instead of with a Content-Length
    HeaderList headers;                  // extra reply headers (e.g. Location)
    QByteArray contentType = "text/plain; charset=UTF-8";

    static SimReply json(const QJsonObject &object, ReplyEncoding encoding = ReplyEncoding::Utf8);
    static SimReply plain(const QString &text, ReplyEncoding encoding = ReplyEncoding::Utf8);
    static SimReply bytes(const QByteArray &body, const QByteArray &contentType = "application/octet-stream");
    static SimReply withStatus(int status, const QString &text = QString());
    static SimReply redirect(const QByteArray &location, int status = 302);
    static SimReply dropped();
    static SimReply closedWithoutAnswer();
    static SimReply silent();
    static SimReply garbage(const QByteArray &bytes);
    // These bytes (say, a reply whose body runs to the end of the
    // connection, cut short), then a reset instead of an orderly close.
    static SimReply cutByReset(const QByteArray &bytes);
    static SimReply delayed(int delayMs, SimReply reply);

    // The body bytes as they go on the wire.
    QByteArray encodedBody() const;
};

// A handler answers one request. Tests set handlers per operation.
using Handler = std::function<SimReply(const SimRequest &)>;
// Sees every request first; answering nothing lets normal routing go on.
using Intercept = std::function<std::optional<SimReply>(const SimRequest &)>;

// Bytes that are valid in neither UTF-8 nor GB 18030.
QByteArray invalidTextBytes();

// The reason phrase of a status code ("OK", "Found", ...).
QByteArray reasonPhrase(int status);

} // namespace possim
