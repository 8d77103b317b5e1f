#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The outcome of one transfer. ok: a reply with a status from 200 to 299;
// anything else (no connection, time-out, another status) is a failure.
struct NetTransferResult
{
    bool ok = false;
    int status = 0;     // HTTP status, 0 when no reply came
    QByteArray body;    // the reply body as raw bytes
    QString errorText;  // the platform's description of a failure
};

// A connection manager: one QNetworkAccessManager with request headers that
// stay in force from one request to the next, a cap on the transfers running
// at once (the rest wait in order) and a per-request time-out. Redirects are
// never followed. Completions run on the thread that owns the manager (the
// main thread).
class NetConnection : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const NetTransferResult &)>;

    // maxConcurrent 0: no cap of our own.
    NetConnection(int maxConcurrent, int timeoutMs, QObject *parent = nullptr);
    ~NetConnection() override;

    // Headers sent with every later request until set again.
    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
    QList<QPair<QByteArray, QByteArray>> headers() const;

    void setTimeout(int ms);
    int timeout() const { return m_timeoutMs; }
    int maxConcurrent() const { return m_maxConcurrent; }
    int running() const { return m_running; }
    int waiting() const { return int(m_waiting.size()); }

    // POST of body to url. The headers in force now go with the request;
    // contentType, when not empty, sets "Content-Type". The completion runs
    // exactly once, always after this call has returned.
    void post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, Completion done);
    // GET of url, same rules.
    void get(const QUrl &url, Completion done);

    QNetworkAccessManager *manager() const { return m_manager; }

private:
    struct Pending
    {
        QByteArray verb;
        QUrl url;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        Completion done;
    };
    void enqueue(Pending pending);
    void startNext();
    void finished(QNetworkReply *reply, const Completion &done);

    QNetworkAccessManager *m_manager;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    std::deque<Pending> m_waiting;
    int m_maxConcurrent;
    int m_timeoutMs;
    int m_running = 0;
};
