// Servers that break the rules of a reply on purpose: a body that runs to the
// end of the connection and is cut by a reset, gzip bodies that inflate far
// beyond what was sent, and a server that sends one byte a second. Each call
// fails once, reaches the server once and stores nothing.
#include "NetTestSupport.h"

#include "net/NetClock.h"
#include "net/NetUtil.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using possim::SimReply;
using possim::SimRequest;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HostileServerTest : public NetFixture
{
protected:
    struct Outcome
    {
        int successes = 0;
        int failures = 0;
    };

    // Starts the call for name and waits for its callback (and for a second
    // one that must not come).
    Outcome run(const TransportCall &call, const QString &name, int boundMs = 5000)
    {
        Outcome out;
        call.start(name, [&out](bool ok) { ok ? ++out.successes : ++out.failures; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.successes + out.failures > 0; }, boundMs));
        settle(200);
        return out;
    }

    // A data file already stored where the fetch saves: a failed fetch
    // must leave it as it is.
    QByteArray putOldFile(const TransportCall &call, const QString &name)
    {
        if (!call.storesFile || std::string(call.name) == "picture")
            return {}; // a stored picture is never replaced by a fetch anyway
        const QByteArray old = "{\"item_list\":[\"the old menu\"]}";
        QFile f(savedPath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
        return old;
    }
};

// A reply without a length runs to the end of the connection: only an
// orderly close ends it whole. A reset after 10,031 bytes is a failed
// transfer, even when the bytes happen to form a whole JSON text.
TEST_F(HostileServerTest, ABodyToTheEndOfTheConnectionCutByAResetFailsEveryCall)
{
    QByteArray body = R"({"success_flag":"1","message":"","pad":")";
    body += QByteArray(10031 - body.size() - 2, 'x') + "\"}";
    ASSERT_EQ(body.size(), 10031);
    const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;

    struct Case
    {
        const char *name;
        SimReply answer;
        bool ok;
    };
    const QList<Case> cases{
        {"cut by a reset", SimReply::cutByReset(reply), false},
        {"closed in order", SimReply::garbage(reply), true},
    };
    int n = 0;
    for (const Case &c : cases) {
        for (const TransportCall &call : transportCalls()) {
            SCOPED_TRACE(std::string(call.name) + ", " + c.name);
            const QString name = call.fileName(++n);
            const QByteArray old = putOldFile(call, name);
            sim->clearRequests();
            sim->setIntercept([&](const SimRequest &r) -> std::optional<SimReply> {
                return r.path == name ? c.answer : goodAnswer();
            });
            const Outcome out = run(call, name);
            EXPECT_EQ(out.successes, c.ok ? 1 : 0);
            EXPECT_EQ(out.failures, c.ok ? 0 : 1);
            EXPECT_EQ(sim->uploadCount(name), 1);
            if (!call.storesFile)
                continue;
            if (c.ok) {
                EXPECT_TRUE(readFile(savedPath(name)) == body); // ASCII: the same bytes in GB 18030
            } else if (old.isEmpty()) {
                EXPECT_FALSE(QFileInfo::exists(savedPath(name))) << "a cut reply was stored";
            } else {
                EXPECT_TRUE(readFile(savedPath(name)) == old) << "a cut reply replaced the stored file";
            }
        }
    }
}

// A gzip body whose inflated size is more than 1,000 times its own fails
// every call, although it stays under every limit here (6 MB of zeros in
// about 6 KB); nothing of it is stored.
TEST_F(HostileServerTest, AGzipBodyOverTheRatioFailsEveryCall)
{
    const QByteArray bomb = gzip(QByteArray(6 * 1024 * 1024, '\0'));
    ASSERT_GT(6 * 1024 * 1024, 1000 * bomb.size());
    SimReply answer = SimReply::bytes(bomb, "text/plain");
    answer.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    int n = 100;
    for (const TransportCall &call : transportCalls()) {
        SCOPED_TRACE(call.name);
        const QString name = call.fileName(++n);
        const QByteArray old = putOldFile(call, name);
        sim->clearRequests();
        sim->setIntercept([&](const SimRequest &r) -> std::optional<SimReply> {
            return r.path == name ? answer : goodAnswer();
        });
        const Outcome out = run(call, name);
        EXPECT_EQ(out.successes, 0);
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(sim->uploadCount(name), 1);
        if (call.storesFile && old.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(savedPath(name)));
        } else if (call.storesFile) {
            EXPECT_TRUE(readFile(savedPath(name)) == old) << "the bomb replaced the stored file";
        }
    }
}

// A gzip body past the limit of its call fails too, although each of its
// bytes inflates to only a few.
TEST_F(HostileServerTest, AGzipBodyOverTheLimitFails)
{
    QByteArray plain;
    for (int i = 0; plain.size() < 3 * 1024 * 1024; ++i)
        plain += QByteArray::number(qint64(i) * 2654435761LL % 1000003) + ',';
    const QByteArray coded = gzip(plain);
    ASSERT_LT(plain.size(), 1000 * coded.size());
    SimReply answer = SimReply::bytes(coded, "text/plain");
    answer.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    sim->setIntercept([&](const SimRequest &) { return answer; });

    NetConnection connection(3, 5000);
    for (const qint64 limit : {qint64(plain.size() - 1), qint64(plain.size())}) {
        SCOPED_TRACE(limit);
        NetTransferResult result;
        bool done = false;
        connection.post(NetUtil::serverUrl(QStringLiteral("big.TXT")), "{}", "text/plain",
                        [&](const NetTransferResult &r) {
                            result = r;
                            done = true;
                        },
                        NetLimits{limit, 0});
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
        EXPECT_EQ(result.ok, limit == plain.size()) << result.errorText.toStdString();
        EXPECT_EQ(result.body.size(), result.ok ? plain.size() : 0);
    }
    EXPECT_EQ(sim->requestCount(), 2);
}

// One byte a second never trips the 10-second silence time-out. The data
// file and the picture fail once fewer than 1 KB arrived in 10 s, long
// before their overall limits; measured on a clock that moves one second
// with each byte the server sends.
TEST_F(HostileServerTest, AServerTricklingOneByteASecondFailsTheFetchesWithinTenSeconds)
{
    NetUtil::restoreDefaults(); // the built-in 10-second silence time-out
    qint64 fakeNow = 3'000'000;
    NetClock::setSourceForTests([&] { return fakeNow; });
    int trickled = 0;
    QObject::connect(sim.get(), &possim::PosSimServer::byteTrickled, sim.get(), [&] {
        ++trickled;
        fakeNow += 1000;
    });
    SimReply answer = SimReply::bytes(QByteArray(4000, 'x'), "text/plain");
    answer.trickleMs = 20;
    int n = 200;
    for (const TransportCall &call : transportCalls()) {
        if (!call.storesFile)
            continue;
        SCOPED_TRACE(call.name);
        const QString name = call.fileName(++n);
        sim->clearRequests();
        sim->setIntercept([&](const SimRequest &r) -> std::optional<SimReply> {
            return r.path == name ? answer : goodAnswer();
        });
        trickled = 0;
        Outcome out;
        call.start(name, [&out](bool ok) { ok ? ++out.successes : ++out.failures; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return out.successes + out.failures > 0; }, 8000))
            << "still waiting after " << trickled << " bytes, one a second";
        const int atFailure = trickled;
        settle(200);
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.successes, 0);
        EXPECT_GE(atFailure, 10) << "gave up before 10 s";
        EXPECT_LE(atFailure, 12) << "went on past 10 s";
        EXPECT_EQ(sim->uploadCount(name), 1);
        EXPECT_FALSE(QFileInfo::exists(savedPath(name)));
    }
}

// The minimum rate holds in every window, not only in the first: a quick
// start does not excuse a trickle after it, and a slow but steady reply
// above the rate is never cut. Measured on a clock that moves with each
// byte the server sends (the headers included): a first part at once, then
// a byte every stepMs.
TEST_F(HostileServerTest, TheMinimumRateHoldsAfterAQuickStart)
{
    qint64 fakeNow = 5'000'000;
    NetClock::setSourceForTests([&] { return fakeNow; });
    int trickled = 0;
    int quickPart = 0;
    int stepMs = 0;
    QObject::connect(sim.get(), &possim::PosSimServer::byteTrickled, sim.get(), [&] {
        if (++trickled > quickPart)
            fakeNow += stepMs;
    });
    SimReply answer = SimReply::bytes(QByteArray(300, 'x'), "text/plain");
    answer.trickleMs = 2;
    sim->setIntercept([&](const SimRequest &) { return answer; });
    // Fewer than 32 bytes in a second fail the transfer.
    const NetLimits limits{8 * 1024 * 1024, 0, 32, 1000};

    struct Case
    {
        const char *name;
        int quickPart;
        int stepMs;
        bool ok;
    };
    const QList<Case> cases{
        {"100 bytes at once, then 20 a second", 100, 50, false},
        {"40 bytes a second throughout", 0, 25, true},
    };
    NetConnection connection(3, 5000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        trickled = 0;
        quickPart = c.quickPart;
        stepMs = c.stepMs;
        NetTransferResult result;
        bool done = false;
        int atEnd = 0;
        connection.post(NetUtil::serverUrl(QStringLiteral("slow.TXT")), "{}", "text/plain",
                        [&](const NetTransferResult &r) {
                            result = r;
                            done = true;
                            atEnd = trickled;
                        },
                        limits);
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, 8000));
        EXPECT_EQ(result.ok, c.ok) << result.errorText.toStdString();
        if (!c.ok) {
            // 20 bytes a second after the first part: a whole second of them
            // (about 20 bytes), and not much more, before the failure.
            EXPECT_GE(atEnd, c.quickPart + 19) << "gave up before a second of the trickle";
            EXPECT_LE(atEnd, c.quickPart + 26) << "went on long after a second of the trickle";
        }
    }
    EXPECT_EQ(sim->requestCount(), 2);
}

} // namespace
