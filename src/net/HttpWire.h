#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// The HTTP/1.1 wire format of the POS client: the request bytes and an
// incremental reply reader. Pure code, no sockets, so both are tested from
// tables of bytes.
namespace httpwire {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Default headers sent after the caller's own, as the tablet has always sent
// them (the content codings listed are the ones the reader can undo).
inline constexpr const char *kAcceptEncoding = "gzip, deflate";
inline constexpr const char *kAcceptLanguage = "en,*";
inline constexpr const char *kUserAgent = "Mozilla/5.0";

// "host" or "host:port" (the port only when it is not 80; an IPv6 address
// in brackets).
QByteArray hostHeader(const QUrl &url);
// The request target: the encoded path (at least "/") and query.
QByteArray requestTarget(const QUrl &url);

// The whole request: request line, Host, the caller's headers in order, then
// Content-Length (for a POST, also when the body is empty), Connection
// (unless the caller set one), the default headers, a blank line and the body.
QByteArray serializeRequest(const QByteArray &method, const QUrl &url, const HeaderList &headers,
                            const QByteArray &body);

// First value of a header, the name compared without case.
QByteArray headerValue(const HeaderList &headers, const QByteArray &name);

// A coded body that inflates to more than this many times its own size is a
// compression bomb, not a reply.
inline constexpr qint64 kMaxInflateRatio = 1000;

// Takes a reply body piece by piece, in order (its content coding undone),
// instead of the reader keeping it; false when a piece cannot be kept,
// which fails the reply.
using BodySink = std::function<bool(const char *data, qint64 size)>;

class Inflater;

// Reads one reply from the bytes of a connection as they arrive.
class ReplyParser
{
public:
    enum class State { Reading, Complete, Failed };

    // maxBodyBytes: a reply body (before and after undoing its content
    // coding) longer than this fails the reply. headRequest: no body follows.
    // A coded body is inflated as it arrives; it fails as soon as it passes
    // maxBodyBytes or kMaxInflateRatio times the coded bytes read so far.
    explicit ReplyParser(qint64 maxBodyBytes, bool headRequest = false);
    ~ReplyParser();
    ReplyParser(ReplyParser &&) noexcept;
    ReplyParser &operator=(ReplyParser &&) noexcept;

    // The body goes to sink as it arrives; body() stays empty.
    void setBodySink(BodySink sink) { m_sink = std::move(sink); }

    // Feeds bytes; returns the state afterwards. Bytes after a complete reply
    // are kept in leftover().
    State feed(const QByteArray &bytes);
    // The peer closed the connection: completes a reply whose body runs to
    // the end of the connection, fails anything else unfinished.
    State finishAtEof();

    State state() const { return m_state; }
    // Nothing of a reply has arrived yet.
    bool nothingReceived() const { return m_received == 0; }

    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    const HeaderList &headers() const { return m_headers; }
    // The body with its content coding (gzip, deflate) undone (empty with a
    // sink).
    const QByteArray &body() const { return m_body; }
    // Why the reply failed, in plain words of the tablet's language.
    QString errorText() const { return m_error; }
    // The connection can carry another request after this reply.
    bool keepAlive() const { return m_keepAlive && m_leftover.isEmpty(); }
    const QByteArray &leftover() const { return m_leftover; }

private:
    enum class Step { StatusLine, Headers, FixedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailers, BodyToEof };

    bool takeLine(QByteArray &line);
    bool parseStatusLine(const QByteArray &line);
    bool parseHeaderLine(const QByteArray &line);
    void headersDone();
    bool startDecoding();
    void complete();
    void fail(const QString &why);
    // Bytes of the body as they come on the wire (coded or not).
    bool appendBody(const char *data, qint64 size);
    // Bytes of the body itself, after the content coding.
    bool keepBody(const char *data, qint64 size);

    qint64 m_maxBody;
    bool m_head;
    State m_state = State::Reading;
    Step m_step = Step::StatusLine;
    QByteArray m_buffer;   // unconsumed bytes
    qsizetype m_pos = 0;   // read position in m_buffer
    qint64 m_received = 0; // bytes fed so far
    qint64 m_headBytes = 0;
    int m_status = 0;
    int m_minor = 1;
    QByteArray m_reason;
    HeaderList m_headers;
    QByteArray m_body;
    qint64 m_bodySize = 0;  // body bytes kept or handed to the sink
    qint64 m_codedSize = 0; // body bytes on the wire
    BodySink m_sink;
    std::unique_ptr<Inflater> m_inflater; // while a coded body arrives
    qint64 m_remaining = 0; // of a fixed body or the current chunk
    bool m_keepAlive = false;
    QByteArray m_leftover;
    QString m_error;
};

// Undoes a gzip (every member) or deflate (zlib or raw, told apart by the
// first two bytes) content coding; nothing when the bytes are broken or cut,
// go on after the end of the coded stream, grow past maxBytes or past
// kMaxInflateRatio times their own size.
std::optional<QByteArray> inflateBody(const QByteArray &coded, const QByteArray &coding, qint64 maxBytes);

} // namespace httpwire
