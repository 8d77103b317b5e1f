// Every POS request reaches the server at most once per call: whatever the
// server does after reading a request (closes, resets, answers nonsense,
// never answers), the caller gets exactly one callback and nothing is sent
// again. Checked against the simulator, which counts what it received.
#include "NetTestSupport.h"

#include "net/HttpWorkTool.h"
#include "net/NetClock.h"
#include "net/NetUtil.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using possim::SimReply;
using possim::SimRequest;

namespace {

// What the server does with the request under test.
enum class Behaviour { Answers200, ClosesFresh, ResetsFresh, ClosesReused, Answers500, NeverAnswers, Refuses, Garbage };

const char *nameOf(Behaviour b)
{
    switch (b) {
    case Behaviour::Answers200: return "answers 200";
    case Behaviour::ClosesFresh: return "reads, then closes a fresh connection";
    case Behaviour::ResetsFresh: return "reads, then resets a fresh connection";
    case Behaviour::ClosesReused: return "reads, then closes a reused connection";
    case Behaviour::Answers500: return "answers 500";
    case Behaviour::NeverAnswers: return "never answers";
    case Behaviour::Refuses: return "refuses the connection";
    case Behaviour::Garbage: return "answers garbage";
    }
    return "";
}

class AtMostOnceTest : public NetFixture
{
};

TEST_F(AtMostOnceTest, EachCallReachesTheServerOnceAndEndsInOneCallback)
{
    const QList<Behaviour> behaviours{Behaviour::Answers200, Behaviour::ClosesFresh, Behaviour::ResetsFresh,
                                      Behaviour::ClosesReused, Behaviour::Answers500, Behaviour::NeverAnswers,
                                      Behaviour::Refuses,     Behaviour::Garbage};
    qint64 fakeNow = 1'000'000;
    NetClock::setSourceForTests([&] { return fakeNow; });

    int round = 0;
    for (const TransportCall &call : transportCalls()) {
        for (Behaviour behaviour : behaviours) {
            SCOPED_TRACE(std::string(call.name) + ": " + nameOf(behaviour));
            ++round;
            const QString warmName = call.fileName(2 * round);
            const QString name = call.fileName(2 * round + 1);
            sim->clearRequests();
            sim->setIntercept([&, name](const SimRequest &r) -> std::optional<SimReply> {
                if (r.path != name)
                    return goodAnswer();
                switch (behaviour) {
                case Behaviour::Answers200: return goodAnswer();
                case Behaviour::ClosesFresh:
                case Behaviour::ClosesReused: return SimReply::closedWithoutAnswer();
                case Behaviour::ResetsFresh: return SimReply::dropped();
                case Behaviour::Answers500: return SimReply::withStatus(500, R"({"success_flag":"1"})");
                case Behaviour::NeverAnswers: return SimReply::silent();
                case Behaviour::Garbage: return SimReply::garbage("SSH-2.0-OpenSSH_9.2\r\n\r\n{\"success_flag\":\"1\"}");
                case Behaviour::Refuses: break;
                }
                return std::nullopt;
            });

            if (behaviour == Behaviour::ClosesReused) {
                // A first request of the same kind leaves a kept-alive connection.
                int warm = 0;
                call.start(warmName, [&](bool ok) { warm += ok ? 1 : 100; });
                ASSERT_TRUE(testsupport::waitUntil([&] { return warm > 0; }));
                ASSERT_EQ(warm, 1);
            } else if (behaviour == Behaviour::Refuses) {
                pointAtClosedPort();
            } else {
                // Kept connections age past reuse: the request goes on a new one.
                fakeNow += NetConnection::kReuseIdleMs + 1;
            }
            const int connectionsBefore = sim->connectionCount();

            int successes = 0;
            int failures = 0;
            call.start(name, [&](bool ok) { ok ? ++successes : ++failures; });
            if (behaviour == Behaviour::NeverAnswers) {
                ASSERT_TRUE(testsupport::waitUntil([&] { return sim->uploadCount(name) == 1; }));
                testsupport::waitUntil([] { return false; }, 50);
                EXPECT_EQ(successes + failures, 0) << "gave up before any time-out";
                fakeNow += 61'000; // past the silence time-out of either client
            }
            ASSERT_TRUE(testsupport::waitUntil([&] { return successes + failures > 0; }));
            settle(200); // a second callback or a second upload would come now

            const bool ok = behaviour == Behaviour::Answers200;
            EXPECT_EQ(successes, ok ? 1 : 0);
            EXPECT_EQ(failures, ok ? 0 : 1);
            EXPECT_EQ(sim->uploadCount(name), behaviour == Behaviour::Refuses ? 0 : 1);
            const auto requests = sim->requests();
            if (behaviour == Behaviour::ClosesReused) {
                ASSERT_EQ(requests.size(), 2);
                EXPECT_EQ(requests[0].connectionId, requests[1].connectionId) << "the second request was not on the kept connection";
            } else if (behaviour != Behaviour::Refuses) {
                ASSERT_EQ(requests.size(), 1);
                EXPECT_GT(requests[0].connectionId, connectionsBefore) << "the request was not on a new connection";
            }
            if (behaviour == Behaviour::Refuses)
                platform::SettingsStore::setValue(QStringLiteral("SYS_PORT"), QString::number(sim->port()));
        }
    }
}

TEST_F(AtMostOnceTest, OrdersOnAKeptConnectionClosedAfterEachRequestArriveOnceEach)
{
    // A server that reads every request and closes without answering: three
    // orders in a row, three failures, three arrivals.
    sim->setIntercept([](const SimRequest &) { return SimReply::closedWithoutAnswer(); });
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        NetUtil::create()->upAndDownFile(
            QStringLiteral("DC_2024010512304567%1_001.TXT").arg(i), QStringLiteral("tslog"), "{}\r\n",
            [](const QString &) { ADD_FAILURE() << "an unanswered order reported success"; }, [&] { ++failures; });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return failures == 3; }));
    settle(300);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(sim->requestCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sim->uploadCount(QStringLiteral("DC_2024010512304567%1_001.TXT").arg(i)), 1);
}

// The built-in limits, measured on a clock the test moves: a request text
// gives up after 10 s of silence, a JSON request after 60 s, not before.
TEST_F(AtMostOnceTest, BuiltInSilenceTimeOutsAreTenAndSixtySeconds)
{
    NetUtil::restoreDefaults();
    HttpWorkTool::restoreDefaults();
    qint64 fakeNow = 5'000'000;
    NetClock::setSourceForTests([&] { return fakeNow; });
    sim->setIntercept([](const SimRequest &) { return SimReply::silent(); });

    struct Case
    {
        const char *name;
        int limitMs;
        std::function<void(std::function<void()>)> start;
        QString fileName;
    };
    const QList<Case> cases{
        {"request text", 10'000,
         [](std::function<void()> done) {
             NetUtil::create()->upAndDownFile(
                 QStringLiteral("KT_20240105123045678_001.TXT"), QStringLiteral("tslog"), "{}\r\n",
                 [](const QString &) {}, done);
         },
         QStringLiteral("KT_20240105123045678_001.TXT")},
        {"JSON dictionary", 60'000,
         [](std::function<void()> done) {
             HttpWorkTool::shareInstance().request(
                 RequestType::POST, QStringLiteral("DYDC_20240105123045678_001.TXT"),
                 HttpWorkTool::identityParams(QStringLiteral("DYDC")), [](const QJsonObject &) {},
                 [done](const QString &) { done(); });
         },
         QStringLiteral("DYDC_20240105123045678_001.TXT")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        c.start([&] { ++failures; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return sim->uploadCount(c.fileName) == 1; }));
        fakeNow += c.limitMs - 100;
        settle(600); // the watchdog looks at least every 250 ms
        EXPECT_EQ(failures, 0) << "gave up before " << c.limitMs << " ms";
        fakeNow += 200;
        ASSERT_TRUE(testsupport::waitUntil([&] { return failures > 0; }, 2000)) << "still waiting after " << c.limitMs << " ms";
        settle(300);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(sim->uploadCount(c.fileName), 1);
    }
}

// Measured on the real clock: a data file that is not ready is asked for
// again 3 s after the answer, not sooner.
TEST_F(AtMostOnceTest, BuiltInRetryDelayIsThreeSeconds)
{
    NetUtil::restoreDefaults();
    const QString name = QStringLiteral("基础数据.txt");
    writeServedFile(name, "{}");
    sim->setNotReady(name, 1);
    QElapsedTimer clock;
    QList<qint64> arrivals;
    sim->setIntercept([&](const SimRequest &) -> std::optional<SimReply> {
        arrivals.append(clock.elapsed());
        return std::nullopt;
    });
    int successes = 0;
    clock.start();
    NetUtil::create()->downloadFile(name, QStringLiteral("basedata"), savedPath(name),
                                    [&](const QString &) { ++successes; }, [](const NetError &) {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return successes == 1; }, 6000));
    ASSERT_EQ(arrivals.size(), 2);
    const qint64 gap = arrivals[1] - arrivals[0];
    EXPECT_GE(gap, 2950);
    EXPECT_LT(gap, 4500);
    EXPECT_EQ(sim->uploadCount(name), 2);
}

} // namespace
