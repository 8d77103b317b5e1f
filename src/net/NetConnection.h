#pragma once
#include "net/HttpWire.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;
class NetExchange;

// The outcome of one transfer. ok: a whole reply with a status from 200 to
// 299; anything else (no connection, time-out, a broken or oversized reply,
// another status) is a failure.
struct NetTransferResult
{
    bool ok = false;
    int status = 0;     // HTTP status, 0 when no reply came
    QByteArray body;    // the reply body as raw bytes (empty on failure)
    QList<QPair<QByteArray, QByteArray>> headers; // reply headers, as sent
    QString errorText;  // what went wrong, in plain words of the tablet's language (shown in alerts)
};

// Bounds of one transfer besides the silence time-out of its connection.
struct NetLimits
{
    qint64 maxReplyBytes = 8 * 1024 * 1024; // a longer reply body fails the transfer
    int overallMs = 0;                      // the whole transfer, from its start; 0: no bound
    // A minimum rate: fewer than minBytes received in any rateWindowMs (the
    // first window starts with the transfer) fail it; 0: no minimum.
    qint64 minBytes = 0;
    int rateWindowMs = 0;
};

// A connection manager for the POS server: request headers that stay in
// force from one request to the next, a cap on the transfers running at once
// (the rest wait in order), a silence time-out and per-transfer limits.
// HTTP/1.1 over TCP, written here so that a request is sent at most once:
// when a connection fails after the request went out, the transfer fails and
// nothing is sent again. An idle connection is reused for the next request
// to the same server for a short while. Redirects are never followed.
// Completions run on the thread that owns the manager (the main thread).
class NetConnection : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const NetTransferResult &)>;
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    // maxConcurrent 0: no cap. timeoutMs: a transfer fails after this long
    // without a byte going out or coming in.
    NetConnection(int maxConcurrent, int timeoutMs, QObject *parent = nullptr);
    ~NetConnection() override;

    // Headers sent with every later request until set again.
    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
    HeaderList headers() const;

    void setTimeout(int ms);
    int timeout() const { return m_timeoutMs; }
    // Limits of the transfers that bring none of their own.
    void setLimits(const NetLimits &limits) { m_limits = limits; }
    NetLimits limits() const { return m_limits; }
    int maxConcurrent() const { return m_maxConcurrent; }
    int running() const { return m_running; }
    int waiting() const { return int(m_waiting.size()); }
    // Idle connections kept for reuse.
    int idleConnections() const { return int(m_idle.size()); }

    // POST of body to url. The headers in force now go with the request;
    // contentType, when not empty, sets "Content-Type". The completion runs
    // exactly once, always after this call has returned. With a sink the
    // reply body goes to it as it arrives, not into the result.
    void post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, Completion done,
              std::optional<NetLimits> limits = std::nullopt, httpwire::BodySink sink = {});
    // GET of url, same rules.
    void get(const QUrl &url, Completion done, std::optional<NetLimits> limits = std::nullopt);

    // How long an idle connection may wait to be reused (servers close idle
    // connections after a few seconds; an older one is not risked).
    static constexpr int kReuseIdleMs = 2000;

private:
    friend class NetExchange;
    struct Pending
    {
        QByteArray verb;
        QUrl url;
        QByteArray body;
        HeaderList headers;
        Completion done;
        NetLimits limits;
        httpwire::BodySink sink;
    };
    struct Idle
    {
        QTcpSocket *socket;
        QString key;
        qint64 since;
    };
    void enqueue(Pending pending);
    void startNext();
    void exchangeFinished(NetExchange *exchange);
    // An idle connection to key that may carry a request, or nullptr.
    QTcpSocket *takeIdle(const QString &key);
    void keepIdle(QTcpSocket *socket, const QString &key);
    void dropIdle(QTcpSocket *socket);

    HeaderList m_headers;
    std::deque<Pending> m_waiting;
    std::deque<Idle> m_idle;
    int m_maxConcurrent;
    int m_timeoutMs;
    NetLimits m_limits;
    int m_running = 0;
};
