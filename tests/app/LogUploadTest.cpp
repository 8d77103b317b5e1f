// The log upload: the feedback text, the zip of the day files and the post
// to the feedback service (the simulator, on the port set for tests).
#include "AppTestEnv.h"

#include "app/LogArchive.h"
#include "app/LogUpload.h"
#include "app/SettingItemViewCtl.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "platform/ProgressOverlay.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <minizip/unzip.h>

using namespace apptest;

namespace {

// Tests the log upload from building the text to the screen flow. LogUpload's helpers build the
// feedback JSON text, percent-encode it into a form body and turn a reply into the text shown to
// the user. The screen tests tap the editor's button, then watch the progress overlay and the
// requests the simulator captures. The fixture's intercept answers only requests whose path, as
// UTF-8 bytes, equals kPath, records each one in posted, and returns status 500 while serviceDown
// is set. The zip that was sent is decoded again through readZip so its names, bytes and header
// bits can be checked.
const QByteArray kPath = "kq5server/dbi/feedback/uploadlogfeedbackjson";

// One unpacked zip entry: its bytes plus the raw version-made-by and general-purpose flag fields,
// kept so the tests can check the host system byte and the UTF-8 name bit.
struct ZipEntry
{
    QByteArray content;
    uLong madeBy = 0;
    uLong flag = 0;
};

// The entries of a zip file, by name.
QMap<QString, ZipEntry> readZip(const QByteArray &bytes)
{
    QMap<QString, ZipEntry> entries;
    // minizip opens archives by file name, so the bytes are first written into a temporary
    // directory that is removed when dir goes out of scope; if the write or the open fails, the
    // map comes back empty and the callers' key checks report it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.zip"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return entries;
    file.write(bytes);
    file.close();
    unzFile zf = unzOpen64(QFile::encodeName(path).constData());
    if (!zf)
        return entries;
    // Walks the entries in archive order; unzGoToNextFile stops returning UNZ_OK after the last
    // entry, which ends the loop.
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        unz_file_info64 info{};
        char name[512] = {};
        unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        ZipEntry entry;
        entry.madeBy = info.version;
        entry.flag = info.flag;
        // An entry that cannot be opened is still recorded with empty content, so a check on names
        // still sees it.
        if (unzOpenCurrentFile(zf) == UNZ_OK) {
            char buffer[4096];
            int n = 0;
            // unzReadCurrentFile returns the count of bytes read, 0 at the end and a negative code
            // on error; both of the last two stop the loop and keep what was read so far.
            while ((n = unzReadCurrentFile(zf, buffer, sizeof buffer)) > 0)
                entry.content.append(buffer, n);
            unzCloseCurrentFile(zf);
        }
        // Names are read as UTF-8, matching the flag bit the upload test checks; a repeated name
        // would overwrite the earlier entry in the map.
        entries.insert(QString::fromUtf8(name), entry);
    }
    unzClose(zf);
    return entries;
}

// Creates the parent folders first, so a test can write into a log folder it has just removed;
// ASSERT_TRUE in a void helper only returns from the helper and does not stop the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LogUploadScreen : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Returns nullopt for any other path, so only uploads are recorded in posted and answered
        // here; the failing replies are recorded too.
        sim().setIntercept([this](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
            if (request.path.toUtf8() != kPath)
                return std::nullopt;
            posted.append(request);
            if (serviceDown)
                return possim::SimReply::withStatus(500, QStringLiteral("down"));
            // A JSON content type with a msg field is the pairing that readReply turns into the
            // success text, as the ReplyReading rows show.
            possim::SimReply reply = possim::SimReply::plain(QStringLiteral(R"({"msg":"成功"})"));
            reply.contentType = "application/json;charset=UTF-8";
            return reply;
        });
        editor = new SettingItemViewCtl;
        // The shop id and name set here come back as shopId, shopName and the workCode prefix in
        // the posted feedback.
        editor->showMode = 5;
        editor->shop_id = QStringLiteral("12");
        editor->shop_name = QStringLiteral("总店");
        editor->makeRoot();
        // Every test taps the editor's controls, so setup stops early unless the editor is on
        // screen.
        ASSERT_TRUE(waitFor([this] { return editor->isOnScreen(); }));
    }

    // The "json" field of the last post, decoded.
    QJsonObject lastFeedback(QString *rawText = nullptr)
    {
        // With nothing posted an empty object is returned, so the field checks fail on empty
        // strings instead of crashing.
        if (posted.isEmpty())
            return {};
        const QByteArray body = posted.last().body;
        EXPECT_TRUE(body.startsWith("json="));
        EXPECT_FALSE(body.contains('+')) << "every '+' of the Base64 text is percent-encoded";
        // Skips the five bytes of "json=" and undoes the form encoding; rawText exposes the text
        // before parsing, because QJsonObject keeps only one value of the doubled subCode key.
        const QByteArray text = QByteArray::fromPercentEncoding(body.mid(5));
        if (rawText)
            *rawText = QString::fromUtf8(text);
        return QJsonDocument::fromJson(text).object();
    }

    // Text of the top visible overlay, or empty when none is shown; the tests poll it to follow
    // the flow from the busy upload message to the result notice.
    static QString overlayText()
    {
        const auto overlays = platform::ProgressOverlay::visibleOverlays();
        return overlays.isEmpty() ? QString() : overlays.last()->text();
    }
    // Whether the overlay on top shows the spinner: only while work runs.
    static bool overlayBusy()
    {
        const auto overlays = platform::ProgressOverlay::visibleOverlays();
        return !overlays.isEmpty() && overlays.last()->isBusy();
    }

    // Every intercepted upload, in arrival order.
    QList<possim::SimRequest> posted;
    // The intercept reads this at each request, so setting it before the tap makes that upload get
    // status 500.
    bool serviceDown = false;
    // QPointer, so the fixture is not left holding a dangling pointer if the screen deletes the
    // editor.
    QPointer<SettingItemViewCtl> editor;
};

} // namespace

TEST(LogUploadText, FeedbackTextIsOneJsonObjectWithSubCodeTwice)
{
    LogUpload::Feedback f;
    f.code = QStringLiteral("001");
    f.version = QStringLiteral("1.0.781");
    f.title = QStringLiteral("0000ABC345");
    f.shopId = QString();
    f.content = QStringLiteral("打印机\"卡纸\"\\n");
    // With an empty shop id, workCode is a dash, the given time as yyMMdd, a dash and "001"; the
    // screen test sees "12-" in front instead.
    f.workCode = LogUpload::workCodes(f.shopId, QDateTime(QDate(2024, 5, 6), QTime(9, 8, 7)));
    f.createTime = LogUpload::localData(QDateTime(QDate(2024, 5, 6), QTime(9, 8, 7)));
    const QString text = LogUpload::buildFeedbackText(f);
    EXPECT_TRUE(text.startsWith(QStringLiteral("{    \"code\":\"001\",    \"version\":\"1.0.781\",")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"creatorName\":\"Lumidesk - 1.0.781\",    \"subCode\":\"1\"}")));
    // buildFeedbackText assembles the text by hand with subCode twice; only the string, not the
    // parsed object, can show the count of 2.
    EXPECT_EQ(text.count(QStringLiteral("\"subCode\"")), 2);
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // The quotes and the backslash of the input survive a parse, so the builder escapes them; the
    // content gains a fixed prefix in front of the typed text.
    EXPECT_EQ(object.value("content").toString(), QStringLiteral("反馈：打印机\"卡纸\"\\n"));
    EXPECT_EQ(object.value("workCode").toString(), QStringLiteral("-240506-001"));
    EXPECT_EQ(object.value("createTime").toString(), QStringLiteral("2024-05-06 09:08:07"));
    // fileName keeps its fixed value even though no file was attached to f.
    EXPECT_EQ(object.value("fileName").toString(), QStringLiteral("logFile.zip"));
}

TEST(LogUploadText, FormBodyKeepsBase64Intact)
{
    const QString base64 = QStringLiteral("ab+/cd==");
    const QByteArray body = LogUpload::formBody(base64);
    // Base64 can hold +, / and =, which a form decoder on the receiving side would alter (+ as a
    // space), so formBody percent-encodes all three; the second check is the round trip that
    // lastFeedback performs.
    EXPECT_EQ(body, QByteArray("json=ab%2B%2Fcd%3D%3D"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(body.mid(5))), base64);
}

TEST(LogUploadText, ReplyReading)
{
    struct Case
    {
        int error;
        int status;
        QByteArray type;
        QByteArray body;
        QString shown;
    };
    // The text shown is a fixed prefix followed by msg, so the first two rows differ only in msg.
    // An html type still counts when the body parses. text/plain, status 500, a body that will not
    // parse and a network error all give the failure text. A JSON object without msg gives a third
    // text.
    const Case cases[] = {
        {0, 200, "application/json", R"({"msg":"成功"})", QStringLiteral("上传成功")},
        {0, 200, "text/html; charset=utf-8", R"({"msg":"ok"})", QStringLiteral("上传ok")},
        {0, 200, "text/plain", R"({"msg":"ok"})", QStringLiteral("上传失败")},
        {0, 500, "application/json", R"({"msg":"ok"})", QStringLiteral("上传失败")},
        {0, 200, "application/json", "not json", QStringLiteral("上传失败")},
        {1, 0, "", "", QStringLiteral("上传失败")},
        {0, 200, "text/json", R"({"other":1})", QStringLiteral("上传完成")},
    };
    for (const Case &c : cases) {
        const auto reply = LogUpload::readReply(c.error, QString(), c.status, c.type, c.body);
        EXPECT_EQ(LogUpload::resultText(reply, true), c.shown) << c.body.constData();
    }
    // The last argument of resultText says whether the archive was made; false appends a note to
    // the success text, as the missing-archive screen test sees.
    const auto ok = LogUpload::readReply(0, QString(), 200, "application/json", R"({"msg":"成功"})");
    EXPECT_EQ(LogUpload::resultText(ok, false), QStringLiteral("上传成功（日志打包失败，未附带日志）"));
}

TEST_F(LogUploadScreen, UploadSendsZipOfExactlyTheDayFiles)
{
    const QString folder = LogFile::folderPath();
    QDir(folder).removeRecursively();
    writeFile(folder + QStringLiteral("/20240505.txt"), "\n09:00:00 0000   第一天");
    // A 17-byte line head plus 5000 filler bytes gives the 5017 bytes checked below.
    writeFile(folder + QStringLiteral("/20240506.txt"), QByteArray("\n10:00:00 0000   ") + QByteArray(5000, 'x'));
    // A stale file at the archive path must neither be sent nor appear in the zip: the upload
    // builds the archive again from the day files.
    writeFile(LogFile::zipPath(), "stale archive");

    editor->textField->setText(QStringLiteral("打印机\"卡纸\""));
    tap(editor->buttonQr);
    // The result only arrives later, so a check made right after the tap still sees the busy
    // upload message.
    EXPECT_EQ(overlayText(), QStringLiteral("正在上传日志"));
    EXPECT_TRUE(overlayBusy());
    ASSERT_TRUE(waitFor([this] { return overlayText() == QStringLiteral("上传成功"); }));
    EXPECT_FALSE(overlayBusy()) << "a result is a notice, not work in progress";
    // A successful upload clears the typed text; FailedUploadKeepsTheText checks the opposite
    // case.
    EXPECT_TRUE(editor->textField->text().isEmpty());
    ASSERT_EQ(posted.size(), 1);
    // 33 is the length of application/x-www-form-urlencoded, so a charset suffix after it is
    // allowed.
    EXPECT_EQ(posted.last().header("Content-Type").left(33), QByteArray("application/x-www-form-urlencoded"));

    QString raw;
    const QJsonObject feedback = lastFeedback(&raw);
    EXPECT_EQ(raw.count(QStringLiteral("\"subCode\"")), 2);
    EXPECT_EQ(feedback.value("content").toString(), QStringLiteral("反馈：打印机\"卡纸\""));
    EXPECT_EQ(feedback.value("code").toString(), kDevNo);
    EXPECT_EQ(feedback.value("title").toString(), kMachineNo);
    EXPECT_EQ(feedback.value("shopId").toString(), QStringLiteral("12"));
    EXPECT_EQ(feedback.value("shopName").toString(), QStringLiteral("总店"));
    // The middle of workCode is the current date, so only the shop prefix and the "-001" ending
    // are checked.
    EXPECT_TRUE(feedback.value("workCode").toString().startsWith(QStringLiteral("12-")));
    EXPECT_TRUE(feedback.value("workCode").toString().endsWith(QStringLiteral("-001")));

    // With AbortOnBase64DecodingErrors any bad character gives an empty array, which then fails
    // the entry check.
    const QByteArray zip = QByteArray::fromBase64(feedback.value("file").toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const QMap<QString, ZipEntry> entries = readZip(zip);
    // Only the two day files, without the stale zip; QMap keeps the keys sorted by name.
    ASSERT_EQ(entries.keys(), (QStringList{QStringLiteral("20240505.txt"), QStringLiteral("20240506.txt")}));
    EXPECT_EQ(entries.value("20240505.txt").content, QByteArray("\n09:00:00 0000   第一天"));
    EXPECT_EQ(entries.value("20240506.txt").content.size(), 5017);
    for (const ZipEntry &entry : entries) {
        // In the zip format the high byte of version-made-by names the host system, where 3 is
        // Unix, and bit 11 of the general-purpose flag marks names as UTF-8.
        EXPECT_EQ(entry.madeBy >> 8, 3u) << "made by Unix";
        EXPECT_TRUE(entry.flag & (1u << 11)) << "names flagged as UTF-8";
    }
}

TEST_F(LogUploadScreen, EmptyFeedbackSendsNothingButBlanksAreSent)
{
    // With empty text the tap shows a notice that is not busy and posts nothing; spin gives any
    // queued work time to run before posted is checked.
    tap(editor->buttonQr);
    EXPECT_EQ(overlayText(), QStringLiteral("请输入反馈内容"));
    EXPECT_FALSE(overlayBusy());
    spin(100);
    EXPECT_TRUE(posted.isEmpty());
    ASSERT_TRUE(waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); }, 3000))
        << "the notice hides by itself";

    // Only empty text is refused: three spaces are not trimmed and are sent after the prefix.
    editor->textField->setText(QStringLiteral("   "));
    tap(editor->buttonQr);
    ASSERT_TRUE(waitFor([this] { return posted.size() == 1; }));
    EXPECT_EQ(lastFeedback().value("content").toString(), QStringLiteral("反馈：   "));
}

TEST_F(LogUploadScreen, MissingArchiveStillSendsFeedbackAndSaysSo)
{
    // A file where the log folder should be: no archive can be made.
    const QString folder = LogFile::folderPath();
    QDir(folder).removeRecursively();
    // writeFile creates the parent folder and puts a plain file at the folder path, so archiving
    // fails while the upload itself still goes ahead.
    writeFile(folder, "not a folder");
    editor->textField->setText(QStringLiteral("无法下单"));
    tap(editor->buttonQr);
    // Waits for both the post and the notice, because the notice text alone begins like the plain
    // success text.
    ASSERT_TRUE(waitFor([this] { return !posted.isEmpty() && overlayText().startsWith(QStringLiteral("上传成功")); }));
    EXPECT_EQ(overlayText(), QStringLiteral("上传成功（日志打包失败，未附带日志）"));
    const QJsonObject feedback = lastFeedback();
    // Without an archive the file field is empty, but fileName still carries its fixed value.
    EXPECT_EQ(feedback.value("file").toString(), QString());
    EXPECT_EQ(feedback.value("fileName").toString(), QStringLiteral("logFile.zip"));
    // A failed archive leaves no zip at the archive path.
    EXPECT_FALSE(QFile::exists(LogFile::zipPath()));
}

TEST_F(LogUploadScreen, FailedUploadKeepsTheText)
{
    serviceDown = true;
    editor->textField->setText(QStringLiteral("无法下单"));
    tap(editor->buttonQr);
    ASSERT_TRUE(waitFor([] { return overlayText() == QStringLiteral("上传失败"); }));
    EXPECT_FALSE(overlayBusy()) << "a failure must not look as if it were still working";
    EXPECT_EQ(editor->textField->text(), QStringLiteral("无法下单"));
    // top() is the screen now on top; a failed upload does not close the editor.
    EXPECT_EQ(top(), editor) << "the editor stays open";
    // One post only: the failure is not retried.
    EXPECT_EQ(posted.size(), 1);
}

TEST(LogArchiveFile, ReplacesAnOldArchiveAndSkipsSubFolders)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("LogFile"));
    writeFile(folder + QStringLiteral("/a.txt"), "A");
    // Sub folders are skipped, so "sub" does not become an entry.
    QDir().mkpath(folder + QStringLiteral("/sub"));
    writeFile(dir.filePath(QStringLiteral("LogFile.zip")), "old");
    // The old file at the target path is replaced, not added to: the zip read back holds only
    // a.txt.
    ASSERT_TRUE(LogArchive::create(folder, dir.filePath(QStringLiteral("LogFile.zip"))));
    QFile zip(dir.filePath(QStringLiteral("LogFile.zip")));
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_EQ(readZip(zip.readAll()).keys(), QStringList{QStringLiteral("a.txt")});
    // A missing source folder makes create return false and leave no file behind.
    EXPECT_FALSE(LogArchive::create(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("x.zip"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.zip"))));
}
