#include "net/NetExchange.h"

#include "net/NetClock.h"

#include <QTcpSocket>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

// The watchdog looks at the clock at least this often, so a clock put in
// place by a test is noticed soon after it moves.
constexpr int kWatchdogTickMs = 250;
// Samples of the bytes received are kept at most this often.
constexpr qint64 kSampleMs = 100;

QString keyOf(const QUrl &url)
{
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(80));
}

} // namespace

NetExchange::NetExchange(NetConnection *owner, NetConnection::Pending pending, int timeoutMs)
    : QObject(owner)
    , m_owner(owner)
    , m_pending(std::move(pending))
    , m_timeoutMs(timeoutMs)
    , m_key(keyOf(m_pending.url))
    , m_parser(m_pending.limits.maxReplyBytes, m_pending.verb == "HEAD")
{
    if (m_pending.sink)
        m_parser.setBodySink(m_pending.sink);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &NetExchange::onWatchdog);
}

NetExchange::~NetExchange()
{
    unwatchPeer();
    if (m_socket) {
        detach();
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

NetConnection::Completion NetExchange::takeCompletion()
{
    return std::move(m_pending.done);
}

void NetExchange::start()
{
    m_startedAt = NetClock::now();
    m_lastActivity = m_startedAt;
    if (m_pending.url.scheme() != QLatin1String("http")) {
        fail(QStringLiteral("协议“%1”是未知的").arg(m_pending.url.scheme()));
        return;
    }
    if (QTcpSocket *idle = m_owner->takeIdle(m_key)) {
        m_reused = true;
        attach(idle);
        writeRequest();
    } else {
        auto *socket = new QTcpSocket;
        attach(socket);
        connect(socket, &QTcpSocket::connected, this, &NetExchange::writeRequest);
        socket->connectToHost(m_pending.url.host(), quint16(m_pending.url.port(80)));
    }
    armWatchdog();
}

void NetExchange::attach(QTcpSocket *socket)
{
    m_socket = socket;
    socket->setParent(nullptr);
    connect(socket, &QTcpSocket::readyRead, this, &NetExchange::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &NetExchange::touch);
    connect(socket, &QTcpSocket::errorOccurred, this, &NetExchange::onSocketError);
    connect(socket, &QTcpSocket::disconnected, this, &NetExchange::onDisconnected);
}

void NetExchange::detach()
{
    if (m_socket)
        disconnect(m_socket, nullptr, this, nullptr);
}

void NetExchange::writeRequest()
{
    if (m_finished)
        return;
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    watchPeer();
    touch();
    m_socket->write(httpwire::serializeRequest(m_pending.verb, m_pending.url, m_pending.headers, m_pending.body));
    // Handed to the system at once: a kept connection was just found open,
    // and a close read by the event loop before the write would fail a
    // request that never went out.
    m_socket->flush();
}

void NetExchange::touch()
{
    m_lastActivity = NetClock::now();
}

void NetExchange::onReadyRead()
{
    if (m_finished)
        return;
    touch();
    const QByteArray bytes = m_socket->readAll();
    received(bytes.size());
    const auto state = m_parser.feed(bytes);
    if (state == httpwire::ReplyParser::State::Complete)
        finishWithReply();
    else if (state == httpwire::ReplyParser::State::Failed)
        fail(m_parser.errorText());
    else if (tooSlow(NetClock::now()))
        fail(tooSlowText());
}

void NetExchange::received(qint64 bytes)
{
    m_received += bytes;
    if (m_pending.limits.minBytes <= 0 || m_pending.limits.rateWindowMs <= 0)
        return;
    // One sample per kSampleMs at most; the bytes in between count from the
    // sample before them, which can only make a window's count larger, never
    // a transfer fail sooner. (A sample moved along with each read would
    // never fall behind the window of a steady trickle.)
    const qint64 now = NetClock::now();
    if (m_samples.empty() || now - m_samples.back().first >= kSampleMs)
        m_samples.emplace_back(now, m_received);
}

// Fewer than minBytes arrived in the window that ends now.
bool NetExchange::tooSlow(qint64 now)
{
    const NetLimits &limits = m_pending.limits;
    if (limits.minBytes <= 0 || limits.rateWindowMs <= 0 || now - m_startedAt < limits.rateWindowMs)
        return false;
    const qint64 from = now - limits.rateWindowMs;
    // The bytes received by the window's start: the last sample at or before it.
    while (m_samples.size() > 1 && m_samples[1].first <= from)
        m_samples.pop_front();
    const qint64 before = !m_samples.empty() && m_samples.front().first <= from ? m_samples.front().second : 0;
    return m_received - before < limits.minBytes;
}

QString NetExchange::tooSlowText() const
{
    return QStringLiteral("传输过慢（%2 秒内不足 %1 字节）")
        .arg(m_pending.limits.minBytes)
        .arg(m_pending.limits.rateWindowMs / 1000.0);
}

void NetExchange::watchPeer()
{
    if (m_peerWatch >= 0 || !m_socket)
        return;
    const qintptr fd = m_socket->socketDescriptor();
    if (fd >= 0)
        m_peerWatch = ::fcntl(int(fd), F_DUPFD_CLOEXEC, 0);
}

void NetExchange::unwatchPeer()
{
    if (m_peerWatch >= 0)
        ::close(m_peerWatch);
    m_peerWatch = -1;
}

// Qt reports a reset by the peer as the same "remote host closed" as an
// orderly close, and closes its descriptor. The second descriptor keeps the
// connection open, so its state still tells the two apart: the peer's FIN
// leaves it waiting for our close, a reset has closed it.
bool NetExchange::peerClosedInOrder() const
{
#ifdef Q_OS_LINUX
    if (m_peerWatch < 0)
        return false;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(m_peerWatch, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return false;
    return info.tcpi_state == TCP_CLOSE_WAIT;
#else
    return true;
#endif
}

void NetExchange::onSocketError()
{
    if (m_finished)
        return;
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    fail(m_socket->errorString());
}

void NetExchange::onDisconnected()
{
    if (m_finished)
        return;
    // Bytes that arrived together with the close come first.
    if (m_socket->bytesAvailable() > 0) {
        onReadyRead();
        if (m_finished)
            return;
    }
    if (m_parser.state() == httpwire::ReplyParser::State::Reading && !m_parser.nothingReceived()
        && !peerClosedInOrder()) {
        fail(QStringLiteral("回复未完成时连接被重置"));
        return;
    }
    const auto state = m_parser.finishAtEof();
    if (state == httpwire::ReplyParser::State::Complete)
        finishWithReply();
    else
        fail(m_parser.errorText());
}

void NetExchange::armWatchdog()
{
    if (m_finished)
        return;
    const qint64 now = NetClock::now();
    qint64 wait = m_timeoutMs > 0 ? m_lastActivity + m_timeoutMs - now : kWatchdogTickMs;
    if (m_pending.limits.overallMs > 0)
        wait = std::min(wait, m_startedAt + m_pending.limits.overallMs - now);
    m_watchdog.start(int(std::clamp<qint64>(wait, 1, kWatchdogTickMs)));
}

void NetExchange::onWatchdog()
{
    if (m_finished)
        return;
    const qint64 now = NetClock::now();
    if (m_pending.limits.overallMs > 0 && now - m_startedAt >= m_pending.limits.overallMs) {
        fail(QStringLiteral("传输超过 %1 秒").arg(m_pending.limits.overallMs / 1000.0));
        return;
    }
    if (m_timeoutMs > 0 && now - m_lastActivity >= m_timeoutMs) {
        fail(QStringLiteral("操作超时"));
        return;
    }
    if (tooSlow(now)) {
        fail(tooSlowText());
        return;
    }
    armWatchdog();
}

void NetExchange::finishWithReply()
{
    m_result.status = m_parser.status();
    m_result.headers = m_parser.headers();
    m_result.ok = m_result.status >= 200 && m_result.status <= 299;
    if (m_result.ok) {
        m_result.body = m_parser.body();
    } else {
        m_result.errorText = QStringLiteral("传输 %1 时出错 - 服务器已回复：%2 %3")
                                 .arg(m_pending.url.toString(QUrl::RemoveUserInfo))
                                 .arg(m_result.status)
                                 .arg(QString::fromLatin1(m_parser.reason()));
    }
    unwatchPeer();
    // A whole reply leaves the connection ready for the next request.
    if (m_parser.keepAlive() && m_socket->state() == QAbstractSocket::ConnectedState
        && m_socket->bytesAvailable() == 0) {
        detach();
        m_owner->keepIdle(m_socket, m_key);
        m_socket = nullptr;
    }
    finish();
}

void NetExchange::fail(const QString &why)
{
    if (m_finished)
        return;
    m_result = NetTransferResult{};
    m_result.errorText = why.isEmpty() ? QStringLiteral("未知的网络错误") : why;
    finish();
}

void NetExchange::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_watchdog.stop();
    if (m_socket) {
        detach();
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    unwatchPeer();
    m_owner->exchangeFinished(this);
}
