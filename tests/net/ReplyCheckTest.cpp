// The reply check of POS request texts, from a table of reply texts.
#include "net/ReplyCheck.h"

#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const RequestIdentity kSent{QStringLiteral("DC"), QStringLiteral("001"), QStringLiteral("00ABCDEF12")};

// Wraps already comma-joined member text in braces, so reply(kEcho) is a JSON object holding just
// the three echo members.
QString reply(const QString &members)
{
    return QStringLiteral("{") + members + QStringLiteral("}");
}

// The three echo members use kSent's values. Rows append further members after a leading comma.
// The rows that must fail the echo check spell out their members instead.
const QString kEcho = QStringLiteral(R"("operation":"DC","code":"001","machine_no":"00ABCDEF12")");

// One row of the table: the trace label, the text passed to checkReply, and the verdict and
// message it must produce.
struct Case
{
    const char *name;
    QString text;
    ReplyVerdict verdict;
    QString message;
};

TEST(ReplyCheck, JudgesEachReplyInTheOrderJsonEchoSuccess)
{
    // The rows trace the checks in order. Text that is not a JSON object, including empty text and
    // a list, is Unreadable, with a message built from the third argument and the format name. An
    // object whose operation, code or machine_no differs from kSent is NotThisDevice, even when it
    // also refuses. Only then is success_flag read, and only the string "1" accepts, so " 1", "01"
    // and the number 1 all refuse. The message is the reply's non-empty message, else the fourth
    // argument, even on acceptance. Codes compare as text, so "1" does not match "001".
    const QList<Case> cases{
        {"accepted", reply(kEcho + R"(,"success_flag":"1","message":"ok")"), ReplyVerdict::Accepted, "ok"},
        {"accepted without message", reply(kEcho + R"(,"success_flag":"1")"), ReplyVerdict::Accepted, "点菜失败"},
        {"refused with message", reply(kEcho + R"(,"success_flag":"0","message":"桌台已结账")"), ReplyVerdict::Refused, "桌台已结账"},
        {"refused, empty message", reply(kEcho + R"(,"success_flag":"0","message":"")"), ReplyVerdict::Refused, "点菜失败"},
        {"refused, no message", reply(kEcho + R"(,"success_flag":"0")"), ReplyVerdict::Refused, "点菜失败"},
        {"no success_flag", reply(kEcho), ReplyVerdict::Refused, "点菜失败"},
        {"flag with a blank", reply(kEcho + R"(,"success_flag":" 1")"), ReplyVerdict::Refused, "点菜失败"},
        {"flag 01", reply(kEcho + R"(,"success_flag":"01")"), ReplyVerdict::Refused, "点菜失败"},
        {"flag as a number", reply(kEcho + R"(,"success_flag":1)"), ReplyVerdict::Refused, "点菜失败"},
        {"other machine, flag 1",
         reply(R"("operation":"DC","code":"001","machine_no":"00ABCDEF13","success_flag":"1")"),
         ReplyVerdict::NotThisDevice, "下单失败，通讯协议格式错误"},
        {"no machine_no", reply(R"("operation":"DC","code":"001","success_flag":"1")"), ReplyVerdict::NotThisDevice,
         "下单失败，通讯协议格式错误"},
        {"code 1 for 001", reply(R"("operation":"DC","code":"1","machine_no":"00ABCDEF12","success_flag":"1")"),
         ReplyVerdict::NotThisDevice, "下单失败，通讯协议格式错误"},
        {"other operation", reply(R"("operation":"KT","code":"001","machine_no":"00ABCDEF12","success_flag":"1")"),
         ReplyVerdict::NotThisDevice, "下单失败，通讯协议格式错误"},
        {"echo differs and refused", reply(R"("operation":"KT","success_flag":"0","message":"x")"),
         ReplyVerdict::NotThisDevice, "下单失败，通讯协议格式错误"},
        {"not JSON though it names success_flag", QStringLiteral(R"(success_flag":"1)"), ReplyVerdict::Unreadable,
         "下单失败，JSON 格式错误"},
        {"a list", QStringLiteral("[1,2]"), ReplyVerdict::Unreadable, "下单失败，JSON 格式错误"},
        {"empty", QString(), ReplyVerdict::Unreadable, "下单失败，JSON 格式错误"},
        {"line breaks inside", QStringLiteral("{\r\n") + kEcho + QStringLiteral(",\r\n\"success_flag\":\"1\"\r\n}"),
         ReplyVerdict::Accepted, "点菜失败"},
    };
    // SCOPED_TRACE adds the row's label to any failure, so a failing row can be told apart from
    // the others.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReplyCheckResult r = checkReply(c.text, kSent, QStringLiteral("下单"), QStringLiteral("点菜失败"), "JSON");
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(r.message, c.message);
        // accepted() must agree with the verdict on every row, refused and unreadable ones
        // included.
        EXPECT_EQ(r.accepted(), c.verdict == ReplyVerdict::Accepted);
    }
}

TEST(ReplyCheck, KeepsTheReplyAndItsEnvelope)
{
    // Members beyond the echo and the flag, such as table, stay readable through r.reply. The
    // envelope carries the parsed echo and flag. Its message holds the fallback here because the
    // reply's own message is empty.
    const ReplyCheckResult r = checkReply(reply(kEcho + R"(,"success_flag":"1","table":"A01","message":"")"), kSent,
                                          QStringLiteral("下单"), QStringLiteral("点菜失败"));
    ASSERT_TRUE(r.accepted());
    EXPECT_EQ(r.reply.value("table").toString(), QStringLiteral("A01"));
    EXPECT_EQ(r.envelope.operation, QStringLiteral("DC"));
    EXPECT_EQ(r.envelope.machine_no, QStringLiteral("00ABCDEF12"));
    EXPECT_EQ(r.envelope.success_flag, QStringLiteral("1"));
    EXPECT_EQ(r.envelope.message, QStringLiteral("点菜失败"));
}

TEST(ReplyCheck, AnEmptyDeviceNumberMatchesAnAbsentCode)
{
    // The request is sent with an empty code. The reply below has no code member at all, and the
    // two count as a match.
    const RequestIdentity sent{QStringLiteral("DC"), QString(), QStringLiteral("00ABCDEF12")};
    const ReplyCheckResult r = checkReply(reply(R"("operation":"DC","machine_no":"00ABCDEF12","success_flag":"1")"), sent,
                                          QStringLiteral("下单"), QStringLiteral("点菜失败"));
    EXPECT_TRUE(r.accepted());
}

// The fixture supplies base(), the directory the reply files are written under.
class ReplyCheckFileMode : public testsupport::FreshRootsTest
{
};

TEST_F(ReplyCheckFileMode, ReadsTheStoredGb18030ReplyFile)
{
    const QString path = base() + QStringLiteral("/reply.TXT");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::encodeGb18030(reply(kEcho + R"(,"success_flag":"0","message":"菜品已沽清")")));
    f.close();
    // With "FILE" the first argument is a path. The file's bytes are decoded from GB18030 before
    // the same checks run, so the refusal's own message comes back.
    const ReplyCheckResult r = checkReply(path, kSent, QStringLiteral("下单"), QStringLiteral("点菜失败"), "FILE");
    EXPECT_EQ(r.verdict, ReplyVerdict::Refused);
    EXPECT_EQ(r.message, QStringLiteral("菜品已沽清"));

    // A path with no file behind it gives NoReplyFile with an empty message, a verdict of its own
    // rather than Unreadable.
    const ReplyCheckResult missing = checkReply(base() + QStringLiteral("/none.TXT"), kSent, QStringLiteral("下单"),
                                                QStringLiteral("点菜失败"), "FILE");
    EXPECT_EQ(missing.verdict, ReplyVerdict::NoReplyFile);
    EXPECT_TRUE(missing.message.isEmpty());

    // Opening for writing again truncates the earlier reply. Only two bytes that do not form a
    // JSON object remain, and they give Unreadable.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xff\xff", 2));
    f.close();
    EXPECT_EQ(checkReply(path, kSent, QStringLiteral("下单"), QStringLiteral("点菜失败"), "FILE").verdict,
              ReplyVerdict::Unreadable);
}

TEST_F(ReplyCheckFileMode, TheIdentityIsReadAfreshForEachRequest)
{
    // The machine number expected below is this saved value with "00" in front: "ABCDEF12" becomes
    // "00ABCDEF12".
    VornsKeyChainHelper::save(QStringLiteral("ABCDEF12"), QStringLiteral("DEV_TAG"));
    SysSetting firstUse; // writes the defaults of a new device
    platform::SettingsStore::setValue(QStringLiteral("SYS_DEVNO"), QStringLiteral("001"));
    const RequestIdentity first = RequestIdentity::current(QStringLiteral("DC"));
    platform::SettingsStore::setValue(QStringLiteral("SYS_DEVNO"), QStringLiteral("002"));
    // current() reads SYS_DEVNO at each call, so changing the setting between the two calls gives
    // two identities with different codes.
    const RequestIdentity second = RequestIdentity::current(QStringLiteral("DC"));
    EXPECT_EQ(first.code, QStringLiteral("001"));
    EXPECT_EQ(second.code, QStringLiteral("002"));
    EXPECT_EQ(first.machine_no, QStringLiteral("00ABCDEF12"));

    // A reply to the first request is still judged by the first request's values.
    const QString replyToFirst = reply(R"("operation":"DC","code":"001","machine_no":"00ABCDEF12","success_flag":"1")");
    EXPECT_TRUE(checkReply(replyToFirst, first, QStringLiteral("下单"), QStringLiteral("点菜失败")).accepted());
    // The same reply fails against the second identity because that identity's code is "002",
    // while the reply echoes "001".
    EXPECT_EQ(checkReply(replyToFirst, second, QStringLiteral("下单"), QStringLiteral("点菜失败")).verdict,
              ReplyVerdict::NotThisDevice);
}

} // namespace
