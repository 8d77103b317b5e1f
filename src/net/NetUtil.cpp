#include "net/NetUtil.h"

#include "foundation/Constance.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "platform/AppFolders.h"
#include "platform/MainQueue.h"
#include "platform/TextCodec.h"
#include "net/StagedFile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>

namespace {

int g_retryDelayMs = NetUtil::kRetryDelayMs;

const QString kConnectionFailed = QStringLiteral("服务器连接失败");
const QString kSaveFailed = QStringLiteral("文件保存失败");
// What a data file that is not ready yet holds.
const QByteArray kNotReadyMark = R"(success_flag":"0)";

void dayLog(const QString &text)
{
    LogFile::writeLog(LogFile::folderPath(), text);
}

// Reply texts may carry card numbers and codes: masked on their way to the
// log, and only their head when they are long. One reply is logged three
// times in a row, so its masked form is kept.
void logReply(const QString &text, int copies = 1)
{
    static QString lastText;
    static QString lastMasked;
    if (text != lastText || lastMasked.isNull()) {
        lastText = text;
        lastMasked = LogFile::masked(NetUtil::loggedHead(text));
    }
    LogFile::writeLogs(LogFile::folderPath(), QStringList(copies, lastMasked));
}

// A data file's text, of which the head and the length are at hand.
void logReplyHead(const QString &head, qint64 length)
{
    LogFile::writeLog(LogFile::folderPath(), LogFile::masked(NetUtil::loggedHead(head, length)));
}

// A finished data transfer: failures go to failure; a body is handed on as
// UTF-8 (logged) or, when it is not UTF-8, as GB 18030 (nullopt if neither).
void deliverText(const NetTransferResult &result,
                 const std::function<void(const std::optional<QString> &)> &success,
                 const std::function<void(const NetTransferResult &)> &failure)
{
    if (!result.ok) {
        failure(result);
        return;
    }
    if (const auto utf8 = platform::decodeUtf8(result.body)) {
        logReply(*utf8);
        success(utf8);
        return;
    }
    success(platform::decodeGb18030(result.body));
}

// "Boundary+" and two random 32-bit numbers as 8 upper-case hex digits each.
QByteArray makeBoundary()
{
    auto *random = QRandomGenerator::global();
    return "Boundary+" + QByteArray::number(random->generate(), 16).rightJustified(8, '0').toUpper()
           + QByteArray::number(random->generate(), 16).rightJustified(8, '0').toUpper();
}

} // namespace

NetUtil::NetUtil() = default;
NetUtil::~NetUtil() = default;

std::shared_ptr<NetUtil> NetUtil::create()
{
    return std::shared_ptr<NetUtil>(new NetUtil);
}

std::shared_ptr<NetUtil> NetUtil::keepAlive()
{
    return weak_from_this().lock();
}

NetConnection &NetUtil::getManger()
{
    // Made once and kept for the process.
    static NetConnection *manager = [] {
        auto *m = new NetConnection(3, kTimeoutMs);
        m->setLimits(textLimits());
        return m;
    }();
    return *manager;
}

NetLimits NetUtil::textLimits()
{
    return NetLimits{8 * 1024 * 1024, 30 * 1000};
}

NetLimits NetUtil::fileLimits()
{
    // Room for the base data of a menu of 100,000 dishes; a slow line may
    // take its time, but not for ever, and a server that sends next to
    // nothing (under 1 KB in 10 s) does not hold the sync for half an hour.
    return NetLimits{256 * 1024 * 1024, 30 * 60 * 1000, 1024, 10 * 1000};
}

NetLimits NetUtil::pictureLimits()
{
    return NetLimits{32 * 1024 * 1024, 5 * 60 * 1000, 1024, 10 * 1000};
}

QString NetUtil::loggedHead(const QString &text)
{
    return loggedHead(text, text.size());
}

QString NetUtil::loggedHead(const QString &head, qint64 length)
{
    if (length <= kMaxLoggedChars)
        return head;
    return head.left(kMaxLoggedChars) + QStringLiteral("…(%1 characters in all)").arg(length);
}

void NetUtil::restoreDefaults()
{
    g_retryDelayMs = kRetryDelayMs;
    getManger().setTimeout(kTimeoutMs);
    getManger().setLimits(textLimits());
}

void NetUtil::setRetryDelay(int ms)
{
    g_retryDelayMs = ms;
}

int NetUtil::retryDelay()
{
    return g_retryDelayMs;
}

void NetUtil::setTimeout(int ms)
{
    getManger().setTimeout(ms);
}

QByteArray NetUtil::encodeFileName(const QString &fileName)
{
    // Letters, digits and - . _ ~ stay by default; the rest of the URL-query set too.
    return fileName.toUtf8().toPercentEncoding("!$&'()*+,;=:@/?");
}

QUrl NetUtil::serverUrl(const QString &fileName)
{
    const QByteArray url = "http://" + MenuTools::getTotalIP().toUtf8() + "/" + encodeFileName(fileName);
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

// ---- request-text exchange -------------------------------------------------

void NetUtil::upAndDownFile(const QString &fileName, const QString &upFIleTupe, const QByteArray &data,
                            TextCallback success, FailureCallback failure)
{
    const auto keep = keepAlive();
    QPointer<NetUtil> self(this);
    uploadFile(
        fileName, upFIleTupe, data,
        [keep, self, success, failure](const std::optional<QString> &text) {
            // Bytes valid in neither UTF-8 nor GB 18030 are no reply text.
            if (!text || !self) {
                failure();
                return;
            }
            self->handleUploadReply(*text, success, failure);
        },
        [failure](const NetTransferResult &) { failure(); });
}

std::pair<bool, QString> NetUtil::uploadFile(const QString &fileName, const QString &fileType, const QByteArray &data,
                                             OptionalTextCallback success, TransferFailure failure)
{
    return sendFileForm(Constance::NET_ACTION_UP, fileName, fileType, data, std::move(success), std::move(failure));
}

std::pair<bool, QString> NetUtil::sendFileForm(const QString &action, const QString &fileName, const QString &fileType,
                                               const QByteArray &data, OptionalTextCallback success,
                                               TransferFailure failure)
{
    NetConnection &manager = getManger();
    const QUrl url = serverUrl(fileName);
    manager.setHeader("action", action.toUtf8());
    manager.setHeader("filename", fileName.toUtf8());
    manager.setHeader("filetype", fileType.toUtf8());
    manager.setHeader("devicetype", "iosMenu");
    manager.setHeader("Connection", "Keep-Alive");
    manager.setHeader("Charset", "UTF-8");
    // The body is the request bytes alone; the boundary only names the form.
    manager.post(url, data, "multipart/form-data; boundary=" + makeBoundary(),
                 [success, failure](const NetTransferResult &result) { deliverText(result, success, failure); });
    return {true, QString()};
}

QString NetUtil::replyMode() const
{
    return Constance::NETSENDMODE;
}

void NetUtil::handleUploadReply(const QString &text, TextCallback success, FailureCallback failure)
{
    const QString mode = replyMode();
    if (mode == QLatin1String("FILE")) {
        // The reply names a file the server prepared; fetch it into the
        // download folder, but only under a name that stays in that folder.
        const QString path = MenuTools::joinFileName(MenuTools::getDownLoadDir(), text);
        if (path.isEmpty()) {
            failure();
            return;
        }
        downloadFile(
            text, Constance::DOWN_FILE_TSLOG, path,
            [success](const QString &saved) {
                dayLog(saved);
                success(saved);
            },
            [failure](const NetError &) { failure(); });
        return;
    }
    if (mode == QLatin1String("JSON")) {
        logReply(text, 2);
        success(text);
        return;
    }
    failure();
}

// ---- data-file fetch -------------------------------------------------------

std::pair<bool, QString> NetUtil::fetchFileToStaging(const QString &fileName, const QString &downFileType,
                                                     const std::shared_ptr<StagedFile> &staged,
                                                     std::function<void()> success, TransferFailure failure)
{
    Q_UNUSED(downFileType);
    NetConnection &manager = getManger();
    const QUrl url = serverUrl(fileName);
    dayLog(url.toString(QUrl::FullyEncoded));
    // No header of its own: it carries whatever the last upload or picture fetch set.
    manager.post(
        url, QByteArray(), QByteArray(),
        [success, failure](const NetTransferResult &result) {
            if (result.ok)
                success();
            else
                failure(result);
        },
        fileLimits(), [staged](const char *data, qint64 size) { return staged->append(data, size); });
    return {true, QString()};
}

void NetUtil::downloadFile(const QString &fileName, const QString &downFileType, const QString &saveFile,
                           TextCallback success, ErrorCallback failure)
{
    const auto keep = keepAlive();
    QPointer<NetUtil> self(this);
    auto staged = std::make_shared<StagedFile>(saveFile);
    if (!staged->open()) {
        // Nothing could be stored there: the server is not asked.
        platform::runOnMain(nullptr, [failure] { failure(NetError{kSaveFailed, Constance::ERROR_CODE_9003}); });
        return;
    }
    fetchFileToStaging(
        fileName, downFileType, staged,
        [keep, self, fileName, downFileType, saveFile, staged, success, failure] {
            // The reply is a text in UTF-8 (logged) or else GB 18030.
            const StagedFile::Scan scan = staged->scan(kNotReadyMark, kMaxLoggedChars);
            if (scan.encoding == StagedFile::Encoding::Invalid || !self) {
                failure(NetError{kConnectionFailed, Constance::ERROR_CODE_9002});
                return;
            }
            if (scan.encoding == StagedFile::Encoding::Utf8)
                logReplyHead(scan.head, scan.length);
            if (scan.found) {
                const int limit = fileName == Constance::DOWN_FILE_NAME_CONFIG ? 10 : 5;
                if (self->m_downLoadIndex >= limit) {
                    failure(NetError{kConnectionFailed, Constance::ERROR_CODE_9001});
                    return;
                }
                // The retry holds the object: it goes on after the caller let go.
                platform::runAfter(g_retryDelayMs, self, [keep, self, fileName, downFileType, saveFile, success, failure] {
                    self->downloadFile(fileName, downFileType, saveFile, success, failure);
                });
                ++self->m_downLoadIndex;
                return;
            }
            const auto encoding = downFileType == Constance::DOWN_FILE_FUNC ? StagedFile::Encoding::Utf8
                                                                             : StagedFile::Encoding::Gb18030;
            if (!staged->store(scan, encoding)) {
                failure(NetError{kSaveFailed, Constance::ERROR_CODE_9003});
                return;
            }
            success(saveFile);
        },
        [staged, failure](const NetTransferResult &) {
            failure(NetError{staged->writeFailed() ? kSaveFailed : kConnectionFailed,
                             staged->writeFailed() ? Constance::ERROR_CODE_9003 : Constance::ERROR_CODE_9002});
        });
}

// ---- picture fetch ---------------------------------------------------------

std::pair<bool, QString> NetUtil::fetchFileData(const QString &fileName, const QString &downFileType,
                                                std::function<void(const QByteArray &)> success,
                                                TransferFailure failure)
{
    NetConnection &manager = getManger();
    const QByteArray encoded = encodeFileName(fileName);
    const QUrl url = serverUrl(fileName);
    dayLog(url.toString(QUrl::FullyEncoded));

    const QList<QPair<QByteArray, QByteArray>> headers{
        {"action", "downfile"},
        {"filename", encoded},
        {"filetype", downFileType.toUtf8()},
        {"devicetype", "iosMenu"},
        {"Connection", "Keep-Alive"},
        {"Charset", "UTF-8"},
    };
    QJsonObject logged;
    for (const auto &h : headers) {
        manager.setHeader(h.first, h.second);
        logged.insert(QString::fromUtf8(h.first), QString::fromUtf8(h.second));
    }
    dayLog(QString::fromUtf8(QJsonDocument(logged).toJson(QJsonDocument::Compact)));

    manager.post(url, QByteArray(), QByteArray(), [success, failure](const NetTransferResult &result) {
        if (!result.ok) {
            dayLog(QStringLiteral("请求失败"));
            failure(result);
            return;
        }
        const QString text = NetUtil::loggedHead(platform::decodeUtf8(result.body).value_or(QString()));
        dayLog(text);
        dayLog(text);
        success(result.body);
    }, pictureLimits());
    return {true, QString()};
}

void NetUtil::downloadFileImage(const QString &fileName, const QString &downFileType, const QString &saveFile,
                                TextCallback success, ErrorCallback failure)
{
    const auto keep = keepAlive();
    fetchFileData(
        fileName, downFileType,
        [keep, saveFile, success, failure](const QByteArray &bytes) {
            // An existing picture stays as it is.
            if (!QFileInfo::exists(saveFile) && !platform::writeFileAtomically(saveFile, bytes)) {
                failure(NetError{kSaveFailed, Constance::ERROR_CODE_9003});
                return;
            }
            success(saveFile);
        },
        [failure](const NetTransferResult &) { failure(NetError{kConnectionFailed, Constance::ERROR_CODE_9002}); });
}

// ---- prepared form request -------------------------------------------------

std::optional<NetUtil::PreparedPost> NetUtil::postRequestWithURL(const QString &url, const QString &content)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")))
        return std::nullopt;
    PreparedPost post;
    post.request = QNetworkRequest(parsed);
    post.request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    post.body = content.toUtf8();
    return post;
}
