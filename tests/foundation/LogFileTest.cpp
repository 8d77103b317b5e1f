// Day log files: entry layout, day files, pruning, archive and masking.
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <algorithm>
#include <ctime>

namespace {

// Each test starts from fresh roots and a clock fixed at 2024-01-05 12:30:45.678. Entries are then
// stamped "12:30:45 6780", where 678 ms is written as 678 followed by a 0, and they go to
// 20240105.txt.
class LogFileTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        setClock(QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45, 678)));
    }
    void TearDown() override
    {
        // The installed clock captures this fixture, so it is reset before the fixture goes away,
        // and the tests after this one read the system clock again.
        DeviceClock::reset();
        FreshRootsTest::TearDown();
    }
    void setClock(const QDateTime &moment)
    {
        m_now = moment;
        // The lambda reads m_now on every call, so the clock shows whatever m_now holds when the
        // log code asks.
        DeviceClock::set([this] { return m_now; });
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // An unreadable or missing file reads as empty, which differs from every expected content
        // here, since each starts with a newline.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void touch(const QString &path)
    {
        QFile file(path);
        // Opening for writing makes an empty file. A failed ASSERT here returns from this helper
        // only, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    static QStringList entries(const QString &folder)
    {
        // Hidden entries and folders are listed too, so pruning must remove those as well. The
        // list is sorted so comparisons do not depend on directory order.
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    QDateTime m_now;
};

// The system clock (no clock set) is local time and follows the system's
// own, reading after reading.
TEST(DeviceClockTest, TheSystemClockIsLocalTimeAndMovesOn)
{
    // No fixture sets a clock here, so reset makes DeviceClock fall back to the system clock.
    DeviceClock::reset();
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime first = DeviceClock::now();
    QDateTime last = first;
    // This spins until two readings differ, which shows the clock moves on rather than returning a
    // fixed moment.
    while (last == first)
        last = DeviceClock::now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(first.timeSpec(), Qt::LocalTime);
    EXPECT_LE(before, first);
    EXPECT_LT(first, last);
    EXPECT_LE(last, after);
    // A millisecond-exact match with the same moment rebuilt from epoch milliseconds shows the
    // reading is local wall time, not another zone labelled local.
    EXPECT_EQ(last.toString(QStringLiteral("yyyyMMddHHmmsszzz")),
              QDateTime::fromMSecsSinceEpoch(last.toMSecsSinceEpoch()).toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

TEST_F(LogFileTest, FolderAndArchiveSitInTheCachesRoot)
{
    EXPECT_TRUE(LogFile::folderPath().endsWith(QStringLiteral("/caches/LogFile")));
    EXPECT_EQ(LogFile::zipPath(), LogFile::folderPath() + QStringLiteral(".zip"));
    LogFile::createFolder(LogFile::folderPath());
    EXPECT_TRUE(QDir(LogFile::folderPath()).exists());
}

TEST_F(LogFileTest, EntriesAreAppendedToTheDayFile)
{
    const QString folder = LogFile::folderPath();
    LogFile::createFolder(folder);
    // The first write that creates the day file prints the creation result, so stdout is captured
    // to check that line.
    testing::internal::CaptureStdout();
    LogFile::writeLog(folder, QStringLiteral("第一"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "文件创建结果: true\n");

    // Five ms later the stamp becomes "12:30:45 6830" (683 ms plus the trailing 0).
    setClock(m_now.addMSecs(5));
    // An empty text still writes a stamped line. A text with a newline is written raw, so its
    // second line carries no stamp.
    LogFile::writeLog(folder, QString());
    LogFile::writeLog(folder, QStringLiteral("a\nb"));

    // Each entry is a newline, the stamp and three spaces, then the text, so the file begins with
    // a newline and ends without one.
    EXPECT_EQ(read(folder + QStringLiteral("/20240105.txt")),
              QByteArray("\n12:30:45 6780   ") + QStringLiteral("第一").toUtf8()
                  + "\n12:30:45 6830   \n12:30:45 6830   a\nb");
}

// An append of many entries (a bill read logs some ten per item) goes out
// whole and in order, past the pieces it is written in, after what the file
// held.
TEST_F(LogFileTest, ALargeAppendGoesOutWholeAndInOrder)
{
    const QString folder = LogFile::folderPath();
    LogFile::writeLog(folder, QStringLiteral("before"));
    QStringList texts;
    // The entries' lengths vary with i % 7, and all share the fixed stamp, so the expected bytes
    // can be built alongside the texts.
    QByteArray expected("\n12:30:45 6780   before");
    for (int i = 0; i < 80000; ++i) {
        texts << QStringLiteral("条目 %1 ").arg(i) + QString(i % 7, QLatin1Char('x'));
        expected += "\n12:30:45 6780   " + texts.last().toUtf8();
    }
    // 2 << 20 is 2,097,152 bytes: this guards that the append really is over 2 MiB.
    ASSERT_GT(expected.size(), 2 << 20);
    LogFile::writeLogs(folder, texts);
    LogFile::writeLog(folder, QStringLiteral("after"));
    expected += "\n12:30:45 6780   after";
    // EXPECT_TRUE on the comparison avoids printing megabytes of file content when it fails.
    EXPECT_TRUE(read(folder + QStringLiteral("/20240105.txt")) == expected);
}

TEST_F(LogFileTest, TheKeptDayFileFollowsTheDayAndComesBackWhenItVanishes)
{
    const QString folder = LogFile::folderPath();
    LogFile::writeLogs(folder, {QStringLiteral("a"), QStringLiteral("b")});
    const QString today = folder + QStringLiteral("/20240105.txt");
    EXPECT_EQ(read(today), QByteArray("\n12:30:45 6780   a\n12:30:45 6780   b"));

    // Removed behind the writer's back (the log upload, a user): made again.
    ASSERT_TRUE(QFile::remove(today));
    // A creation line printed again shows the writer noticed the file was gone and made it anew.
    testing::internal::CaptureStdout();
    LogFile::writeLog(folder, QStringLiteral("c"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "文件创建结果: true\n");
    EXPECT_EQ(read(today), QByteArray("\n12:30:45 6780   c"));

    // The whole folder gone: made again too.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    LogFile::writeLog(folder, QStringLiteral("d"));
    EXPECT_EQ(read(today), QByteArray("\n12:30:45 6780   d"));

    // Past midnight the entries go to the next day's file.
    setClock(QDateTime(QDate(2024, 1, 6), QTime(0, 0, 1, 5)));
    LogFile::writeLog(folder, QStringLiteral("e"));
    EXPECT_EQ(read(folder + QStringLiteral("/20240106.txt")), QByteArray("\n00:00:01 0050   e"));
    EXPECT_EQ(read(today), QByteArray("\n12:30:45 6780   d"));

    // Another folder (another root) gets its own file.
    const QString other = base() + QStringLiteral("/elsewhere");
    // This folder was never created; the write makes it and its own day file.
    LogFile::writeLog(other, QStringLiteral("f"));
    EXPECT_EQ(read(other + QStringLiteral("/20240106.txt")), QByteArray("\n00:00:01 0050   f"));
}

TEST_F(LogFileTest, AMissingFolderIsMadeRatherThanLosingTheEntry)
{
    LogFile::writeLog(LogFile::folderPath(), QStringLiteral("x"));
    EXPECT_EQ(read(LogFile::folderPath() + QStringLiteral("/20240105.txt")), QByteArray("\n12:30:45 6780   x"));
}

TEST_F(LogFileTest, FourEntriesAreNeverPruned)
{
    const QString folder = LogFile::folderPath();
    LogFile::createFolder(folder);
    // Three old day files plus one other name make four entries. Below five entries nothing is
    // removed, whatever the dates.
    const QStringList old{"20231201.txt", "20231202.txt", "20231203.txt", "notes"};
    for (const QString &name : old)
        touch(folder + '/' + name);
    LogFile::removeOldFiles(folder);
    EXPECT_EQ(entries(folder), old);
}

TEST_F(LogFileTest, FiveEntriesPruneAllButTheLastFiveDays)
{
    const QString folder = LogFile::folderPath();
    LogFile::createFolder(folder);
    // Seven files plus the "sub" folder below make eight entries, enough to prune.
    for (const char *name : {"20240105.txt", "20240102.txt", "20240101.txt", "20231231.txt", ".hidden",
                             "20240105.TXT", "other.log"})
        touch(folder + '/' + QString::fromLatin1(name));
    QDir(folder).mkpath(QStringLiteral("sub/deeper"));
    touch(folder + QStringLiteral("/sub/deeper/f.txt"));

    testing::internal::CaptureStdout();
    LogFile::removeOldFiles(folder);
    const std::string console = testing::internal::GetCapturedStdout();
    // The console line names the current day that the kept window is counted from.
    EXPECT_NE(console.find("当前 期时间:20240105"), std::string::npos);

    // Only names in the kept list survive. 20231231 falls outside the five days, and the
    // upper-case .TXT, .hidden, other.log and the whole sub tree are removed.
    EXPECT_EQ(entries(folder), (QStringList{"20240101.txt", "20240102.txt", "20240105.txt"}));
    EXPECT_EQ(LogFile::keptDayFileNames(),
              (QStringList{"20240105.txt", "20240104.txt", "20240103.txt", "20240102.txt", "20240101.txt"}));
}

TEST_F(LogFileTest, PruningKeepsTodaysFilesUnderAZoneWithoutDatabaseEntry)
{
    // Local time still works under such a zone, but it has no QTimeZone.
    const QByteArray savedTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    // The leading colon names a zone file path, which does not exist, and tzset makes the C
    // library take it up.
    qputenv("TZ", ":/nonexistent/zone");
    tzset();
    // The clock is set again after the zone changes, so the fixed moment is built under the new
    // local time.
    setClock(QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45, 678)));

    const QString folder = LogFile::folderPath();
    LogFile::createFolder(folder);
    for (const char *name : {"20240105.txt", "20240104.txt", "20231201.txt", "20231130.txt", "other.log"})
        touch(folder + '/' + QString::fromLatin1(name));
    testing::internal::CaptureStdout();
    LogFile::removeOldFiles(folder);
    // The output is captured only to keep the console quiet; its content is not checked here.
    testing::internal::GetCapturedStdout();

    // TZ is restored, or unset if it was unset before, and tzset runs again, so later tests see
    // the original zone.
    if (hadTz)
        qputenv("TZ", savedTz);
    else
        qunsetenv("TZ");
    tzset();
    // Today and yesterday survive, while the two older day files and other.log go.
    EXPECT_EQ(entries(folder), (QStringList{"20240104.txt", "20240105.txt"}));
}

TEST_F(LogFileTest, ArchiveIsReadAsBase64)
{
    // With no archive on disk the base64 text is empty.
    EXPECT_EQ(LogFile::zipBase64(), QString());
    QDir().mkpath(QFileInfo(LogFile::zipPath()).absolutePath());
    QFile file(LogFile::zipPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Six bytes become eight base64 characters with no padding, since they fill two whole groups
    // of three.
    file.write(QByteArray("PK\x03\x04zz", 6));
    file.close();
    EXPECT_EQ(LogFile::zipBase64(), QStringLiteral("UEsDBHp6"));
}

TEST(LogMasking, SecretsAreMaskedEverythingElseKept)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    // Password and auth code values become six asterisks whatever their form. card_no, and number
    // under the HYCX operation only, keep their last four characters with one asterisk per other
    // character: 16 digits give 12 asterisks and 5678. Empty values stay empty.
    const Case cases[] = {
        {R"(    "user_password":"s3cr\"et",)", R"(    "user_password":"******",)"},
        {R"(    "auth_code":"8899")", R"(    "auth_code":"******")"},
        {R"(    "card_no":"6222020012345678",)", R"(    "card_no":"************5678",)"},
        {R"({"card_no": 6222020012345678,"x":"1"})", R"({"card_no": ************5678,"x":"1"})"},
        {R"(    "card_no":"",)", R"(    "card_no":"",)"},
        {R"({"operation":"HYCX","number":"13800001234"})", R"({"operation":"HYCX","number":"*******1234"})"},
        {R"({"operation":"DC","number":"2.0"})", R"({"operation":"DC","number":"2.0"})"},
        {R"(    "user_name":"张三",)", R"(    "user_name":"张三",)"},
        // Whatever value a masked key holds is hidden, also a list or an object.
        {R"({"auth_code":["x"]})", R"({"auth_code":******})"},
        {R"({"card_no":{"no":"6222020012345678","t":[1]},"x":"1"})", R"({"card_no":******,"x":"1"})"},
        {R"({"user_password": ["a]\"", {"b":"}"}] ,"x":"1"})", R"({"user_password": ****** ,"x":"1"})"},
        // A text cut off inside a secret hides the rest.
        {R"({"user_password":"s3cret)", R"({"user_password":"******)"},
        {R"({"card_no":"62220200123)", R"({"card_no":"*******0123)"},
        {R"({"auth_code":[{"a":"8899)", R"({"auth_code":******)"},
        // A key that is a value, or has no value, masks nothing.
        {R"({"x":"card_no","card_no":})", R"({"x":"card_no","card_no":})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LogFile::masked(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Four characters or fewer come back unchanged. From five on, all but the last four become
    // asterisks.
    EXPECT_EQ(LogFile::maskSecret(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(LogFile::maskSecret(QStringLiteral("12345")), QStringLiteral("*2345"));
}

// Secrets stay masked after and inside values of any length.
TEST(LogMasking, LongValuesDoNotStopTheMasking)
{
    for (const qsizetype length : {qsizetype(20'000), qsizetype(600'000)}) {
        const QString note(length, QLatin1Char('x'));
        const QString digits = QString(length, QLatin1Char('1')) + QStringLiteral("5678");
        // The long note ends in an escaped quote, so the scanner must read past it correctly. The
        // auth_code value is unquoted digits and still becomes six asterisks.
        const QString text = QStringLiteral(R"({"note":"%1\"","user_password":"pw123456","card_no":"%2","auth_code":%3})")
                                 .arg(note, digits, digits);
        const QString expected =
            QStringLiteral(R"({"note":"%1\"","user_password":"******","card_no":"%2","auth_code":******})")
                .arg(note, QString(length, QLatin1Char('*')) + QStringLiteral("5678"));
        // Compared without printing texts of this size on a failure.
        const QString got = LogFile::masked(text);
        // The first differing position is located so the failure message can show 60 characters
        // around it.
        const auto differ = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
        EXPECT_TRUE(got == expected) << "value length " << length << ": first difference at "
                                     << (differ.first - got.begin()) << ", near \""
                                     << got.mid(differ.first - got.begin() - 20, 60).toStdString() << '"';
    }
}

TEST_F(LogFileTest, RequestLogIsMasked)
{
    // writeRequestLog writes to the day file in folderPath, masking the text on the way.
    LogFile::writeRequestLog(QStringLiteral(R"({"operation":"DL","user_password":"pw"})"));
    EXPECT_EQ(read(LogFile::folderPath() + QStringLiteral("/20240105.txt")),
              QByteArray(R"(
12:30:45 6780   {"operation":"DL","user_password":"******"})"));
}

} // namespace
