// Data-file and picture fetches against the POS simulator.
#include "NetTestSupport.h"

#include "net/NetUtil.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <gtest/gtest.h>

using possim::ReplyEncoding;
using possim::SimReply;
using possim::SimRequest;

namespace {

// Drives NetUtil's data-file and picture fetches against the simulator and checks what each fetch
// stores on disk, reports through its callbacks and writes to the log. The fetch helper starts one
// download through a fresh or shared NetUtil, waits for the first callback and then lets the event
// loop run on, so a second callback would also be counted. The retry count for not-ready replies
// is kept on the NetUtil object and never reset, so earlier retries on one object shorten a later
// fetch. Transfer failures fail with 9002 without a retry, and a path that cannot be written fails
// with 9003.
const QString kBaseData = QStringLiteral("基础数据.txt");
const QString kNotReady = QStringLiteral(R"({"success_flag":"0","message":"文件未生成"})");

// Tallies the callbacks of one fetch; path keeps the last success's path and error the last
// failure, so total() tells one callback from two.
struct FetchOutcome
{
    int successes = 0;
    int failures = 0;
    QString path;
    NetError error;
    int total() const { return successes + failures; }
};

// A missing or unreadable file reads as an empty array, so a comparison with expected bytes also
// fails when nothing was stored.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NetUtilFetchTest : public NetFixture
{
protected:
    // Chooses the picture call when picture is set. It waits for the first callback and then
    // settles, so a second callback, if any, is counted in out before out is returned.
    FetchOutcome fetch(const NetUtilPtr &net, const QString &name, const QString &type, const QString &path,
                       bool picture = false)
    {
        FetchOutcome out;
        auto success = [&](const QString &p) {
            ++out.successes;
            out.path = p;
        };
        auto failure = [&](const NetError &e) {
            ++out.failures;
            out.error = e;
        };
        if (picture)
            net->downloadFileImage(name, type, path, success, failure);
        else
            net->downloadFile(name, type, path, success, failure);
        // A wait that runs out is recorded without stopping the test, and the caller then sees an
        // outcome with no callbacks.
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.total() > 0; }));
        settle();
        return out;
    }
};

// For the base-data file, six requests go out (the first and five retries) before the failure; the
// test expects eleven for config.dat. In both cases every request asks for the same file and
// nothing is written.
TEST_F(NetUtilFetchTest, AFileThatStaysNotReadyIsAskedForSixTimesThenFails9001)
{
    struct Case
    {
        QString name;
        int requests;
    };
    for (const Case &c : {Case{kBaseData, 6}, Case{QStringLiteral("config.dat"), 11}}) {
        SCOPED_TRACE(c.name.toStdString());
        sim->clearRequests();
        // -1 keeps the file not ready for every request.
        sim->setNotReady(c.name, -1);
        // Each case uses a fresh NetUtil, so its retry count starts from zero.
        const auto out = fetch(NetUtil::create(), c.name, QStringLiteral("basedata"), savedPath(c.name));
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.successes, 0);
        EXPECT_EQ(out.error.domain, QStringLiteral("服务器连接失败"));
        EXPECT_EQ(out.error.code, 9001);
        EXPECT_EQ(sim->requestCount(), c.requests);
        EXPECT_FALSE(QFileInfo::exists(savedPath(c.name)));
        for (const SimRequest &r : sim->requests())
            EXPECT_EQ(r.path, c.name);
    }
}

// Two not-ready replies and then the file make three requests. The count left at 2 shows that only
// not-ready replies move it, not the final success.
TEST_F(NetUtilFetchTest, NotReadyRepliesThenTheFile)
{
    writeServedFile(kBaseData, platform::encodeGb18030(QStringLiteral("{\"item_list\":[\"宫保鸡丁\"]}")));
    sim->setNotReady(kBaseData, 2);
    auto net = NetUtil::create();
    const auto out = fetch(net, kBaseData, QStringLiteral("basedata"), savedPath(kBaseData));
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.path, savedPath(kBaseData));
    EXPECT_EQ(sim->requestCount(), 3);
    EXPECT_EQ(net->downLoadIndex(), 2);
    EXPECT_EQ(readFile(savedPath(kBaseData)), platform::encodeGb18030(QStringLiteral("{\"item_list\":[\"宫保鸡丁\"]}")));
}

// The first fetch meets three not-ready replies and leaves the count at 3. The second fetch on the
// same object starts there: two not-ready replies take it to 4 and 5, each with a retry, and the
// third, met at 5, fails with 9001 without moving the count. That gives three requests and a count
// of 5.
TEST_F(NetUtilFetchTest, TheRetryCountBelongsToTheObjectAndIsNeverReset)
{
    auto net = NetUtil::create();
    writeServedFile(QStringLiteral("a.txt"), "a");
    sim->setNotReady(QStringLiteral("a.txt"), 3);
    EXPECT_EQ(fetch(net, QStringLiteral("a.txt"), QStringLiteral("basedata"), savedPath("a.txt")).successes, 1);
    EXPECT_EQ(net->downLoadIndex(), 3);

    sim->clearRequests();
    sim->setNotReady(QStringLiteral("b.txt"), -1);
    const auto out = fetch(net, QStringLiteral("b.txt"), QStringLiteral("basedata"), savedPath("b.txt"));
    EXPECT_EQ(out.error.code, 9001);
    EXPECT_EQ(sim->requestCount(), 3); // two retries were left
    EXPECT_EQ(net->downLoadIndex(), 5);
}

// With the count set to 5, every reply goes out once and is either taken as not ready and fails
// 9001, or stored as text. Only the exact, case-sensitive sequence with no blank counts, and it is
// found even 5000 characters into the reply.
TEST_F(NetUtilFetchTest, OnlyTheExactNotReadyTextCounts)
{
    struct Case
    {
        const char *name;
        QString reply;
        bool written;
    };
    // The marker here lacks its closing quote, so the match is on the text up to the 0.
    const QString longFile = QString(5000, QLatin1Char('x')) + QStringLiteral(R"("success_flag":"0)") + QString(10, QLatin1Char('y'));
    const QList<Case> cases{
        {"blank after the colon", QStringLiteral(R"({"success_flag": "0","message":"未生成"})"), true},
        {"flag 1", QStringLiteral(R"({"success_flag":"1"})"), true},
        {"inside a long file", longFile, false},
        {"upper case", QStringLiteral(R"({"SUCCESS_FLAG":"0"})"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(savedPath("f.txt"));
        // Every request, whatever it asks for, is answered with this case's reply.
        sim->setIntercept([&](const SimRequest &) -> std::optional<SimReply> { return SimReply::plain(c.reply); });
        auto net = NetUtil::create();
        net->setDownLoadIndex(5); // no retry left: a not-ready reply fails at once
        sim->clearRequests();
        const auto out = fetch(net, QStringLiteral("f.txt"), QStringLiteral("basedata"), savedPath("f.txt"));
        EXPECT_EQ(sim->uploadCount(QStringLiteral("f.txt")), 1);
        EXPECT_EQ(out.successes, c.written ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(savedPath("f.txt")), c.written);
        if (c.written) {
            // A stored basedata reply is its text encoded as GB 18030.
            EXPECT_EQ(readFile(savedPath("f.txt")), platform::encodeGb18030(c.reply));
        } else {
            EXPECT_EQ(out.error.code, 9001);
        }
    }
}

// The type alone decides the stored encoding. "function" stores UTF-8, and the other types shown
// store GB 18030, whatever encoding the simulator sent the text in.
TEST_F(NetUtilFetchTest, TheDownloadTypeChoosesTheEncodingOfTheStoredFile)
{
    const QString text = QStringLiteral("{\"name\":\"红烧肉\"}");
    struct Case
    {
        QString type;
        ReplyEncoding sent;
        QByteArray stored;
    };
    const QList<Case> cases{
        {QStringLiteral("function"), ReplyEncoding::Gb18030, text.toUtf8()},
        {QStringLiteral("basedata"), ReplyEncoding::Utf8, platform::encodeGb18030(text)},
        {QStringLiteral("config"), ReplyEncoding::Utf8, platform::encodeGb18030(text)},
        {QStringLiteral("tslog"), ReplyEncoding::Gb18030, platform::encodeGb18030(text)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        sim->setIntercept([&](const SimRequest &) -> std::optional<SimReply> { return SimReply::plain(text, c.sent); });
        // An existing file is replaced.
        QFile old(savedPath("t.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new, so a leftover tail would show in the comparison.
        old.write("old content that is longer than the new one");
        old.close();
        const auto out = fetch(NetUtil::create(), QStringLiteral("t.txt"), c.type, savedPath("t.txt"));
        EXPECT_EQ(out.successes, 1);
        EXPECT_EQ(readFile(savedPath("t.txt")), c.stored);
    }
}

// The reply goes to disk as it arrives and is put in place once, whole:
// what is stored is what decoding the reply and encoding it for its type
// gives (UTF-8 for "function", else GB 18030), however the text falls across
// the pieces it is read in, with or without a byte order mark.
TEST_F(NetUtilFetchTest, TheStoredFileIsTheReplyDecodedAndEncodedForItsType)
{
    const QString chinese = QStringLiteral("{\"name\":\"红烧肉\",\"memo\":\"少辣\"}");
    QString longText; // multi-byte characters across the megabyte pieces
    while (longText.size() < 700 * 1024)
        longText += QStringLiteral("宫保鸡丁𠀀,");
    const QString noPunctuation(600 * 1024, QChar(0x9E21)); // "鸡" only: no byte below 0x30 for long
    struct Case
    {
        const char *name;
        QByteArray reply;
    };
    const QList<Case> cases{
        {"ASCII", "{\"item_list\":[]}"},
        {"empty", ""},
        {"UTF-8", chinese.toUtf8()},
        {"GB 18030", platform::encodeGb18030(chinese)},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + chinese.toUtf8()},
        {"GB 18030 with a byte order mark", "\x84\x31\x95\x33" + platform::encodeGb18030(chinese)},
        {"UTF-8, a character without a GB 18030 form", (QStringLiteral("辣") + QChar(0xE78D)).toUtf8()},
        {"UTF-8, a byte order mark inside", (QStringLiteral("a") + QChar(0xFEFF) + QStringLiteral("b")).toUtf8()},
        {"long UTF-8", longText.toUtf8()},
        {"long GB 18030", platform::encodeGb18030(longText)},
        {"GB 18030 without punctuation", platform::encodeGb18030(noPunctuation)},
        // Not UTF-8 (its last character is cut), but two characters of GB 18030.
        {"UTF-8 cut inside its last character", "{\"a\":\"" + QStringLiteral("中").toUtf8().left(2)},
    };
    for (const Case &c : cases) {
        // Each reply is fetched as basedata and then as function into the same path, so every run
        // also replaces the file the run before it stored.
        for (const QString type : {QStringLiteral("basedata"), QStringLiteral("function")}) {
            SCOPED_TRACE(std::string(c.name) + " as " + type.toStdString());
            sim->setIntercept([&](const SimRequest &) -> std::optional<SimReply> { return SimReply::bytes(c.reply); });
            // decodeReply is the reference decoder. Each case here must decode, and the expected
            // bytes follow from its text and the type.
            const std::optional<QString> text = platform::decodeReply(c.reply);
            ASSERT_TRUE(text.has_value());
            const QByteArray expected = type == QLatin1String("function") ? text->toUtf8() : platform::encodeGb18030(*text);
            int successes = 0;
            int failures = 0;
            NetUtil::create()->downloadFile(
                QStringLiteral("t.txt"), type, savedPath("t.txt"), [&](const QString &) { ++successes; },
                [&](const NetError &) { ++failures; });
            ASSERT_TRUE(testsupport::waitUntil([&] { return successes + failures > 0; }));
            EXPECT_EQ(successes, 1);
            // Comparing with == inside EXPECT_TRUE prints no byte arrays on a mismatch, and here
            // those run to megabytes.
            EXPECT_TRUE(readFile(savedPath("t.txt")) == expected);
            // Only replies that are valid UTF-8 get a log check: the last entry must equal
            // loggedHead of the decoded text.
            if (const auto utf8 = platform::decodeUtf8(c.reply)) {
                EXPECT_TRUE(logEntries().last() == NetUtil::loggedHead(*utf8)) << "a UTF-8 reply is logged, its head when long";
            }
            // After each fetch the saved folder must hold t.txt alone, with nothing staged beside
            // it.
            EXPECT_EQ(QDir(base() + QStringLiteral("/saved")).entryList(QDir::Files), QStringList{"t.txt"})
                << "a staged file was left";
        }
    }
}

// The not-ready text is found wherever it falls, also across two of the
// pieces a long reply is read in; a reply that is no text is not stored,
// also when it is one only up to its last character.
TEST_F(NetUtilFetchTest, TheNotReadyTextIsFoundAnywhereInALongReply)
{
    // The marker is 18 bytes long. Placed at 2^20 - 7, it has 7 bytes in the first megabyte and 11
    // in the next. The other positions put it at the very start, just past the boundary and after
    // three whole pieces.
    for (const qsizetype at : {qsizetype(0), qsizetype((1 << 20) - 7), qsizetype((1 << 20) + 100), qsizetype(3 << 20)}) {
        SCOPED_TRACE(at);
        QByteArray reply = QByteArray(at, 'x') + R"("success_flag":"0")" + QByteArray(1000, 'y');
        sim->setIntercept([&](const SimRequest &) -> std::optional<SimReply> { return SimReply::bytes(reply); });
        auto net = NetUtil::create();
        net->setDownLoadIndex(5); // no retry left
        const auto out = fetch(net, QStringLiteral("n.txt"), QStringLiteral("basedata"), savedPath("n.txt"));
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.error.code, 9001);
        // The failed fetch leaves the saved folder empty: no stored file and no staged one.
        EXPECT_TRUE(QDir(base() + QStringLiteral("/saved")).entryList(QDir::Files).isEmpty());
    }
    // Neither UTF-8 nor GB 18030, also when only the last character is cut.
    QByteArray longText;
    // The text runs past 3 MiB, so the cut character at its end lies several pieces in.
    while (longText.size() < 3 * 1024 * 1024)
        longText += "{\"name\":\"宫保鸡丁𠀀\"},";
    // The second reply is UTF-8 cut two bytes into a three-byte character. The third is GB 18030
    // with its final four-byte character cut to three bytes.
    const QList<QByteArray> noText{
        "\xFF\xFE{}",
        longText + QStringLiteral("中").toUtf8().left(2),
        platform::encodeGb18030(QString::fromUtf8(longText)) + platform::encodeGb18030(QStringLiteral("𠀀")).left(3),
    };
    for (const QByteArray &reply : noText) {
        SCOPED_TRACE(reply.size());
        // Each reply must be rejected by the reference decoder. The fetch then fails with 9002
        // rather than 9001 and stores nothing.
        ASSERT_FALSE(platform::decodeReply(reply).has_value());
        sim->setIntercept([&](const SimRequest &) -> std::optional<SimReply> { return SimReply::bytes(reply); });
        const auto invalid = fetch(NetUtil::create(), QStringLiteral("n.txt"), QStringLiteral("basedata"), savedPath("n.txt"));
        EXPECT_EQ(invalid.error.code, 9002);
        EXPECT_TRUE(QDir(base() + QStringLiteral("/saved")).entryList(QDir::Files).isEmpty());
    }
}

// Status 500, a dropped connection, a reply with no valid text and a closed port each fail with
// 9002 after a single attempt, for data files and pictures alike.
TEST_F(NetUtilFetchTest, TransferFailuresFail9002WithoutRetry)
{
    struct Case
    {
        const char *name;
        bool picture;
        std::function<void()> arrange;
        int arrivals = 1; // requests the server receives: each goes out once
    };
    auto status500 = [&] { sim->setIntercept([](const SimRequest &) -> std::optional<SimReply> { return SimReply::withStatus(500); }); };
    auto dropped = [&] { sim->setIntercept([](const SimRequest &) -> std::optional<SimReply> { return SimReply::dropped(); }); };
    auto invalid = [&] { sim->setIntercept([](const SimRequest &) -> std::optional<SimReply> { return SimReply::plain("x", ReplyEncoding::Invalid); }); };
    const QList<Case> cases{
        {"data file, status 500", false, status500}, {"picture, status 500", true, status500},
        {"data file, dropped", false, dropped},      {"picture, dropped", true, dropped},
        {"data file, no valid text", false, invalid},
        {"data file, closed port", false, [&] { pointAtClosedPort(); }, 0},
        {"picture, closed port", true, [&] { pointAtClosedPort(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        sim->clearRequests();
        // before marks where this case's log entries begin.
        const qsizetype before = logEntries().size();
        const auto out = fetch(NetUtil::create(), QStringLiteral("p.jpg"), QStringLiteral("config"), savedPath("p.jpg"), c.picture);
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.successes, 0);
        EXPECT_EQ(out.error.domain, QStringLiteral("服务器连接失败"));
        EXPECT_EQ(out.error.code, 9002);
        // With a closed port no request arrives, hence arrivals 0 for those cases.
        EXPECT_EQ(sim->requestCount(), c.arrivals);
        EXPECT_FALSE(QFileInfo::exists(savedPath("p.jpg")));
        if (c.picture) {
            // A failed picture fetch ends its log entries with a fixed failure message.
            EXPECT_EQ(logEntries().mid(before).last(), QStringLiteral("请求失败"));
        }
        // Points the settings back at the simulator's port, undoing pointAtClosedPort for the
        // cases that follow.
        platform::SettingsStore::setValue(QStringLiteral("SYS_PORT"), QString::number(sim->port()));
    }
}

// A picture is stored byte for byte. A second fetch still sends a request and reports the path,
// but leaves the stored file untouched.
TEST_F(NetUtilFetchTest, APictureIsStoredAsRawBytesUnlessAFileIsThere)
{
    const QString name = QStringLiteral("VORN_首页.jpg");
    const QByteArray jpeg("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x80\xff\xd9", 14);
    writeServedFile(name, jpeg);

    const qsizetype before = logEntries().size();
    const auto out = fetch(NetUtil::create(), name, QStringLiteral("config"), savedPath(name), true);
    ASSERT_EQ(out.successes, 1);
    EXPECT_EQ(out.path, savedPath(name));
    EXPECT_EQ(readFile(savedPath(name)), jpeg);

    const SimRequest r = sim->lastRequest();
    // The name in percent-encoded form, as it must appear in both the request target and the
    // filename header.
    const QByteArray encoded = "VORN_%E9%A6%96%E9%A1%B5.jpg";
    EXPECT_EQ(r.target, "/" + encoded);
    EXPECT_EQ(r.header("filename"), encoded);
    EXPECT_EQ(r.header("action"), "downfile");
    EXPECT_EQ(r.header("filetype"), "config");
    EXPECT_EQ(r.header("devicetype"), "iosMenu");
    EXPECT_EQ(r.header("Connection"), "Keep-Alive");
    EXPECT_EQ(r.header("Charset"), "UTF-8");
    // A fetch sends no body.
    EXPECT_TRUE(r.body.isEmpty());

    // Logged: the URL, the six headers as one compact JSON object, the reply twice.
    const QStringList entries = logEntries().mid(before);
    // Four entries: the URL, the headers as JSON, and the reply twice, both empty for a picture.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0], QStringLiteral("http://127.0.0.1:%1/").arg(sim->port()) + QString::fromLatin1(encoded));
    const QJsonObject headers = QJsonDocument::fromJson(entries[1].toUtf8()).object();
    EXPECT_EQ(headers.size(), 6);
    EXPECT_EQ(headers.value("action").toString(), QStringLiteral("downfile"));
    EXPECT_EQ(headers.value("filename").toString(), QString::fromLatin1(encoded));
    // No blank anywhere in the headers entry, so the JSON is written compact.
    EXPECT_FALSE(entries[1].contains(QLatin1Char(' ')));
    EXPECT_EQ(entries[2], QString());
    EXPECT_EQ(entries[3], QString());

    // A second fetch leaves the stored picture alone and still reports its path.
    writeServedFile(name, "another picture");
    const auto again = fetch(NetUtil::create(), name, QStringLiteral("config"), savedPath(name), true);
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(again.path, savedPath(name));
    EXPECT_EQ(readFile(savedPath(name)), jpeg);
    // Both fetches reached the simulator, so keeping the old file does not come from skipping the
    // request.
    EXPECT_EQ(sim->requestCount(), 2);
}

// A regular file where the target's folder should be makes the write fail with 9003, for a data
// file and a picture alike.
TEST_F(NetUtilFetchTest, AFileThatCannotBeWrittenFails9003)
{
    writeServedFile(QStringLiteral("a.txt"), "text");
    writeServedFile(QStringLiteral("b.jpg"), "jpg");
    // A regular file where the folder should be.
    QFile blocker(base() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString dataPath = base() + QStringLiteral("/blocker/a.txt");
    const QString picturePath = base() + QStringLiteral("/blocker/b.jpg");

    const auto data = fetch(NetUtil::create(), QStringLiteral("a.txt"), QStringLiteral("basedata"), dataPath);
    EXPECT_EQ(data.failures, 1);
    EXPECT_EQ(data.error.code, 9003);
    const auto picture = fetch(NetUtil::create(), QStringLiteral("b.jpg"), QStringLiteral("config"), picturePath, true);
    EXPECT_EQ(picture.failures, 1);
    EXPECT_EQ(picture.error.code, 9003);
}

// A data fetch sends the action, filename and filetype headers left by the object's last upload or
// picture fetch. Only the multipart Content-Type is not carried over.
TEST_F(NetUtilFetchTest, HeadersSetByAnUploadOrAPictureFetchStayInForce)
{
    writeServedFile(QStringLiteral("p.jpg"), "jpg");
    writeServedFile(QStringLiteral("d.txt"), "data");
    auto net = NetUtil::create();

    int done = 0;
    net->upAndDownFile(QStringLiteral("BFZT_20240105123045678_001.TXT"), QStringLiteral("tslog"), "{}\r\n",
                       [&](const QString &) { ++done; }, [&] { ++done; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done == 1; }));
    // The request path is still d.txt; only the headers carry the upload's values.
    fetch(net, QStringLiteral("d.txt"), QStringLiteral("basedata"), savedPath("d.txt"));
    SimRequest r = sim->lastRequest();
    EXPECT_EQ(r.path, QStringLiteral("d.txt"));
    EXPECT_EQ(r.header("action"), "upfile");
    EXPECT_EQ(r.header("filename"), "BFZT_20240105123045678_001.TXT");
    EXPECT_EQ(r.header("filetype"), "tslog");
    EXPECT_EQ(r.header("devicetype"), "iosMenu");
    EXPECT_FALSE(r.header("Content-Type").startsWith("multipart")); // the boundary went with the upload only

    fetch(net, QStringLiteral("p.jpg"), QStringLiteral("config"), savedPath("p.jpg"), true);
    // The picture fetch has replaced the headers, so this data fetch carries the downfile action
    // and the picture's name and type.
    fetch(net, QStringLiteral("d.txt"), QStringLiteral("basedata"), savedPath("d2.txt"));
    r = sim->lastRequest();
    EXPECT_EQ(r.path, QStringLiteral("d.txt"));
    EXPECT_EQ(r.header("action"), "downfile");
    EXPECT_EQ(r.header("filename"), "p.jpg");
    EXPECT_EQ(r.header("filetype"), "config");
}

// A NetUtil whose only outside reference is dropped while a retry is pending still makes the retry
// and finishes the fetch.
TEST_F(NetUtilFetchTest, AScheduledRetryOutlivesTheScreenThatStartedIt)
{
    writeServedFile(kBaseData, "data");
    sim->setNotReady(kBaseData, 2);
    // A 100 ms delay leaves time to delete the screen between the first reply and the retry.
    NetUtil::setRetryDelay(100);

    FetchOutcome out;
    auto *screen = new QObject;
    {
        // The screen's own reference, gone with the screen.
        auto net = NetUtil::create();
        // The lambda owns a copy of the shared pointer. Destroying screen resets it and drops the
        // last reference held outside NetUtil.
        QObject::connect(screen, &QObject::destroyed, [net]() mutable { net.reset(); });
        net->downloadFile(kBaseData, QStringLiteral("basedata"), savedPath(kBaseData),
                          [&](const QString &p) { ++out.successes; out.path = p; },
                          [&](const NetError &) { ++out.failures; });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim->requestCount() == 1; }));
    settle(30); // the first not-ready reply has scheduled a retry
    delete screen;
    ASSERT_TRUE(testsupport::waitUntil([&] { return out.total() > 0; }));
    EXPECT_EQ(out.successes, 1);
    // Three requests (two not-ready replies and the file), the last two made after the screen was
    // gone.
    EXPECT_EQ(sim->requestCount(), 3);
    EXPECT_EQ(readFile(savedPath(kBaseData)), platform::encodeGb18030(QStringLiteral("data")));
}

} // namespace
