#include "net/NetConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

NetConnection::NetConnection(int maxConcurrent, int timeoutMs, QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_maxConcurrent(maxConcurrent), m_timeoutMs(timeoutMs)
{
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

NetConnection::~NetConnection() = default;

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

QList<QPair<QByteArray, QByteArray>> NetConnection::headers() const
{
    return m_headers;
}

void NetConnection::setTimeout(int ms)
{
    m_timeoutMs = ms;
}

void NetConnection::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, Completion done)
{
    Pending p{"POST", url, body, m_headers, std::move(done)};
    if (!contentType.isEmpty())
        p.headers.append({QByteArray("Content-Type"), contentType});
    enqueue(std::move(p));
}

void NetConnection::get(const QUrl &url, Completion done)
{
    enqueue(Pending{"GET", url, {}, m_headers, std::move(done)});
}

void NetConnection::enqueue(Pending pending)
{
    if (!pending.url.isValid() || pending.url.host().isEmpty()) {
        // Reported like any failed transfer, and never before the caller returns.
        NetTransferResult result;
        result.errorText = QStringLiteral("Invalid URL: %1").arg(pending.url.toString());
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

        QNetworkRequest request(p.url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The POS server speaks HTTP/1.1 only.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setTransferTimeout(m_timeoutMs);
        for (const auto &h : p.headers)
            request.setRawHeader(h.first, h.second);

        QNetworkReply *reply = p.verb == "GET" ? m_manager->get(request) : m_manager->post(request, p.body);
        ++m_running;
        connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(p.done)] { finished(reply, done); });
    }
}

void NetConnection::finished(QNetworkReply *reply, const Completion &done)
{
    reply->deleteLater();
    --m_running;

    NetTransferResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    if (reply->isOpen()) // an aborted reply (time-out) is closed and has no body
        result.body = reply->readAll();
    result.ok = reply->error() == QNetworkReply::NoError && result.status >= 200 && result.status <= 299;
    if (!result.ok) {
        if (reply->error() != QNetworkReply::NoError) {
            result.errorText = reply->errorString();
        } else {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            result.errorText = QStringLiteral("Error transferring %1 - server replied: %2 %3")
                                   .arg(reply->url().toString(QUrl::RemoveUserInfo))
                                   .arg(result.status)
                                   .arg(reason);
        }
        result.body.clear();
    }
    startNext();
    done(result);
}
