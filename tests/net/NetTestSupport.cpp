/*
 * Builds the shared network-test fixture: each test gets fresh folders, a clock held to one fixed
 * day, a POS simulator on a free loopback port, and settings that point the client at that port,
 * with short retry delays and time-outs. TearDown undoes these steps in order: the simulator
 * first, then the clock and transport defaults, then the folders. The helpers read the day log,
 * write files for the simulator to serve, and let the event loop run idle. They also describe four
 * kinds of transport call, so one test body can run over each.
 */
#include "NetTestSupport.h"

#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/SysSetting.h"
#include "net/HttpWorkTool.h"
#include "net/NetClock.h"
#include "net/NetUtil.h"
#include "platform/SettingsStore.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <zlib.h>

QByteArray gzip(const QByteArray &plain, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    // One Z_FINISH pass needs room for the whole stream, so the buffer is deflateBound plus 64
    // bytes; it is cut down to total_out afterwards.
    QByteArray out(qsizetype(deflateBound(&z, uLong(plain.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

void NetFixture::SetUp()
{
    FreshRootsTest::SetUp();
    // A clock of a fixed day that runs on from noon: the day log's file
    // does not change under a test run across midnight.
    auto running = std::make_shared<QElapsedTimer>();
    // The lambda keeps the timer alive through the shared pointer after SetUp returns, so the
    // clock starts at noon and advances with real elapsed time.
    running->start();
    DeviceClock::set([running] { return QDateTime(QDate(2024, 1, 5), QTime(12, 0)).addMSecs(running->elapsed()); });
    dataDir = base() + QStringLiteral("/served");
    ASSERT_TRUE(QDir().mkpath(dataDir));
    ASSERT_TRUE(QDir().mkpath(base() + QStringLiteral("/saved")));
    sim = std::make_unique<possim::PosSimServer>();
    sim->setDataDir(dataDir);
    // Port 0 lets the system pick a free port; sim->port() reads it back for SYS_PORT below.
    ASSERT_TRUE(sim->start(0));
    SysSetting firstUse; // a new device writes its default settings once; ours go over them
    platform::SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("127.0.0.1"));
    platform::SettingsStore::setValue(QStringLiteral("SYS_PORT"), QString::number(sim->port()));
    NetUtil::setRetryDelay(10);
    NetUtil::setTimeout(2000);
    HttpWorkTool::setTimeout(2000);
}

void NetFixture::TearDown()
{
    // The simulator is destroyed while its data folder under base() still exists, before
    // FreshRootsTest tears the folders down.
    sim.reset();
    DeviceClock::reset();
    NetUtil::restoreDefaults();
    HttpWorkTool::restoreDefaults();
    NetClock::resetSource();
    FreshRootsTest::TearDown();
}

void NetFixture::pointAtClosedPort()
{
    // Listening on port 0 and closing at once gives a loopback port number that nothing is
    // listening on.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    platform::SettingsStore::setValue(QStringLiteral("SYS_PORT"), QString::number(port));
}

QStringList NetFixture::logEntries()
{
    // With the fixture's clock the name is the day's date, so the path ends in "/20240105.txt".
    const QString path = LogFile::folderPath() + QLatin1Char('/')
                         + DeviceClock::now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Each split consumes the newline and the "hh:mm:ss nnnn" stamp before an entry; if the file
    // starts with a newline before its first stamp, the empty first piece is dropped.
    static const QRegularExpression stamp(QStringLiteral("\n\\d\\d:\\d\\d:\\d\\d \\d{4}   "));
    QStringList entries = text.split(stamp);
    if (!entries.isEmpty() && entries.first().isEmpty())
        entries.removeFirst();
    return entries;
}

void NetFixture::writeServedFile(const QString &name, const QByteArray &bytes)
{
    QFile f(QDir(dataDir).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void NetFixture::settle(int ms)
{
    // The condition is never true, so this waits the full ms.
    testsupport::waitUntil([] { return false; }, ms);
}

QString NetFixture::savedPath(const QString &name) const
{
    return base() + QStringLiteral("/saved/") + name;
}

possim::SimReply NetFixture::goodAnswer()
{
    return possim::SimReply::plain(QStringLiteral(R"({"success_flag":"1","message":""})"));
}

QList<TransportCall> NetFixture::transportCalls()
{
    // The request body uses CRLF line endings throughout, including after the closing brace.
    const QByteArray text = "{\r\n\"operation\":\"DC\",\r\n\"code\":\"001\"\r\n}\r\n";
    return {
        {"request text",
         [text](const QString &name, std::function<void(bool)> done) {
             NetUtil::create()->upAndDownFile(
                 name, QStringLiteral("tslog"), text, [done](const QString &) { done(true); }, [done] { done(false); });
         },
         [](int n) { return QStringLiteral("DC_2024010512304567%1_001.TXT").arg(n); }},
        {"JSON dictionary",
         [](const QString &name, std::function<void(bool)> done) {
             HttpWorkTool::shareInstance().request(
                 RequestType::POST, name, HttpWorkTool::identityParams(QStringLiteral("IOSBSQC")),
                 [done](const QJsonObject &) { done(true); }, [done](const QString &) { done(false); });
         },
         [](int n) { return QStringLiteral("IOSBSQC_2024010512304567%1_001.TXT").arg(n); }},
        {"data file",
         [this](const QString &name, std::function<void(bool)> done) {
             NetUtil::create()->downloadFile(
                 name, QStringLiteral("basedata"), savedPath(name), [done](const QString &) { done(true); },
                 [done](const NetError &) { done(false); });
         },
         [](int n) { return QStringLiteral("基础数据%1.txt").arg(n); }, true},
        {"picture",
         [this](const QString &name, std::function<void(bool)> done) {
             NetUtil::create()->downloadFileImage(
                 name, QStringLiteral("config"), savedPath(name), [done](const QString &) { done(true); },
                 [done](const NetError &) { done(false); });
         },
         [](int n) { return QStringLiteral("A10%1.jpg").arg(n); }, true},
    };
}
