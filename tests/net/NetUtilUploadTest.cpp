// The request-text exchange against the POS simulator.
#include "NetTestSupport.h"

#include "SimOperations.h"
#include "net/NetUtil.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using possim::ReplyEncoding;
using possim::SimReply;
using possim::SimRequest;

namespace {

// Tests the request-text exchange: upAndDownFile posts the given bytes with the upload headers and
// hands the decoded reply to its success callback, or calls its failure callback once for any
// transfer failure. The upload helper checks that neither callback runs inside the call. It also
// drops its own reference, relying on the pending request to keep the object alive, then waits for
// a callback and settles so a second one would be counted. Further tests cover reply decoding and
// logging, the limit of three transfers at once, a bad server address and the prepared form post.
const QString kFileName = QStringLiteral("DC_20240105123045678_001.TXT");

// The request text each upload sends unless a test passes its own bytes.
QByteArray requestBytes()
{
    // Lines of a request text, CR LF after each, GB 18030.
    return platform::encodeGb18030(QStringLiteral("{\r\n\"operation\":\"DC\",\r\n\"code\":\"001\",\r\n"
                                                  "\"machine_no\":\"00ABCDEF12\",\r\n\"memo\":\"不要香菜\"\r\n}\r\n"));
}

// Counts the callbacks of one call.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    QString text;
    int total() const { return successes + failures; }
};

class NetUtilUploadTest : public NetFixture
{
protected:
    // returned turns true only after upAndDownFile has returned, so a callback run from inside the
    // call trips the check.
    Outcome upload(const QString &fileName = kFileName, const QByteArray &data = requestBytes())
    {
        Outcome out;
        auto net = NetUtil::create();
        bool returned = false;
        net->upAndDownFile(
            fileName, QStringLiteral("tslog"), data,
            [&](const QString &text) {
                EXPECT_TRUE(returned) << "callback ran inside the call";
                ++out.successes;
                out.text = text;
            },
            [&] {
                EXPECT_TRUE(returned) << "callback ran inside the call";
                ++out.failures;
            });
        returned = true;
        net.reset(); // the pending request keeps the object
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.total() > 0; }));
        settle(); // a second callback would come now
        return out;
    }
};

TEST_F(NetUtilUploadTest, PostsTheRequestBytesAsTheWholeBodyWithTheUploadHeaders)
{
    sim->setHandler("DC", [](const SimRequest &r) { return SimReply::json(possim::envelope(r, true)); });

    const Outcome out = upload();
    ASSERT_EQ(out.successes, 1);
    EXPECT_EQ(out.failures, 0);
    EXPECT_TRUE(out.text.contains(QStringLiteral("\"success_flag\":\"1\"")));

    ASSERT_EQ(sim->requestCount(), 1);
    const SimRequest r = sim->lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, requestBytes()); // byte for byte: no boundary line, no part header
    EXPECT_EQ(r.contentLength(), requestBytes().size());
    EXPECT_FALSE(r.body.contains("--"));
    EXPECT_FALSE(r.body.contains("Boundary"));
    EXPECT_EQ(r.target, "/" + kFileName.toUtf8());
    EXPECT_EQ(r.path, QString::fromUtf8(r.header("filename")));
    // The header names a boundary of "Boundary+" and sixteen upper-case hex digits, although the
    // body holds no boundary lines.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^multipart/form-data; boundary=Boundary\\+[0-9A-F]{16}$"))
                    .match(QString::fromLatin1(r.header("Content-Type")))
                    .hasMatch())
        << r.header("Content-Type").constData();
    EXPECT_EQ(r.header("action"), "upfile");
    EXPECT_EQ(r.header("filename"), kFileName.toUtf8());
    EXPECT_EQ(r.header("filetype"), "tslog");
    EXPECT_EQ(r.header("devicetype"), "iosMenu");
    EXPECT_EQ(r.header("Connection"), "Keep-Alive");
    EXPECT_EQ(r.header("Charset"), "UTF-8");
    // Exactly one Content-Type header is sent.
    EXPECT_EQ(r.headerCount("Content-Type"), 1);
}

// Two uploads in a row must carry different Content-Type values, so the boundary changes per
// request.
TEST_F(NetUtilUploadTest, BoundaryIsFreshForEachRequest)
{
    upload();
    upload();
    const auto requests = sim->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_NE(requests[0].header("Content-Type"), requests[1].header("Content-Type"));
}

// A UTF-8 reply, and an empty one, is logged three times; a GB 18030 reply only twice. Each entry
// is the decoded text itself.
TEST_F(NetUtilUploadTest, DecodesTheReplyAsUtf8ElseGb18030AndLogsIt)
{
    const QString chinese = QStringLiteral("{\"success_flag\":\"0\",\"message\":\"桌台已被占用\"}");
    struct Case
    {
        const char *name;
        SimReply reply;
        QString expected;
        int logged; // day-log entries of the reply
    };
    const QList<Case> cases{
        {"ascii utf-8", SimReply::plain(QStringLiteral("{\"success_flag\":\"1\"}")), QStringLiteral("{\"success_flag\":\"1\"}"), 3},
        {"chinese utf-8", SimReply::plain(chinese), chinese, 3},
        {"chinese gb18030", SimReply::plain(chinese, ReplyEncoding::Gb18030), chinese, 2},
        {"empty body", [] { SimReply r; r.emptyBody = true; return r; }(), QString(), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim->setHandler("DC", [&](const SimRequest &) { return c.reply; });
        const qsizetype before = logEntries().size();
        const Outcome out = upload();
        ASSERT_EQ(out.successes, 1);
        EXPECT_EQ(out.failures, 0);
        EXPECT_EQ(out.text, c.expected);
        const QStringList entries = logEntries().mid(before);
        EXPECT_EQ(entries.size(), c.logged);
        EXPECT_EQ(entries.count(c.expected), c.logged);
    }
}

// The caller gets all of the reply. Each of the three log entries holds its first kMaxLoggedChars
// characters and a note of the full length, staying under kMaxLoggedChars + 40 characters.
TEST_F(NetUtilUploadTest, ALongReplyReachesTheCallerWholeButOnlyItsHeadIsLogged)
{
    const QString reply = QStringLiteral("{\"message\":\"") + QString(100000, QLatin1Char('x')) + QStringLiteral("\"}");
    sim->setHandler("DC", [&](const SimRequest &) { return SimReply::plain(reply); });
    const qsizetype before = logEntries().size();
    const Outcome out = upload();
    ASSERT_EQ(out.successes, 1);
    EXPECT_EQ(out.text, reply);
    const QStringList entries = logEntries().mid(before);
    ASSERT_EQ(entries.size(), 3);
    for (const QString &entry : entries) {
        EXPECT_TRUE(entry.startsWith(reply.left(NetUtil::kMaxLoggedChars)));
        EXPECT_TRUE(entry.endsWith(QStringLiteral("(%1 characters in all)").arg(reply.size()))) << entry.right(40).toStdString();
        EXPECT_LT(entry.size(), NetUtil::kMaxLoggedChars + 40);
    }
}

// Each case must end in one failure callback, no success and no log entry.
TEST_F(NetUtilUploadTest, EveryTransferFailureCallsFailureExactlyOnce)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        int arrivals = 1; // uploads the simulator must have seen
    };
    const QList<Case> cases{
        {"status 500", [&] { sim->setHandler("DC", [](const SimRequest &) { return SimReply::withStatus(500, "{\"success_flag\":\"1\"}"); }); }},
        {"status 302", [&] { sim->setHandler("DC", [this](const SimRequest &) {
             return SimReply::redirect("http://127.0.0.1:" + QByteArray::number(sim->port()) + "/elsewhere"); }); }},
        {"status 404", [&] { sim->setHandler("DC", [](const SimRequest &) { return SimReply::withStatus(404); }); }},
        {"dropped connection", [&] { sim->setHandler("DC", [](const SimRequest &) { return SimReply::dropped(); }); }},
        {"no valid text", [&] { sim->setHandler("DC", [](const SimRequest &) { return SimReply::plain("{}", ReplyEncoding::Invalid); }); }},
        {"time-out", [&] {
             // A 200 ms timeout against a reply held back for 1500 ms makes the transfer time out.
             NetUtil::setTimeout(200);
             sim->setHandler("DC", [](const SimRequest &) { return SimReply::delayed(1500, SimReply::plain("{}")); }); }},
        {"closed port", [&] { pointAtClosedPort(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        sim->clearRequests();
        const qsizetype before = logEntries().size();
        const Outcome out = upload();
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.successes, 0);
        // Counts uploads of this request file; the closed-port case expects none.
        EXPECT_EQ(sim->uploadCount(kFileName), c.arrivals);
        EXPECT_EQ(logEntries().size(), before); // nothing logged for a failed transfer
    }
}

// Seven uploads, each reply held back 150 ms: the simulator must see a peak of exactly three
// running at once, and each call must get the reply to its own request.
TEST_F(NetUtilUploadTest, AtMostThreeTransfersRunAtOnceAndEachCallGetsItsOwnReply)
{
    // The reply repeats the request-file name, so a mixed-up reply shows.
    sim->setHandler("DC", [](const SimRequest &r) {
        return SimReply::delayed(150, SimReply::plain(r.path));
    });
    const int n = 7;
    std::vector<QString> replies(n);
    int done = 0;
    std::vector<NetUtilPtr> nets;
    for (int i = 0; i < n; ++i) {
        auto net = NetUtil::create();
        net->upAndDownFile(
            QStringLiteral("DC_%1_001.TXT").arg(i), QStringLiteral("tslog"), requestBytes(),
            [&, i](const QString &text) {
                replies[size_t(i)] = text;
                ++done;
            },
            [&] { ++done; });
        nets.push_back(net);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return done == n; }));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(replies[size_t(i)], QStringLiteral("DC_%1_001.TXT").arg(i));
    EXPECT_EQ(sim->maxConcurrentRequests(), 3);
    for (const SimRequest &r : sim->requests())
        EXPECT_EQ(QString::fromUtf8(r.header("filename")), r.path);
}

TEST_F(NetUtilUploadTest, ABadServerAddressFailsLater)
{
    // The address in the settings is no valid host. The upload still returns first and fails
    // afterwards, and no request reaches the simulator.
    platform::SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("not an address/"));
    const Outcome out = upload();
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(sim->requestCount(), 0);
}

// Uses no fixture and no simulator. postRequestWithURL returns the request with the URL and a
// form-encoded Content-Type and the body as UTF-8, and nothing for a string that is not a URL.
TEST(NetUtilPrepared, PostRequestWithUrlPreparesAFormPost)
{
    auto net = NetUtil::create();
    const auto post = net->postRequestWithURL(QStringLiteral("http://127.0.0.1:9/x"), QStringLiteral("a=1&b=菜"));
    ASSERT_TRUE(post.has_value());
    EXPECT_EQ(post->request.url().toString(), QStringLiteral("http://127.0.0.1:9/x"));
    EXPECT_EQ(post->request.rawHeader("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post->body, QStringLiteral("a=1&b=菜").toUtf8());
    EXPECT_FALSE(net->postRequestWithURL(QStringLiteral("not a url"), QString()).has_value());
}

} // namespace
