/*
 * Implements the raw HTTP client of the simulator tests. The constructor connects, writes are
 * flushed at once, and a read gathers bytes into a buffer until one response's head and
 * Content-Length body are complete or the server has closed. Bytes past that response stay
 * buffered, so pipelined responses come out one per read.
 */
#include "SimTestClient.h"

#include "support/TestEnv.h"

// Case-insensitive; returns the first match, or an empty array when no header has that name.
QByteArray RawResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

RawHttpClient::RawHttpClient(quint16 port)
{
    // Waits up to 3 seconds without failing; callers check connected().
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    testsupport::waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 3000);
}

bool RawHttpClient::connected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void RawHttpClient::write(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

RawResponse RawHttpClient::read(int timeoutMs)
{
    RawResponse r;
    auto tryParse = [&]() {
        // The head ends at the first blank line. Lines are split on LF and trimmed, which drops
        // the CR, so HTTP/1.1 200 OK gives status 200.
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        r.status = status.size() > 1 ? status[1].toInt() : 0;
        r.headers.clear();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            r.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        // A missing Content-Length reads as 0, so the response ends with its head. With length 12
        // and 10 body bytes buffered, the parse waits for more.
        const qint64 length = r.header("Content-Length").toLongLong();
        if (m_buffer.size() - headEnd - 4 < length)
            return false;
        r.body = m_buffer.mid(headEnd + 4, length);
        // Only this response's bytes are removed; whatever follows stays for the next read.
        m_buffer.remove(0, headEnd + 4 + length);
        return true;
    };
    testsupport::waitUntil(
        [&] {
            m_buffer += m_socket.readAll();
            // A whole response is checked before the close, so a reply sent just before closing
            // still counts as complete; on timeout both flags stay false.
            if (tryParse()) {
                r.complete = true;
                return true;
            }
            if (m_socket.state() == QAbstractSocket::UnconnectedState) {
                r.closed = true;
                return true;
            }
            return false;
        },
        timeoutMs);
    return r;
}

QByteArray rawPost(const QByteArray &target, const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    // Content-Length is always appended after the given headers, so a request without it has to be
    // written by hand.
    QByteArray out = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto &h : headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    return out + body;
}

RawResponse uploadRequestText(quint16 port, const QString &fileName, const QByteArray &body)
{
    RawHttpClient client(port);
    EXPECT_TRUE(client.connected());
    client.write(rawPost("/" + fileName.toUtf8(), body,
                         {{"action", "upfile"}, {"filename", fileName.toUtf8()}, {"filetype", "tslog"}}));
    return client.read();
}
