// The reply mode "FILE", reached through a NetUtil whose mode is injected.
#include "NetTestSupport.h"

#include "foundation/MenuTools.h"
#include "net/NetUtil.h"
#include "net/ReplyCheck.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using possim::SimReply;
using possim::SimRequest;

namespace {

// Tests the "FILE" reply mode, in which the upload's reply names a file that NetUtil then fetches
// into the download folder, passing its path to the success callback. FileModeNetUtil forces the
// mode by overriding replyMode. The upload helper sends one request text through a fresh instance,
// waits for a callback and settles. A reply name that leaves the folder, or is empty, is refused
// without a fetch. The named file's fetch retries on not-ready replies like a data fetch.
class FileModeNetUtil : public NetUtil
{
public:
    static std::shared_ptr<FileModeNetUtil> make() { return std::shared_ptr<FileModeNetUtil>(new FileModeNetUtil); }

protected:
    QString replyMode() const override { return QStringLiteral("FILE"); }
};

class NetUtilFileModeTest : public NetFixture
{
protected:
    struct Outcome
    {
        int successes = 0;
        int failures = 0;
        QString text;
    };
    Outcome upload()
    {
        Outcome out;
        FileModeNetUtil::make()->upAndDownFile(
            QStringLiteral("DC_20240105123045678_001.TXT"), QStringLiteral("tslog"), "{}\r\n",
            [&](const QString &t) { ++out.successes; out.text = t; }, [&] { ++out.failures; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.successes + out.failures > 0; }));
        settle();
        return out;
    }
};

TEST_F(NetUtilFileModeTest, FetchesTheNamedReplyFileIntoTheDownloadFolder)
{
    const QString replyText =
        QStringLiteral(R"({"operation":"DC","code":"001","machine_no":"00ABCDEF12","success_flag":"1","message":"已下单"})");
    writeServedFile(QStringLiteral("R_001.TXT"), platform::encodeGb18030(replyText));
    sim->setHandler("", [](const SimRequest &) { return SimReply::plain(QStringLiteral("R_001.TXT")); });
    sim->setNotReady(QStringLiteral("R_001.TXT"), 1); // the fetch has its retries

    const Outcome out = upload();
    ASSERT_EQ(out.successes, 1);
    const QString expected = MenuTools::getDownLoadDir() + QStringLiteral("R_001.TXT");
    EXPECT_EQ(out.text, expected);
    ASSERT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(sim->requestCount(), 3); // the upload, a not-ready reply, the file

    const RequestIdentity sent{QStringLiteral("DC"), QStringLiteral("001"), QStringLiteral("00ABCDEF12")};
    // The fetched reply file passes the reply check in FILE mode against the identity of the
    // request that was sent.
    const ReplyCheckResult r = checkReply(out.text, sent, QStringLiteral("下单"), QStringLiteral("点菜失败"), "FILE");
    EXPECT_EQ(r.verdict, ReplyVerdict::Accepted);
    EXPECT_EQ(r.message, QStringLiteral("已下单"));
}

TEST_F(NetUtilFileModeTest, AReplyFileNameOutsideTheFolderIsRefused)
{
    // A parent step, a subfolder and an empty name each fail before any fetch.
    for (const QString &name : {QStringLiteral("../escape.TXT"), QStringLiteral("a/b.TXT"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        sim->clearRequests();
        sim->setHandler("", [&](const SimRequest &) { return SimReply::plain(name); });
        const Outcome out = upload();
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.successes, 0);
        EXPECT_EQ(sim->requestCount(), 1); // nothing fetched
    }
    EXPECT_FALSE(QFileInfo::exists(MenuTools::getDownLoadDir() + QStringLiteral("../escape.TXT")));
}

TEST_F(NetUtilFileModeTest, AReplyFileThatStaysNotReadyFails)
{
    sim->setHandler("", [](const SimRequest &) { return SimReply::plain(QStringLiteral("R_002.TXT")); });
    sim->setNotReady(QStringLiteral("R_002.TXT"), -1);
    const Outcome out = upload();
    EXPECT_EQ(out.failures, 1);
    // Seven requests: the upload, then six asks for the never-ready file before the failure.
    EXPECT_EQ(sim->requestCount(), 7);
}

} // namespace
