#include "platform/MainQueue.h"
#include "platform/Notifier.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

using namespace platform;
using testsupport::waitUntil;

TEST(MainQueue, RunOnMainIsQueuedAndRunsOnce)
{
    QObject context;
    int runs = 0;
    runOnMain(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 0); // never inline
    ASSERT_TRUE(waitUntil([&] { return runs > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(MainQueue, WorkIsDroppedWhenTheContextDies)
{
    int onMain = 0;
    int after = 0;
    auto context = std::make_unique<QObject>();
    runOnMain(context.get(), [&] { ++onMain; });
    runAfter(30, context.get(), [&] { ++after; });
    context.reset();

    // Work with a live context, queued later, still runs: the loop did turn.
    QObject witness;
    bool witnessed = false;
    runAfter(80, &witness, [&] { witnessed = true; });
    ASSERT_TRUE(waitUntil([&] { return witnessed; }));
    EXPECT_EQ(onMain, 0);
    EXPECT_EQ(after, 0);
}

TEST(MainQueue, RunAfterWaitsAndRunsWithoutContext)
{
    QElapsedTimer clock;
    clock.start();
    qint64 ranAt = -1;
    runAfter(60, nullptr, [&] { ranAt = clock.elapsed(); });
    bool queued = false;
    runOnMain(nullptr, [&] { queued = true; });
    EXPECT_FALSE(queued);
    ASSERT_TRUE(waitUntil([&] { return ranAt >= 0 && queued; }));
    EXPECT_GE(ranAt, 55);
}

TEST(Notifier, DeliversByNameWhileTheReceiverLives)
{
    auto receiver = std::make_unique<QObject>();
    QStringList seen;
    Notifier::instance().observe(QStringLiteral("SwitchTable"), receiver.get(),
                                 [&](const QVariant &object) { seen.append(object.toString()); });
    Notifier::instance().post(QStringLiteral("SwitchTable"), QStringLiteral("A01"));
    Notifier::instance().post(QStringLiteral("updateCount"), QStringLiteral("ignored"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("A01")});
    receiver.reset();
    Notifier::instance().post(QStringLiteral("SwitchTable"), QStringLiteral("A02"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("A01")});
}
