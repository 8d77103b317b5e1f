#pragma once
#include "net/HttpWire.h"
#include "net/NetConnection.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <utility>

class QTcpSocket;

// One request and its reply on one TCP connection, for NetConnection. The
// request is written once; whatever happens afterwards (the peer closes,
// a broken reply, a time-out) ends the exchange with a failure, never with a
// second write. A reply whose body runs to the end of the connection is
// whole only when the peer closes the connection in order; a reset, or any
// other error, fails it.
class NetExchange : public QObject
{
    Q_OBJECT
public:
    NetExchange(NetConnection *owner, NetConnection::Pending pending, int timeoutMs);
    ~NetExchange() override;

    void start();
    // The completion of the request; ownership passes to the caller.
    NetConnection::Completion takeCompletion();
    const NetTransferResult &result() const { return m_result; }

private:
    void attach(QTcpSocket *socket);
    void detach();
    void writeRequest();
    void onReadyRead();
    void onSocketError();
    void onDisconnected();
    void onWatchdog();
    void armWatchdog();
    void touch();
    void received(qint64 bytes);
    bool tooSlow(qint64 now);
    QString tooSlowText() const;
    void watchPeer();
    void unwatchPeer();
    bool peerClosedInOrder() const;
    void finishWithReply();
    void fail(const QString &why);
    void finish();

    NetConnection *m_owner;
    NetConnection::Pending m_pending;
    int m_timeoutMs;
    QString m_key;        // host:port, for reusing connections
    QTcpSocket *m_socket = nullptr;
    bool m_reused = false;
    bool m_finished = false;
    httpwire::ReplyParser m_parser;
    NetTransferResult m_result;
    qint64 m_startedAt = 0;
    qint64 m_lastActivity = 0;
    qint64 m_received = 0;                          // reply bytes so far
    std::deque<std::pair<qint64, qint64>> m_samples; // (time, m_received then), for the minimum rate
    int m_peerWatch = -1; // a second descriptor of the socket, to see how the peer closed it
    QTimer m_watchdog;
};
