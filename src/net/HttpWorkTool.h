#pragma once
#include "net/NetConnection.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class UserInfoModel;
class ConsumeHistoryModel;

// The HTTP method of a HttpWorkTool request.
enum class RequestType { GET, POST };
QString rawValue(RequestType type);
std::optional<RequestType> requestTypeFromRaw(const QString &raw);

// The shared client for the member and table-service requests: each request
// is a dictionary of texts sent as a UTF-8 JSON body, each reply a JSON object
// judged by its success_flag and message. It has a connection of its own (60
// seconds per request, no request headers kept between requests). Every call
// ends in exactly one of its two callbacks, on the main thread.
class HttpWorkTool : public QObject
{
    Q_OBJECT
public:
    using Params = QMap<QString, QString>;
    using DictionaryCallback = std::function<void(const QJsonObject &)>;
    using TextCallback = std::function<void(const QString &)>;

    // What the day log may hold of a request and its reply.
    enum class LogPolicy {
        Full,      // the parameters and the reply text
        MemberData // member number and card number masked; of the reply only the envelope
    };

    static HttpWorkTool &shareInstance();

    // Request-file names, each made on first use and kept for the process, so
    // every request of one operation in one run goes to the same path.
    static QString requestFileHYCX();
    static QString requestFileLSXF();
    static QString requestFileDYDC();
    static QString requestFileIOSBSQC();

    // Sends params to "http://" + server address:port + "/" + path.
    void request(RequestType method, const QString &path, const Params &params, DictionaryCallback success,
                 TextCallback failure, LogPolicy policy = LogPolicy::Full);
    // The same with a complete URL, used unchanged.
    void requestWithURL(RequestType method, const QString &url, const Params &params, DictionaryCallback success,
                        TextCallback failure, LogPolicy policy = LogPolicy::Full);
    // Judges one reply body: success with the object when success_flag is
    // the text "1"; else failure with message (when a text) or "暂未开通此功能".
    void handleReply(const QByteArray &body, DictionaryCallback success, TextCallback failure,
                     LogPolicy policy = LogPolicy::Full);
    // POST of params to a complete URL.
    void uploadTextZip(const QString &url, const Params &parama, DictionaryCallback successBlock,
                       TextCallback failerBlock);

    // Member login by number ("HYCX"). On success the new member record
    // becomes UserInfoModel::shareInstance() before successBlock runs.
    void loginWithNumber(const QString &number, std::function<void(const std::shared_ptr<UserInfoModel> &)> successBlock,
                         TextCallback failerBlock);
    // The logged-in member's consumption history ("LSXF").
    void getConsumeHistoryList(std::function<void(const std::shared_ptr<ConsumeHistoryModel> &)> successBlock,
                               TextCallback failerBlock);
    // Prints the guest bill of the waiter cart's chosen table ("DYDC").
    void printDeskContent(TextCallback successBlock, TextCallback failerBlock);
    // Calls up the dishes of the waiter cart's chosen table ("IOSBSQC").
    void qicaiDeskOperation(TextCallback successBlock, TextCallback failerBlock);

    // The identity and own keys of each request body.
    static Params identityParams(const QString &operation);

    // Silence time-out of each request (60000 ms); a request also ends after
    // 120 s in all, and a reply may hold 8 MB at most.
    static constexpr int kTimeoutMs = 60000;
    static NetLimits limits();
    static void setTimeout(int ms);
    static void restoreDefaults();
    NetConnection &connection() { return *m_connection; }

private:
    HttpWorkTool();
    void send(RequestType method, const QUrl &url, const QString &logged, const Params &params,
              DictionaryCallback success, TextCallback failure, LogPolicy policy);

    NetConnection *m_connection;
};
