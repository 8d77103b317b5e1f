#pragma once
#include "SimMessage.h"
#include "SimRestaurant.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;

namespace possim {

class SimConnection;

// The POS simulator: an HTTP/1.1 server on 127.0.0.1 that speaks the POS
// server's wire formats. Requests are read by their Content-Length and
// recorded whole; an empty body asks for a data file or picture, a body asks
// for an operation (a GB 18030 request text, or a UTF-8 JSON dictionary when
// the content type is "application/json").
//
// The server lives on the thread that owns it; handlers run there. The
// recorded requests may be read from any thread.
class PosSimServer : public QObject
{
    Q_OBJECT
public:
    explicit PosSimServer(QObject *parent = nullptr);
    ~PosSimServer() override;

    // Listens on 127.0.0.1; port 0 picks a free port.
    bool start(quint16 port = 0);
    // Stops listening and closes every open connection.
    void stop();
    bool isListening() const;
    quint16 port() const;
    static QString host() { return QStringLiteral("127.0.0.1"); }

    // Folder of the data files and pictures served by name. When it holds a
    // base-data file ("基础数据.txt", GB 18030) the restaurant takes its
    // tables and dishes from it and starts afresh (SimRestaurant::useBaseData).
    void setDataDir(const QString &path);
    QString dataDir() const;

    // The next `times` fetches of fileName are answered with the "not ready"
    // reply {"success_flag":"0",...}; -1 answers it not ready for ever.
    void setNotReady(const QString &fileName, int times);

    // Answers every request of this operation (overrides a default operation).
    void setHandler(const QString &operation, Handler handler);
    void removeHandler(const QString &operation);
    // Sees every request before routing (status, drop, delay for any request).
    void setIntercept(Intercept intercept);

    SimRestaurant &restaurant() { return m_restaurant; }

    // Recorded requests, in arrival order: the last keptRequests() of them
    // (1000 unless set; the simulator program keeps none).
    QList<SimRequest> requests() const;
    void setKeptRequests(int limit);
    // Requests received since the last clearRequests, recorded or not.
    int requestCount() const;
    SimRequest lastRequest() const;
    void clearRequests();
    // Requests received for one request-file name (the target's path, e.g.
    // "DC_20240105123045678_001.TXT"), counted since the last clearRequests.
    int uploadCount(const QString &fileName) const;

    int connectionCount() const;       // TCP connections accepted so far
    int maxConcurrentRequests() const; // most requests received and not yet answered at once

    // Routes one request to its answer (what the connection sends back).
    SimReply answer(const SimRequest &request);

signals:
    // A reply sent with trickleMs has written one more byte.
    void byteTrickled();

private:
    friend class SimConnection;
    void record(const SimRequest &request);
    void requestFinished();
    SimReply serveFile(const SimRequest &request);

    QTcpServer *m_server = nullptr;
    QList<QPointer<SimConnection>> m_connections;
    QString m_dataDir;
    QHash<QString, int> m_notReady;
    QHash<QString, Handler> m_handlers;
    Intercept m_intercept;
    SimRestaurant m_restaurant;

    mutable QMutex m_mutex; // guards the records below
    QList<SimRequest> m_requests;
    QHash<QString, int> m_uploads;
    int m_requestTotal = 0;
    int m_keepLimit = 1000;
    int m_connectionCount = 0;
    int m_inFlight = 0;
    int m_maxInFlight = 0;
};

} // namespace possim
