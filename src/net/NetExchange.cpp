#include "net/NetExchange.h"

#include "net/NetClock.h"

#include <QTcpSocket>

#include <algorithm>

namespace {

// The watchdog looks at the clock at least this often, so a clock put in
// place by a test is noticed soon after it moves.
constexpr int kWatchdogTickMs = 250;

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
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &NetExchange::onWatchdog);
}

NetExchange::~NetExchange()
{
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
        fail(QStringLiteral("Protocol \"%1\" is unknown").arg(m_pending.url.scheme()));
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
    touch();
    m_socket->write(httpwire::serializeRequest(m_pending.verb, m_pending.url, m_pending.headers, m_pending.body));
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
    const auto state = m_parser.feed(m_socket->readAll());
    if (state == httpwire::ReplyParser::State::Complete)
        finishWithReply();
    else if (state == httpwire::ReplyParser::State::Failed)
        fail(m_parser.errorText());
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
        fail(QStringLiteral("Transfer took longer than %1 s").arg(m_pending.limits.overallMs / 1000.0));
        return;
    }
    if (m_timeoutMs > 0 && now - m_lastActivity >= m_timeoutMs) {
        fail(QStringLiteral("Operation timed out"));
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
        m_result.errorText = QStringLiteral("Error transferring %1 - server replied: %2 %3")
                                 .arg(m_pending.url.toString(QUrl::RemoveUserInfo))
                                 .arg(m_result.status)
                                 .arg(QString::fromLatin1(m_parser.reason()));
    }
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
    m_result.errorText = why.isEmpty() ? QStringLiteral("Unknown network error") : why;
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
    m_owner->exchangeFinished(this);
}
