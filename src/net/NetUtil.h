#pragma once
#include "foundation/Constance.h"
#include "net/NetConnection.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class StagedFile;

// Error of a data-file or picture fetch: a domain text and a code
// ("服务器连接失败" with 9001 when the file stayed not ready, 9002 after a
// failed transfer; 9003 when the fetched file could not be written).
struct NetError
{
    QString domain;
    int code = 0;
};

// The client for POS request texts, data files and pictures. Every screen or
// loader makes its own with NetUtil::create(); all of them share one
// connection manager (getManger), whose request headers stay in force from
// one request to the next. A pending request or a scheduled retry keeps its
// object alive, so a fetch goes on after the screen that started it has gone.
// Every call ends in exactly one of its two callbacks, on the main thread,
// never before the call has returned.
class NetUtil : public QObject, public std::enable_shared_from_this<NetUtil>
{
    Q_OBJECT
public:
    using TextCallback = std::function<void(const QString &)>;
    using FailureCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const NetError &)>;

    static std::shared_ptr<NetUtil> create();
    ~NetUtil() override;

    // The connection manager of every NetUtil: at most 3 transfers at once,
    // 10-second silence time-out, created on first use and kept for the
    // process. Each request goes out at most once.
    static NetConnection &getManger();

    static constexpr int kTimeoutMs = 10000;    // silence time-out of every transfer
    static constexpr int kRetryDelayMs = 3000;  // before a not-ready data file is asked for again
    // Bounds per kind of transfer: request texts (8 MB reply, 30 s in all),
    // data files (256 MB, 30 minutes), pictures (32 MB, 5 minutes). Data
    // files and pictures also fail when fewer than 1 KB arrive in 10 s.
    static NetLimits textLimits();
    static NetLimits fileLimits();
    static NetLimits pictureLimits();
    // What the day log keeps of a reply: the whole text up to this length,
    // else its head and its length.
    static constexpr int kMaxLoggedChars = 64 * 1024;
    static QString loggedHead(const QString &text);
    // The same for a text of which only the head and the length are at hand.
    static QString loggedHead(const QString &head, qint64 length);

    // Encoding of stored data files and the second try for replies.
    static constexpr unsigned long USINGENCODEING = Constance::CHARSET_GB18030;

    QString downLoadFileName() const { return m_downLoadFileName; }
    void setDownLoadFileName(const QString &name) { m_downLoadFileName = name; }
    // Retries scheduled so far by this object's data-file fetches; never reset.
    int downLoadIndex() const { return m_downLoadIndex; }
    void setDownLoadIndex(int index) { m_downLoadIndex = index; }
    int downLoadMaxCount() const { return 5; }
    double downLoadStep() const { return 3.0; }

    // The request-text exchange: posts data (the GB 18030 request bytes) as
    // the whole body to "/" + fileName. success gets the reply text (decoded
    // as UTF-8, else GB 18030); failure is told nothing about the cause.
    virtual void upAndDownFile(const QString &fileName, const QString &upFIleTupe, const QByteArray &data,
                               TextCallback success, FailureCallback failure);

    // The data-file fetch: asks for fileName, asks again after each "not
    // ready" reply (5 retries per object in all, 10 for "config.dat"), and
    // writes the text to saveFile (UTF-8 for "function", else GB 18030).
    // success gets saveFile. The reply goes to a file beside saveFile as it
    // arrives and takes its place only when it is whole and a text; a
    // failed fetch leaves saveFile as it was.
    virtual void downloadFile(const QString &fileName, const QString &downFileType, const QString &saveFile,
                              TextCallback success, ErrorCallback failure);

    // The picture fetch: stores the raw reply bytes at saveFile unless a file
    // is already there. Not retried.
    virtual void downloadFileImage(const QString &fileName, const QString &downFileType, const QString &saveFile,
                                   TextCallback success, ErrorCallback failure);

    // A form POST prepared but not sent: the request and its body (content
    // UTF-8). Nothing when url is not a valid http address.
    struct PreparedPost
    {
        QNetworkRequest request;
        QByteArray body;
    };
    virtual std::optional<PreparedPost> postRequestWithURL(const QString &url, const QString &content);

    // Delay before a not-ready data file is asked for again (3000 ms).
    static void setRetryDelay(int ms);
    static int retryDelay();
    // Time-out of each transfer of the shared manager (10000 ms).
    static void setTimeout(int ms);
    // The built-in retry delay, time-out and request-text limits again.
    static void restoreDefaults();

    // "http://" + server address:port + "/" + fileName, the name
    // percent-encoded with the URL-query character set.
    static QByteArray encodeFileName(const QString &fileName);
    static QUrl serverUrl(const QString &fileName);

protected:
    NetUtil();

    // Transfer layer; a subclass may replace any step.
    using OptionalTextCallback = std::function<void(const std::optional<QString> &)>;
    using TransferFailure = std::function<void(const NetTransferResult &)>;
    virtual std::pair<bool, QString> uploadFile(const QString &fileName, const QString &fileType, const QByteArray &data,
                                                OptionalTextCallback success, TransferFailure failure);
    virtual std::pair<bool, QString> sendFileForm(const QString &action, const QString &fileName,
                                                  const QString &fileType, const QByteArray &data,
                                                  OptionalTextCallback success, TransferFailure failure);
    // The data-file fetch's transfer: sends the request and writes the reply
    // body to staged as it arrives; success once the reply is whole.
    virtual std::pair<bool, QString> fetchFileToStaging(const QString &fileName, const QString &downFileType,
                                                        const std::shared_ptr<StagedFile> &staged,
                                                        std::function<void()> success, TransferFailure failure);
    virtual std::pair<bool, QString> fetchFileData(const QString &fileName, const QString &downFileType,
                                                   std::function<void(const QByteArray &)> success,
                                                   TransferFailure failure);
    // What a decoded upload reply becomes, by the reply mode.
    virtual void handleUploadReply(const QString &text, TextCallback success, FailureCallback failure);
    // The reply mode: Constance::NETSENDMODE ("JSON").
    virtual QString replyMode() const;

private:
    std::shared_ptr<NetUtil> keepAlive();

    QString m_downLoadFileName;
    int m_downLoadIndex = 0;
};

using NetUtilPtr = std::shared_ptr<NetUtil>;
