#include "net/NetConnection.h"

#include "net/NetClock.h"
#include "net/NetExchange.h"

#include <QTcpSocket>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#endif

namespace {
// Idle connections kept at most, over all servers.
constexpr size_t kMaxIdle = 6;

// Asks the system, not Qt, whether an idle connection can carry a request:
// Qt learns that the server closed it (or sent something, or reset it) only
// when the event loop next reads the socket, which may come after the
// request was written. A peek that would block means nothing is pending.
bool quietAndOpen(QTcpSocket *socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() != 0)
        return false;
#ifdef Q_OS_UNIX
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0)
        return false;
    char byte = 0;
    ssize_t n = -1;
    do {
        n = ::recv(int(fd), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    // 0: the server closed it; a byte: one nobody asked for; an error other
    // than "would block": a reset or another fault.
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
#else
    return true;
#endif
}
} // namespace

NetConnection::NetConnection(int maxConcurrent, int timeoutMs, QObject *parent)
    : QObject(parent), m_maxConcurrent(maxConcurrent), m_timeoutMs(timeoutMs)
{
}

NetConnection::~NetConnection()
{
    for (const Idle &idle : m_idle) {
        idle.socket->disconnect(this);
        idle.socket->abort();
        delete idle.socket;
    }
    m_idle.clear();
}

void NetConnection::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

QByteArray NetConnection::header(const QByteArray &name) const
{
    for (const auto &h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

NetConnection::HeaderList NetConnection::headers() const
{
    return m_headers;
}

void NetConnection::setTimeout(int ms)
{
    m_timeoutMs = ms;
}

void NetConnection::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, Completion done,
                         std::optional<NetLimits> limits, httpwire::BodySink sink)
{
    Pending p{"POST", url, body, m_headers, std::move(done), limits.value_or(m_limits), std::move(sink)};
    if (!contentType.isEmpty())
        p.headers.append({QByteArray("Content-Type"), contentType});
    enqueue(std::move(p));
}

void NetConnection::get(const QUrl &url, Completion done, std::optional<NetLimits> limits)
{
    enqueue(Pending{"GET", url, {}, m_headers, std::move(done), limits.value_or(m_limits), {}});
}

void NetConnection::enqueue(Pending pending)
{
    if (!pending.url.isValid() || pending.url.host().isEmpty()) {
        // Reported like any failed transfer, and never before the caller returns.
        NetTransferResult result;
        result.errorText = QStringLiteral("服务器地址无效：%1").arg(pending.url.toString());
        QMetaObject::invokeMethod(
            this, [done = std::move(pending.done), result] { done(result); }, Qt::QueuedConnection);
        return;
    }
    m_waiting.push_back(std::move(pending));
    // Start from the event loop so that a completion never runs inside post().
    QMetaObject::invokeMethod(this, [this] { startNext(); }, Qt::QueuedConnection);
}

void NetConnection::startNext()
{
    while (!m_waiting.empty() && (m_maxConcurrent <= 0 || m_running < m_maxConcurrent)) {
        Pending p = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        auto *exchange = new NetExchange(this, std::move(p), m_timeoutMs);
        exchange->start();
    }
}

void NetConnection::exchangeFinished(NetExchange *exchange)
{
    --m_running;
    Completion done = exchange->takeCompletion();
    const NetTransferResult result = exchange->result();
    exchange->deleteLater();
    startNext();
    if (done)
        done(result);
}

QTcpSocket *NetConnection::takeIdle(const QString &key)
{
    const qint64 now = NetClock::now();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->key != key)
            continue;
        QTcpSocket *socket = it->socket;
        const bool fresh = now - it->since < kReuseIdleMs;
        m_idle.erase(it);
        socket->disconnect(this);
        if (fresh && quietAndOpen(socket))
            return socket;
        // Too old to risk, closed by the server, or holding bytes nobody
        // asked for: a new connection carries the request instead.
        socket->abort();
        socket->deleteLater();
        return takeIdle(key);
    }
    return nullptr;
}

void NetConnection::keepIdle(QTcpSocket *socket, const QString &key)
{
    socket->setParent(this);
    m_idle.push_back(Idle{socket, key, NetClock::now()});
    // The server may close it, or send what it should not: then it goes.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropIdle(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { dropIdle(socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { dropIdle(socket); });
    while (m_idle.size() > kMaxIdle)
        dropIdle(m_idle.front().socket);
}

void NetConnection::dropIdle(QTcpSocket *socket)
{
    const auto it = std::find_if(m_idle.begin(), m_idle.end(), [socket](const Idle &i) { return i.socket == socket; });
    if (it == m_idle.end())
        return;
    m_idle.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
