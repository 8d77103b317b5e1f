// The connection manager against the simulator: reply framings, limits on
// size and time, and which connection carries a request.
#include "NetTestSupport.h"

#include "net/NetClock.h"
#include "net/NetConnection.h"
#include "net/NetUtil.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

#include <poll.h>

using possim::SimReply;
using possim::SimRequest;

namespace {

class NetConnectionTest : public NetFixture
{
protected:
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(sim->port()).arg(path));
    }

    // One POST through `connection`, waited for; counts its callbacks.
    NetTransferResult post(NetConnection &connection, const QString &path, std::optional<NetLimits> limits = std::nullopt,
                           int waitMs = 5000)
    {
        NetTransferResult result;
        int calls = 0;
        connection.post(url(path), "{}", "application/json", [&](const NetTransferResult &r) {
            result = r;
            ++calls;
        }, limits);
        EXPECT_TRUE(testsupport::waitUntil([&] { return calls > 0; }, waitMs));
        settle(100);
        EXPECT_EQ(calls, 1);
        return result;
    }
};

TEST_F(NetConnectionTest, ChunkedAndGb18030RepliesArriveWhole)
{
    NetConnection connection(3, 5000);
    const QString text = QStringLiteral(R"({"success_flag":"1","message":"桌台已开，请点菜"})");
    sim->setIntercept([&](const SimRequest &) {
        SimReply r = SimReply::plain(text, possim::ReplyEncoding::Gb18030);
        r.chunked = true;
        return r;
    });
    const NetTransferResult result = post(connection, QStringLiteral("KT_1.TXT"));
    ASSERT_TRUE(result.ok) << result.errorText.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, possim::SimReply::plain(text, possim::ReplyEncoding::Gb18030).encodedBody());
    EXPECT_EQ(sim->uploadCount(QStringLiteral("KT_1.TXT")), 1);
}

TEST_F(NetConnectionTest, AReplyAboveItsLimitIsAFailedTransfer)
{
    NetConnection connection(3, 5000);
    sim->setIntercept([](const SimRequest &r) {
        SimReply reply = SimReply::bytes(QByteArray(5000, 'x'));
        reply.chunked = r.path.startsWith(QLatin1String("chunked"));
        return reply;
    });
    for (const QString &path : {QStringLiteral("plain.TXT"), QStringLiteral("chunked.TXT")}) {
        SCOPED_TRACE(path.toStdString());
        const NetTransferResult tooBig = post(connection, path, NetLimits{4999, 0});
        EXPECT_FALSE(tooBig.ok);
        EXPECT_TRUE(tooBig.body.isEmpty());
        EXPECT_TRUE(tooBig.errorText.contains(QStringLiteral("过大"))) << tooBig.errorText.toStdString();
        EXPECT_TRUE(post(connection, path, NetLimits{5000, 0}).ok);
        EXPECT_EQ(sim->uploadCount(path), 2);
    }
}

TEST_F(NetConnectionTest, AServerThatTricklesIsCutOffByTheOverallLimit)
{
    // One byte every 20 ms never trips the silence time-out; the overall
    // limit ends the transfer anyway.
    NetConnection connection(3, 5000);
    sim->setIntercept([](const SimRequest &) {
        SimReply r = SimReply::plain(QString(400, QLatin1Char('x')));
        r.trickleMs = 20;
        return r;
    });
    const NetTransferResult cut = post(connection, QStringLiteral("slow.TXT"), NetLimits{1 << 20, 500});
    EXPECT_FALSE(cut.ok);
    EXPECT_TRUE(cut.errorText.contains(QStringLiteral("传输超过"))) << cut.errorText.toStdString();
    EXPECT_EQ(sim->uploadCount(QStringLiteral("slow.TXT")), 1);
}

TEST_F(NetConnectionTest, TheRequestTextExchangeHoldsItsOwnLimits)
{
    // Request texts: 8 MB of reply and 30 s in all, however long the server
    // keeps trickling. The silence time-out is lifted here so that a busy
    // machine's gaps between bytes cannot end the transfer first.
    EXPECT_EQ(NetUtil::textLimits().maxReplyBytes, 8 * 1024 * 1024);
    NetUtil::setTimeout(24 * 3600 * 1000);
    qint64 fakeNow = 7'000'000;
    NetClock::setSourceForTests([&] { return fakeNow; });
    sim->setIntercept([](const SimRequest &) {
        SimReply r = SimReply::plain(QString(2000, QLatin1Char('x')));
        r.trickleMs = 25;
        return r;
    });
    int failures = 0;
    NetUtil::create()->upAndDownFile(QStringLiteral("ZDCX_1_001.TXT"), QStringLiteral("tslog"), "{}\r\n",
                                     [](const QString &) { ADD_FAILURE() << "a cut reply reported success"; },
                                     [&] { ++failures; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return sim->uploadCount(QStringLiteral("ZDCX_1_001.TXT")) == 1; }));
    fakeNow += 29'800;
    settle(600); // the watchdog looks at least every 250 ms
    EXPECT_EQ(failures, 0) << "cut off before 30 s";
    fakeNow += 400;
    ASSERT_TRUE(testsupport::waitUntil([&] { return failures > 0; }, 2000));
    settle(200);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(sim->uploadCount(QStringLiteral("ZDCX_1_001.TXT")), 1);
}

TEST_F(NetConnectionTest, AnIdleConnectionIsReusedOnlyWhileItIsFresh)
{
    qint64 fakeNow = 9'000'000;
    NetClock::setSourceForTests([&] { return fakeNow; });
    NetConnection connection(3, 5000);
    sim->setIntercept([](const SimRequest &) { return SimReply::plain(QStringLiteral("{}")); });

    ASSERT_TRUE(post(connection, QStringLiteral("a.TXT")).ok);
    EXPECT_EQ(connection.idleConnections(), 1);
    fakeNow += NetConnection::kReuseIdleMs - 1;
    ASSERT_TRUE(post(connection, QStringLiteral("b.TXT")).ok);
    fakeNow += NetConnection::kReuseIdleMs;
    ASSERT_TRUE(post(connection, QStringLiteral("c.TXT")).ok);

    const auto requests = sim->requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].connectionId, requests[1].connectionId);
    EXPECT_NE(requests[1].connectionId, requests[2].connectionId);

    // A server that closes the idle connection takes it out of the pool.
    sim->stop();
    EXPECT_TRUE(testsupport::waitUntil([&] { return connection.idleConnections() == 0; }));
}

// A server that closes a kept connection a few milliseconds after its reply
// (no "Connection: close"): the next request, sent at once, goes on a new
// connection and arrives once. The close is in the system before the
// request is made, but the event loop has not read it yet.
TEST_F(NetConnectionTest, AKeptConnectionTheServerClosedIsReplacedBeforeTheRequestGoesOut)
{
    NetConnection connection(3, 5000);
    sim->setIntercept([](const SimRequest &) { return SimReply::plain(QStringLiteral("{}")); });
    ASSERT_TRUE(post(connection, QStringLiteral("a.TXT")).ok);
    ASSERT_EQ(connection.idleConnections(), 1);
    const QList<QTcpSocket *> kept = connection.findChildren<QTcpSocket *>();
    ASSERT_EQ(kept.size(), 1);

    // The server closes every connection and goes on listening on its port.
    const quint16 port = sim->port();
    sim->stop();
    ASSERT_TRUE(sim->start(port));
    // Waits, outside the event loop, until the close has reached the client.
    pollfd watch{int(kept.first()->socketDescriptor()), POLLIN, 0};
    ASSERT_EQ(::poll(&watch, 1, 2000), 1);
    ASSERT_EQ(connection.idleConnections(), 1) << "the event loop already saw the close";

    const NetTransferResult second = post(connection, QStringLiteral("b.TXT"));
    EXPECT_TRUE(second.ok) << second.errorText.toStdString();
    EXPECT_EQ(sim->uploadCount(QStringLiteral("b.TXT")), 1);
    const auto requests = sim->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_NE(requests[0].connectionId, requests[1].connectionId);
}

} // namespace
