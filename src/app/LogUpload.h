#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class NetConnection;

// The log upload to the feedback service: the feedback text (pure), the form
// body (pure), the reading of the reply (pure) and the transfer itself.
namespace LogUpload {

// The values of one feedback text, in the order they are written.
struct Feedback
{
    QString code;        // device number as stored
    QString version;     // short version string
    QString title;       // device tag filled to 10 characters
    QString shopId;
    QString shopName;
    QString createTime;  // "yyyy-MM-dd HH:mm:ss"
    QString workCode;    // shop id, "-", "yyMMdd", "-001"
    QString content;     // the typed feedback text (without the "反馈：" prefix)
    QString file;        // the zip archive as Base64, or empty
};

// "yyyy-MM-dd HH:mm:ss" of the given local time.
QString localData(const QDateTime &now);
// text + "-" + "yyMMdd" of the given local time + "-001".
QString workCodes(const QString &text, const QDateTime &now);

// A text as the contents of a JSON string: quotation mark, reverse solidus
// and control characters escaped, everything else unchanged.
QString jsonStringContents(const QString &text);

// The feedback text: one JSON object, its lines joined without separators;
// "subCode" appears twice (the version, then "1").
QString buildFeedbackText(const Feedback &fields);

// The form body: the single field "json", every byte of its UTF-8 form
// outside A-Z a-z 0-9 - . _ ~ percent-encoded (so '+' in Base64 survives).
QByteArray formBody(const QString &feedbackText);

// "http://" + host + ":" + port + "/kq5server/dbi/feedback/uploadlogfeedbackjson".
QString uploadAddress(const QString &host, int port);

// What came back from the feedback service.
struct Reply
{
    bool ok = false;     // transfer succeeded and the body is a JSON reply
    bool hasMsg = false; // the reply is an object with a text under "msg"
    QString msg;
    QString error;       // why it failed, for the console
};

// Reads the reply: a transfer error, an HTTP status outside 2xx, a content
// type outside the four accepted, or a body that is not JSON fail.
Reply readReply(int networkError, const QString &errorText, int httpStatus, const QByteArray &contentType,
                const QByteArray &body);

// The overlay text after an upload: "上传失败" on failure; otherwise "上传" and
// the server's message, with the notice that no logs went along when the
// archive could not be made.
QString resultText(const Reply &reply, bool archiveMade);

// Posts one feedback text with an HTTP client of its own (the transport's
// shared connection manager and its headers stay untouched) and calls done
// once on the main thread. The request lives until it has answered.
class Uploader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const Reply &)>;
    static void post(const QString &address, const QString &feedbackText, Done done);

private:
    Uploader(QObject *parent = nullptr);
    NetConnection *m_connection = nullptr;
};

} // namespace LogUpload
