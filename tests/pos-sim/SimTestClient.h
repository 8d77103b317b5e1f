#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpSocket>

// A raw HTTP/1.1 client over QTcpSocket, so the simulator's own reading and
// writing are tested without any HTTP library in between.
struct RawResponse
{
    bool complete = false;
    bool closed = false; // the server closed the connection
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
};

class RawHttpClient
{
public:
    explicit RawHttpClient(quint16 port);
    bool connected() const;
    void write(const QByteArray &bytes);
    // Waits for one whole response (by its Content-Length) or for the close.
    RawResponse read(int timeoutMs = 5000);
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

// A POST with the given headers and body; Content-Length is added.
QByteArray rawPost(const QByteArray &target, const QByteArray &body,
                   const QList<QPair<QByteArray, QByteArray>> &headers = {});

// A request text posted as the app's transport uploads it: to "/" + fileName
// with the headers action "upfile", filename and filetype "tslog". Returns
// the response read on that connection.
RawResponse uploadRequestText(quint16 port, const QString &fileName, const QByteArray &body);
