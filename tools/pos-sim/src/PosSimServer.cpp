/*
 * Runs the POS simulator's local HTTP/1.1 server. PosSimServer accepts sockets and wraps each one
 * in a SimConnection. The connection buffers incoming bytes, splits off one request by its head
 * and Content-Length, classifies the body, and then has the server record and answer it. Answering
 * tries, in order: the intercept, the method check, a feedback upload, a file fetch, a registered
 * handler, a default operation, and finally the unknown-operation reply. The reply's flags decide
 * how it goes out (delayed, never, dropped, reset, raw, chunked or trickled). record() raises
 * m_inFlight under m_mutex and send() or finish() lowers it, so the concurrency peak counts
 * requests still awaiting their answer.
 */
#include "PosSimServer.h"

#include "AppOperations.h"

#include "SimOperations.h"
#include "platform/AppFolders.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include <sys/socket.h>

namespace possim {

namespace {
// A buffer longer than this that still lacks the blank line ending the head is refused with 431.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// A declared Content-Length above this (64 MiB) is refused with 413 before any of the body is
// read.
constexpr qint64 kMaxBodyBytes = 64 * 1024 * 1024;

// Gives an empty object both for invalid JSON and for valid JSON whose top level is an array or a
// scalar, so callers cannot tell those apart from "{}".
QJsonObject parseObject(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    return doc.object();
}

// The suffix test ignores case, so "A.JPG" gives image/jpeg; every other name, including one with
// no suffix, is sent as text/plain.
QByteArray contentTypeFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("png"))
        return "image/png";
    return "text/plain";
}
} // namespace

// One TCP connection: reads requests one after another (keep-alive) and
// answers each before it reads the next.
class SimConnection : public QObject
{
public:
    SimConnection(PosSimServer *server, QTcpSocket *socket, int id)
        : QObject(server), m_server(server), m_socket(socket), m_id(id)
    {
        // Making the socket a child means it is deleted together with the connection, while the
        // server stays the connection's parent.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { process(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { finish(); });
        // An error finishes the connection only once the socket is already unconnected; any other
        // error waits for the disconnected signal.
        connect(socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket->state() == QAbstractSocket::UnconnectedState)
                finish();
        });
    }

    void close()
    {
        // abort discards unsent data; finish then schedules deletion. Both dropConnection replies
        // and PosSimServer::stop end connections this way.
        m_socket->abort();
        finish();
    }

    // Ends the connection with a reset (RST) rather than an orderly close:
    // a close that lingers for no time throws away what is unsent and
    // tells the peer so.
    void reset()
    {
        // Linger on with a time of 0 makes the close inside close() send RST. The step is skipped
        // when the socket has no descriptor (-1).
        const qintptr fd = m_socket->socketDescriptor();
        if (fd >= 0) {
            const linger now{1, 0};
            ::setsockopt(int(fd), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        close();
    }

private:
    void process()
    {
        // Loops so that pipelined requests already in the buffer are all handled in one call. It
        // stops while a reply is pending (m_busy) or the connection is closing; send() restarts it
        // later through a zero timer.
        while (!m_busy && !m_closing) {
            m_buffer += m_socket->readAll();
            // Empty lines before a request line are ignored, as HTTP/1.1 asks
            // of a server (some clients send a CR LF after a POST body).
            qsizetype blank = 0;
            while (blank < m_buffer.size() && (m_buffer[blank] == '\r' || m_buffer[blank] == '\n'))
                ++blank;
            m_buffer.remove(0, blank);
            // Nothing is parsed until the CR LF CR LF ending the head arrives; until then the
            // buffer keeps growing across readyRead calls.
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                if (m_buffer.size() > kMaxHeadBytes)
                    fail(431);
                return;
            }
            SimRequest request;
            request.connectionId = m_id;
            if (!parseHead(m_buffer.left(headEnd), request)) {
                fail(400);
                return;
            }
            // Refused even when a Content-Length is also present.
            if (request.hasHeader("Transfer-Encoding")) {
                fail(411); // the POS peers always send a Content-Length
                return;
            }
            // Without a Content-Length the body is empty, and classify then treats the request as
            // a file fetch.
            qint64 length = 0;
            if (request.hasHeader("Content-Length")) {
                // contentLength gives -1 for a value that is not a number, so "abc" ends in 400
                // just like "-5".
                length = request.contentLength();
                if (length < 0) {
                    fail(400);
                    return;
                }
                if (length > kMaxBodyBytes) {
                    fail(413);
                    return;
                }
            }
            const qsizetype bodyStart = headEnd + 4;
            // For example, with headEnd 100 the body starts at 104; a length of 20 needs a buffer
            // of at least 124 bytes.
            if (m_buffer.size() - bodyStart < length)
                return; // wait for the rest of the body
            request.body = m_buffer.mid(bodyStart, length);
            // Removing only this request's head and body leaves any bytes that follow in the
            // buffer for the next pass of the loop.
            m_buffer.remove(0, bodyStart + length);
            classify(request);

            // Keep-alive is decided before answering; a trickled reply or a fail() later forces
            // the connection to close.
            m_keepAlive = wantsKeepAlive(request);
            m_busy = true;
            m_server->record(request);
            const SimReply reply = m_server->answer(request);
            if (reply.delayMs > 0) {
                // The timer uses this connection as its context, so it never fires after deletion;
                // if the connection has only finished, send() returns at once. m_busy stays true
                // meanwhile, so no further request is parsed.
                QTimer::singleShot(reply.delayMs, this, [this, reply] { send(reply); });
                return;
            }
            send(reply);
        }
    }

    static bool parseHead(const QByteArray &head, SimRequest &request)
    {
        // The head excludes its final CR LF CR LF, and lines are split on LF alone, so each line
        // may still end in CR.
        const QList<QByteArray> lines = head.split('\n');
        if (lines.isEmpty())
            return false;
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        // Needs exactly three single-space-separated parts, with a target that begins with '/'.
        // "GET  /x HTTP/1.1" with two spaces splits into four parts and is rejected.
        if (first.size() != 3 || first[0].isEmpty() || !first[1].startsWith('/'))
            return false;
        request.method = first[0];
        request.target = first[1];
        request.version = first[2];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (line.endsWith('\r'))
                line.chop(1);
            const qsizetype colon = line.indexOf(':');
            // Every header line needs a colon after at least one character; a repeated header is
            // kept as a separate entry, in order.
            if (colon <= 0)
                return false;
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        return true;
    }

    static void classify(SimRequest &request)
    {
        // The target loses its leading '/' and is percent-decoded, so "/a%20b.txt" becomes "a
        // b.txt"; any query string stays part of the path.
        request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(request.target.mid(1)));
        // An empty body means a file fetch whatever the method is.
        if (request.body.isEmpty()) {
            request.kind = SimRequest::Kind::FileFetch;
            request.textValid = true;
            return;
        }
        std::optional<QString> text;
        // The prefix test also accepts "application/json; charset=utf-8"; every other body is
        // decoded as GB 18030.
        if (request.header("Content-Type").toLower().startsWith("application/json")) {
            request.kind = SimRequest::Kind::JsonDictionary;
            text = platform::decodeUtf8(request.body);
        } else {
            request.kind = SimRequest::Kind::RequestText;
            text = platform::decodeGb18030(request.body);
        }
        // When decoding fails, text and json stay empty and answer() replies 400. Both body kinds
        // are parsed as JSON so that operation() can read them.
        request.textValid = text.has_value();
        if (text) {
            request.text = *text;
            request.json = parseObject(*text);
        }
    }

    static bool wantsKeepAlive(const SimRequest &request)
    {
        // Any "close" in the header wins. HTTP/1.0 keeps the connection only when keep-alive is
        // asked for; every other version, even an unknown one, defaults to keeping it.
        const QByteArray connection = request.header("Connection").toLower();
        if (connection.contains("close"))
            return false;
        if (request.version == "HTTP/1.0")
            return connection.contains("keep-alive");
        return true;
    }

    void send(const SimReply &reply)
    {
        if (m_finished)
            return; // the connection went away while the reply waited
        // m_busy stays true, so nothing more is read or answered on this connection.
        if (reply.neverAnswer)
            return; // the request stays in flight until the client gives up
        // Past the two early returns, requestFinished runs exactly once per reply, balancing
        // record() or fail().
        m_server->requestFinished();
        m_busy = false;
        if (reply.dropConnection) {
            close();
            return;
        }
        if (reply.rawResponse && reply.resetAfterResponse) {
            m_socket->write(*reply.rawResponse);
            // flush hands the bytes to the socket before the RST ends the connection.
            m_socket->flush();
            reset();
            return;
        }
        // A raw response is written with no HTTP framing added; afterwards the connection
        // half-closes, as it does for closeWithoutAnswer.
        if (reply.closeWithoutAnswer || reply.rawResponse) {
            if (reply.rawResponse)
                m_socket->write(*reply.rawResponse);
            m_closing = true;
            m_socket->disconnectFromHost();
            return;
        }
        const QByteArray body = reply.encodedBody();
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        out += "Content-Type: " + reply.contentType + "\r\n";
        if (reply.chunked)
            out += "Transfer-Encoding: chunked\r\n";
        else
            out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        for (const auto &h : reply.headers)
            out += h.first + ": " + h.second + "\r\n";
        // A trickled reply closes the connection after its last byte, so its header must announce
        // Connection: close.
        if (reply.trickleMs > 0)
            m_keepAlive = false;
        out += m_keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        out += "\r\n";
        if (reply.chunked) {
            // Chunks of up to 7 bytes, so a reader must join several.
            for (qsizetype at = 0; at < body.size(); at += 7) {
                const QByteArray part = body.mid(at, 7);
                out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out += body;
        }
        if (reply.trickleMs > 0) {
            trickle(out, reply.trickleMs);
            return;
        }
        m_socket->write(out);
        if (!m_keepAlive) {
            m_closing = true;
            m_socket->disconnectFromHost();
            return;
        }
        // readyRead already fired for bytes that arrived while the connection was busy; without
        // this zero timer they would wait for more data. The timer also makes process run after
        // send returns rather than nested inside it.
        if (m_socket->bytesAvailable() > 0 || !m_buffer.isEmpty())
            QTimer::singleShot(0, this, [this] { process(); });
    }

    // Writes bytes one at a time, then closes the connection.
    void trickle(const QByteArray &bytes, int intervalMs)
    {
        // Setting m_closing stops process from parsing anything further on this connection.
        m_closing = true;
        auto *timer = new QTimer(this);
        // The write position is shared through a pointer because the lambda's captures are const
        // copies. For example, 200 bytes at 10 ms take about 2 s, with byteTrickled emitted once
        // per byte.
        auto at = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, this, [this, timer, bytes, at] {
            if (m_finished || *at >= bytes.size()) {
                timer->stop();
                timer->deleteLater();
                if (!m_finished)
                    m_socket->disconnectFromHost();
                return;
            }
            m_socket->write(bytes.mid((*at)++, 1));
            emit m_server->byteTrickled();
        });
        timer->start(intervalMs);
    }

    // A failed request never passes through record(): it is not counted in requestCount, uploads
    // or the concurrency peak. Its in-flight increment exists only so that send() has something to
    // balance. The connection always closes after the error, and the reason phrase is the body
    // text.
    void fail(int status)
    {
        m_keepAlive = false;
        SimReply reply = SimReply::withStatus(status, QString::fromLatin1(reasonPhrase(status)));
        m_server->m_mutex.lock();
        ++m_server->m_inFlight; // balanced by send()
        m_server->m_mutex.unlock();
        send(reply);
    }

    void finish()
    {
        // Safe to call more than once. A reply still pending (delayed or never answered) gives
        // back its in-flight count here.
        if (m_finished)
            return;
        m_finished = true;
        m_closing = true; // nothing more is read or answered on this connection
        if (m_busy)
            m_server->requestFinished();
        m_busy = false;
        // deleteLater keeps the object alive for slots already queued in this pass of the event
        // loop.
        deleteLater();
    }

    PosSimServer *m_server;
    QTcpSocket *m_socket;
    int m_id;
    QByteArray m_buffer;
    // True from the moment a request is recorded until its reply is sent; while it is true,
    // process parses nothing.
    bool m_busy = false;
    bool m_keepAlive = true;
    bool m_closing = false;
    bool m_finished = false;
};

PosSimServer::PosSimServer(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_dataDir(QStringLiteral(POSSIM_DATA_DIR))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Ids start at 1 and rise with each accepted socket, so connectionCount equals the
            // last id handed out.
            int id = 0;
            {
                QMutexLocker lock(&m_mutex);
                id = ++m_connectionCount;
            }
            // QPointer entries become null once their connection deletes itself; the list is
            // emptied only by stop().
            m_connections.append(new SimConnection(this, socket, id));
        }
    });
}

PosSimServer::~PosSimServer()
{
    stop();
}

bool PosSimServer::start(quint16 port)
{
    // Returns true without rebinding when already listening, even if port differs from the port in
    // use.
    if (m_server->isListening())
        return true;
    return m_server->listen(QHostAddress::LocalHost, port);
}

void PosSimServer::stop()
{
    m_server->close();
    const auto connections = m_connections;
    m_connections.clear();
    // Null entries belong to connections that have already deleted themselves; each live one is
    // aborted and finished.
    for (const auto &c : connections) {
        if (c)
            c->close();
    }
}

bool PosSimServer::isListening() const
{
    return m_server->isListening();
}

quint16 PosSimServer::port() const
{
    return m_server->serverPort();
}

void PosSimServer::setDataDir(const QString &path)
{
    // The folder changes even when the base-data file is missing. The restaurant is replaced only
    // when that file decodes as GB 18030 into a non-empty JSON object.
    m_dataDir = path;
    QFile file(QDir(path).filePath(QStringLiteral("基础数据.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const std::optional<QString> text = platform::decodeGb18030(file.readAll());
    const QJsonObject document = text ? parseObject(*text) : QJsonObject();
    if (!document.isEmpty())
        m_restaurant.useBaseData(document);
}

QString PosSimServer::dataDir() const
{
    return m_dataDir;
}

void PosSimServer::setNotReady(const QString &fileName, int times)
{
    // 0 removes the entry. Negative counts are stored as they are, and serveFile never decrements
    // them.
    if (times == 0)
        m_notReady.remove(fileName);
    else
        m_notReady.insert(fileName, times);
}

void PosSimServer::setHandler(const QString &operation, Handler handler)
{
    m_handlers.insert(operation, std::move(handler));
}

void PosSimServer::removeHandler(const QString &operation)
{
    m_handlers.remove(operation);
}

void PosSimServer::setIntercept(Intercept intercept)
{
    m_intercept = std::move(intercept);
}

QList<SimRequest> PosSimServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int PosSimServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requestTotal;
}

SimRequest PosSimServer::lastRequest() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.isEmpty() ? SimRequest() : m_requests.last();
}

void PosSimServer::setKeptRequests(int limit)
{
    QMutexLocker lock(&m_mutex);
    m_keepLimit = limit;
    // A limit of 0 or less empties the list, and record() then keeps no requests at all.
    while (m_requests.size() > std::max(limit, 0))
        m_requests.removeFirst();
}

int PosSimServer::uploadCount(const QString &fileName) const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads.value(fileName);
}

void PosSimServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
    m_uploads.clear();
    m_requestTotal = 0;
    // The peak restarts at the number of requests still open rather than at 0.
    m_maxInFlight = m_inFlight;
}

int PosSimServer::connectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connectionCount;
}

int PosSimServer::maxConcurrentRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxInFlight;
}

void PosSimServer::record(const SimRequest &request)
{
    QMutexLocker lock(&m_mutex);
    // Counted by path for every request, file fetches included, whatever the keep limit is.
    ++m_uploads[request.path];
    ++m_requestTotal;
    if (m_keepLimit > 0) {
        m_requests.append(request);
        if (m_requests.size() > m_keepLimit)
            m_requests.removeFirst();
    }
    ++m_inFlight;
    m_maxInFlight = std::max(m_maxInFlight, m_inFlight);
}

void PosSimServer::requestFinished()
{
    QMutexLocker lock(&m_mutex);
    // The guard keeps the counter from ever going below zero.
    if (m_inFlight > 0)
        --m_inFlight;
}

SimReply PosSimServer::answer(const SimRequest &request)
{
    if (m_intercept) {
        // An intercept returning no reply lets routing continue; because it comes first, it sees
        // every method and kind.
        if (auto reply = m_intercept(request))
            return *reply;
    }
    if (request.method != "POST" && request.method != "GET")
        return SimReply::withStatus(405);
    if (isFeedbackUpload(request))
        return answerFeedbackUpload(request);
    if (request.kind == SimRequest::Kind::FileFetch)
        return serveFile(request);
    if (!request.textValid)
        return SimReply::withStatus(400, QStringLiteral("body is not valid text"));
    // A GB 18030 body that is not a JSON object yields an empty operation name, which is then
    // looked up like any other name.
    const QString operation = request.operation();
    if (const auto it = m_handlers.constFind(operation); it != m_handlers.constEnd())
        return (*it)(request);
    if (const auto it = defaultOperations().constFind(operation); it != defaultOperations().constEnd())
        return (*it)(request, m_restaurant);
    return answerUnknownOperation(request, m_restaurant);
}

SimReply PosSimServer::serveFile(const SimRequest &request)
{
    const QString name = request.path;
    // Checked before the name and the file, so even a missing file can be reported not ready. For
    // example, with times 2 the first two fetches get the not-ready reply (count 2→1→0, then
    // removed) and the third fetch serves the file; with -1 the entry never changes.
    if (auto it = m_notReady.find(name); it != m_notReady.end()) {
        if (*it > 0 && --*it == 0)
            m_notReady.erase(it);
        return SimReply::plain(QStringLiteral(R"({"success_flag":"0","message":"文件未生成"})"));
    }
    // Names that platform::isSinglePathComponent rejects get 404 before the disk is touched.
    if (!platform::isSinglePathComponent(name))
        return SimReply::withStatus(404, QStringLiteral("not found"));
    QFile file(QDir(m_dataDir).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return SimReply::withStatus(404, QStringLiteral("not found"));
    // The whole file is read into memory and sent in one reply.
    return SimReply::bytes(file.readAll(), contentTypeFor(name));
}

} // namespace possim
