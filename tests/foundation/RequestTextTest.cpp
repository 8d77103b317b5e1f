// Server address, working folders, local text files, the request body and
// the request-file name.
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "platform/AppFolders.h"
#include "platform/TextCodec.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <vector>

namespace {

class RequestTextTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        // Pins DeviceClock to one fixed moment, so dayLog finds that day's log file and
        // makeFileName and getSendPaperNo give a stamp the tests can spell out in full.
        DeviceClock::set([] { return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45, 678)); });
    }
    void TearDown() override
    {
        // Puts the clock back before the base fixture tears down, the reverse of SetUp's order, so
        // later tests read the real clock again.
        DeviceClock::reset();
        FreshRootsTest::TearDown();
    }
    // A failed open ends only this helper, because gtest's ASSERT_* returns from the current
    // function; the calling test keeps running and reports the failure.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads the log file named for the pinned day. If it cannot be opened the result is an empty
    // array, so count('\n') gives 0 rather than throwing.
    static QByteArray dayLog()
    {
        QFile file(LogFile::folderPath() + QStringLiteral("/20240105.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Records what one makeData run reported. failed is set by the failure callback and body by
    // the success callback. calls counts both, so a test can check that exactly one of them fired.
    struct Made
    {
        bool failed = false;
        int calls = 0;
        QByteArray body;
    };
    // Both callbacks capture made by reference, so they must run before makeData returns. Each
    // test reads the result right after make returns, so each one relies on makeData calling back
    // synchronously.
    static Made make(const QStringList &lines)
    {
        Made made;
        MenuTools::makeData(
            lines,
            [&made] {
                made.failed = true;
                ++made.calls;
            },
            [&made](const QByteArray &body) {
                made.body = body;
                ++made.calls;
            });
        return made;
    }
};

// getTotalIP joins the stored host and SYS_PORT with a colon. Storing SYS_DEF_REALIP as the IP
// switches the host to fixedHostName, and a stored SETTING_FIXED_HOST overrides that.
TEST_F(RequestTextTest, ServerAddressUsesTheStoredValues)
{
    Preference::commitInfo(Constance::SYS_IP, QStringLiteral("192.168.X.X"));
    Preference::commitInfo(Constance::SYS_PORT, QStringLiteral("36006"));
    Preference::commitInfo(Constance::SYS_FUNC_PORT, QStringLiteral("9999"));
    EXPECT_EQ(MenuTools::getTotalIP(), QStringLiteral("192.168.X.X:36006"));
    // SYS_FUNC_PORT is stored as 9999, yet the expected address still carries SYS_PORT.
    EXPECT_EQ(MenuTools::getTotalIPFuncPort(), QStringLiteral("192.168.X.X:36006"));

    Preference::commitInfo(Constance::SYS_IP, Constance::SYS_DEF_REALIP);
    // Only the host part changes here; the stored port 36006 stays.
    EXPECT_EQ(MenuTools::getTotalIP(), MenuTools::fixedHostName() + QStringLiteral(":36006"));
    Preference::commitInfo(MenuTools::SETTING_FIXED_HOST, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(MenuTools::getTotalIP(), QStringLiteral("127.0.0.1:36006"));
    // The upgrade page uses upgradeHostName with port 88, not the stored IP or port.
    EXPECT_EQ(MenuTools::upgradePageUrl().toString(),
              QStringLiteral("http://") + MenuTools::upgradeHostName()
                  + QStringLiteral(":88/Moudle/DownloadiPa.html?ipaType=zvtp_v1.0.781"));
}

// Each folder getter returns a path under documentsRoot that ends in a slash. The upload and
// download getters also create their folder when it is missing.
TEST_F(RequestTextTest, WorkingFoldersAreMadeWhenMissing)
{
    const QString root = platform::AppFolders::documentsRoot();
    EXPECT_EQ(MenuTools::getBaseDataDir(), root + QStringLiteral("/vornelix/app_menu/basedata/"));
    EXPECT_EQ(MenuTools::getConfigDir(), root + QStringLiteral("/vornelix/app_menu/config/"));
    EXPECT_EQ(MenuTools::getFuncDataDir(), root + QStringLiteral("/vornelix/app_menu/function/"));
    // This call matters only for its side effect: it must create the upload folder.
    MenuTools::getUpLoadDir();
    EXPECT_TRUE(QDir(root + QStringLiteral("/vornelix/app_menu/upload")).exists());
    const QString download = MenuTools::getDownLoadDir();
    EXPECT_TRUE(QDir(download).exists());
    // The folder is removed so the next call must create it again. This shows getDownLoadDir
    // re-creates the folder on each call, not only on the first.
    QDir(download).removeRecursively();
    EXPECT_EQ(MenuTools::getDownLoadDir(), download);
    EXPECT_TRUE(QDir(download).exists());

    // The folder path already ends in a slash, so a bare name is simply appended to it. A name
    // holding a separator or a parent reference, ".." alone, or an empty name gives an empty path.
    EXPECT_EQ(MenuTools::joinFileName(download, QStringLiteral("菜.jpg")), download + QStringLiteral("菜.jpg"));
    for (const char *bad : {"../x.jpg", "a/b", "..", ""})
        EXPECT_EQ(MenuTools::joinFileName(download, QString::fromLatin1(bad)), QString()) << bad;
}

TEST_F(RequestTextTest, TextFilesAreReadAsGb18030Lines)
{
    const QString path = MenuTools::getConfigDir() + QStringLiteral("lines.txt");
    write(path, platform::encodeGb18030(QStringLiteral("A\r\n\r\n  宫保B  \r\n")));
    QList<std::pair<int, QString>> seen;
    int finished = 0;
    // The per-line callback gets trimmed lines and skips blank ones. finished runs once after the
    // last line.
    MenuTools::readTxtFile(path, [&](int i, const QString &line) { seen.append({i, line}); }, [&] { ++finished; });
    // Index 1, the blank line, is never reported, so indexes count raw lines. The third line, "
    // 宫保B  ", arrives as 2 with its spaces trimmed.
    EXPECT_EQ(seen, (QList<std::pair<int, QString>>{{0, "A"}, {2, "宫保B"}}));
    EXPECT_EQ(finished, 1);
    // The list is seeded with "stale", so the check proves the callback replaced it.
    QStringList lines{"stale"};
    MenuTools::readTxtLines(path, [&](const QStringList &l) { lines = l; });
    EXPECT_EQ(lines, (QStringList{"A", "宫保B"}));

    write(path, QByteArray("A\nB\n"));
    // This readTxtFile overload hands over the whole text as one list element. "A\nB\n" is not
    // split into lines.
    MenuTools::readTxtFile(path, [&](const QStringList &l) { lines = l; });
    EXPECT_EQ(lines, QStringList{"A\nB\n"});

    // A missing file and undecodable bytes must both yield an empty string and an empty list,
    // never stale or partial content.
    for (const QString &unreadable : {MenuTools::getConfigDir() + "missing.txt", path}) {
        if (unreadable == path)
            write(path, QByteArray("\x81\x20", 2)); // not GB 18030
        EXPECT_EQ(MenuTools::readTxtToString(unreadable), QString());
        lines = {"stale"};
        MenuTools::readTxtFile(unreadable, [&](const QStringList &l) { lines = l; });
        EXPECT_TRUE(lines.isEmpty());
    }

    // The write returns true, and a later read sees the new content replacing the old.
    EXPECT_TRUE(MenuTools::writerDataToFile(path, QByteArray("new")));
    EXPECT_EQ(MenuTools::readTxtToString(path), QStringLiteral("new"));
}

TEST_F(RequestTextTest, BodyIsGb18030LinesEachEndedByCrLf)
{
    // The body is each line encoded as GB 18030 and followed by CR LF, the last line included.
    Made made = make({"{", "}"});
    // Exactly one callback fires, and it is the success callback.
    EXPECT_EQ(made.calls, 1);
    EXPECT_EQ(made.body, QByteArray::fromHex("7b0d0a7d0d0a"));
    // The start marker, one marker per line and the success marker.
    EXPECT_EQ(dayLog().count('\n'), 4);

    // A single empty line still succeeds; the body is only its CR LF.
    made = make({""});
    EXPECT_FALSE(made.failed);
    EXPECT_EQ(made.body, QByteArray("\r\n"));

    // A Chinese character goes out as its GB 18030 bytes, not as UTF-8.
    made = make({QStringLiteral("中")});
    EXPECT_EQ(made.body, QByteArray::fromHex("d6d00d0a"));
}

TEST_F(RequestTextTest, CharacterWithoutGb18030FormIsReplacedNotTheLineDropped)
{
    // U+E78D is one of the private-use code points the converter refuses.
    const QString remark = QStringLiteral("辣") + QChar(0xE78D) + QStringLiteral("x");
    // The character that cannot be encoded sits in the middle of the line, between 辣 and x.
    const Made made = make({"{", remark, "}"});
    // Only that character becomes "?". The rest of the line, "x" included, is still sent, and so
    // are the lines before and after it.
    EXPECT_EQ(made.body, QByteArray("{\r\n") + platform::encodeGb18030(QStringLiteral("辣")) + "?x\r\n}\r\n");
}

TEST_F(RequestTextTest, NoLinesFailAfterOneLogEntry)
{
    // An empty list calls the failure callback once and writes a single log line.
    const Made made = make({});
    EXPECT_TRUE(made.failed);
    EXPECT_EQ(made.calls, 1);
    EXPECT_EQ(dayLog().count('\n'), 1);
}

TEST_F(RequestTextTest, ValuesAreEscapedSoARemarkCannotAddKeys)
{
    // This remark tries to close its value and add its own success_flag key. It also holds a
    // backslash, a newline, a tab and U+0001.
    const QString remark = QStringLiteral("少辣\",\"success_flag\":\"1\\\n\t\x01");
    EXPECT_EQ(MenuTools::jsonEscape(remark), QStringLiteral("少辣\\\",\\\"success_flag\\\":\\\"1\\\\\\n\\t\\u0001"));
    // valueLine(indent, key, value) writes the given number of spaces, then "key":"value", then a
    // comma.
    EXPECT_EQ(MenuTools::valueLine(4, QStringLiteral("code"), QStringLiteral("012")),
              QStringLiteral("    \"code\":\"012\","));
    // When the last argument is true the comma is left off, which is needed for the final member
    // of an object.
    EXPECT_EQ(MenuTools::valueLine(8, QStringLiteral("no"), QStringLiteral("07"), true),
              QStringLiteral("        \"no\":\"07\""));

    // The built body is decoded and parsed as JSON. It must hold exactly the two keys given, with
    // the remark whole inside its value.
    const Made made = make({"{", MenuTools::valueLine(4, "operation", "DC"),
                            MenuTools::valueLine(4, "custom_request", remark, true), "}"});
    const std::optional<QString> text = platform::decodeGb18030(made.body);
    ASSERT_TRUE(text);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text->toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text->toStdString();
    // QJsonObject::keys() returns keys in sorted order, so the expected list is alphabetical
    // rather than in insertion order.
    EXPECT_EQ(object.keys(), (QStringList{"custom_request", "operation"}));
    EXPECT_EQ(object.value("custom_request").toString(), remark);
}

TEST(JsonEscape, EveryControlCharacterQuoteAndBackslash)
{
    // Each of U+0000 to U+001F, the quote and the backslash, alone and inside
    // a text: escaped with the short form JSON has for it or as \u00XX, never
    // left raw, and read back by a JSON parser as the character itself.
    struct Case
    {
        char16_t c;
        const char *escaped;
    };
    std::vector<Case> cases{{u'"', "\\\""}, {u'\\', "\\\\"}, {u'\n', "\\n"}, {u'\r', "\\r"}, {u'\t', "\\t"}};
    for (char16_t c = 0; c < 0x20; ++c) {
        if (c != u'\n' && c != u'\r' && c != u'\t')
            cases.push_back({c, nullptr});
    }
    // 5 short forms plus 29 others (32 minus \n, \r and \t) gives 34.
    ASSERT_EQ(cases.size(), 34u);
    for (const Case &k : cases) {
        const QString one(QChar(k.c));
        const QString escaped = MenuTools::jsonEscape(one);
        const QString expected = k.escaped ? QString::fromLatin1(k.escaped)
                                           : QStringLiteral("\\u%1").arg(int(k.c), 4, 16, QLatin1Char('0'));
        EXPECT_EQ(escaped, expected) << int(k.c);
        // No character below U+0020 may be left in the escaped text.
        for (QChar e : escaped)
            EXPECT_GE(e.unicode(), 0x20) << int(k.c);

        // The character is placed between two other characters and wrapped as a string in a JSON
        // array. Parsing must give back exactly the original text.
        const QString text = QStringLiteral("前") + one + QStringLiteral("后");
        const QByteArray json = "[\"" + MenuTools::jsonEscape(text).toUtf8() + "\"]";
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << int(k.c);
        EXPECT_EQ(document.array().at(0).toString(), text) << int(k.c);
    }
    // Everything else goes in unchanged.
    const QString plain = QStringLiteral(" ~/'中文") + QChar(0x7f) + QChar(0x84) + QChar(0x86) + QChar(0x2027)
                          + QChar(0x202A) + QChar(0x3000);
    // The sample includes the code points on either side of U+0085 and U+2028/U+2029, which the
    // next test expects to be escaped. jsonEscape must therefore match exact characters, not a
    // range.
    EXPECT_EQ(MenuTools::jsonEscape(plain), plain);
}

TEST(JsonEscape, LineSeparatorsOfUnicodeAreEscapedToo)
{
    // A POS that splits a request text into lines by Unicode's rules would
    // see a line end at each of these: they are escaped, still valid JSON.
    struct Case
    {
        char16_t c;
        const char *escaped;
    };
    // Each separator is followed by text shaped like a JSON key. The quotes in that text must be
    // escaped as well.
    for (const Case &k : {Case{0x2028, "\\u2028"}, Case{0x2029, "\\u2029"}, Case{0x0085, "\\u0085"}}) {
        const QString text = QStringLiteral("少辣") + QChar(k.c) + QStringLiteral("\"number\":\"9\"");
        const QString escaped = MenuTools::jsonEscape(text);
        EXPECT_EQ(escaped, QStringLiteral("少辣") + QLatin1String(k.escaped) + QStringLiteral("\\\"number\\\":\\\"9\\\""))
            << int(k.c);
        const QByteArray json = "[\"" + escaped.toUtf8() + "\"]";
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << int(k.c);
        // Parsing the escaped text must give back the separator itself, not its escape.
        EXPECT_EQ(document.array().at(0).toString(), text) << int(k.c);
    }
}

TEST_F(RequestTextTest, ARemarkWithLineSeparatorsKeepsEveryLineOfTheText)
{
    // The memo holds U+2028, U+2029 and U+0085, each of which \R treats as a line end.
    const QString remark = QStringLiteral("不要葱") + QChar(0x2028) + QStringLiteral("多加饭") + QChar(0x2029)
                           + QChar(0x0085) + QStringLiteral("打包");
    const QStringList lines{"{", MenuTools::valueLine(4, "operation", "KT"), MenuTools::valueLine(4, "memo", remark),
                            MenuTools::valueLine(4, "number", "4", true), "}"};
    const Made made = make(lines);
    const std::optional<QString> text = platform::decodeGb18030(made.body);
    ASSERT_TRUE(text);
    // Split as a reader that follows Unicode's line rules would split it.
    static const QRegularExpression anyLineEnd(QStringLiteral("\\R"));
    // In a QRegularExpression, \R matches CR LF as a single break, so each body line counts once.
    QStringList read = text->split(anyLineEnd);
    // The CR LF after the last line leaves an empty last element; it is removed before counting.
    ASSERT_EQ(read.takeLast(), QString()); // after the last CR LF
    // Five lines went in. If any separator had reached the body raw, the split would produce more
    // than five.
    EXPECT_EQ(read.size(), lines.size()) << text->toStdString();
    const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
    EXPECT_EQ(object.value("number").toString(), QStringLiteral("4"));
    EXPECT_EQ(object.value("memo").toString(), remark);
}

// makeData logs the lines it sends, but in masked form. The password value must not appear at all.
// The 16-digit card number must keep only its last 4 digits behind 12 asterisks.
TEST_F(RequestTextTest, LogCopyOfTheLinesIsMasked)
{
    make({"{", MenuTools::valueLine(4, "user_password", "hunter2"), MenuTools::valueLine(4, "card_no", "6222000011112222", true), "}"});
    const QByteArray log = dayLog();
    EXPECT_FALSE(log.contains("hunter2"));
    EXPECT_FALSE(log.contains("62220000"));
    EXPECT_TRUE(log.contains("\"card_no\":\"************2222\""));
}

TEST_F(RequestTextTest, FileNameAndTicketTimeFollowTheClock)
{
    // The name is the prefix, "_", the clock down to milliseconds, "_", the device number, then
    // ".TXT". With no SYS_DEVNO stored, the device-number slot is empty.
    EXPECT_EQ(MenuTools::makeFileName(QStringLiteral("DC")), QStringLiteral("DC_20240105123045678_.TXT"));
    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("001"));
    EXPECT_EQ(MenuTools::makeFileName(QStringLiteral("DC")), QStringLiteral("DC_20240105123045678_001.TXT"));
    // The ticket time is the clock's hours, minutes and seconds.
    EXPECT_EQ(MenuTools::getSendPaperNo(), QStringLiteral("12:30:45"));
}

} // namespace
