/*
 * Checks that work handed to the main queue runs on a later turn of the event loop, runs once, and
 * is dropped if its context object dies first. A null context removes that guard. Each case polls
 * the loop with waitUntil instead of sleeping, so timings are only lower bounds. The Notifier case
 * checks that delivery by name happens before post returns, reaches only observers of that name,
 * and stops once the receiver is deleted.
 */
#include "platform/MainQueue.h"
#include "platform/Notifier.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <memory>

using namespace platform;
using testsupport::waitUntil;

TEST(MainQueue, RunOnMainIsQueuedAndRunsOnce)
{
    QObject context;
    int runs = 0;
    runOnMain(&context, [&] { ++runs; });
    // runs is still zero right after the call, so the work was queued and not run inline.
    EXPECT_EQ(runs, 0); // never inline
    ASSERT_TRUE(waitUntil([&] { return runs > 0; }));
    // One more turn of the loop after the first run: if the work had been queued twice, the count
    // would now read 2.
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
    // The context dies before either the immediate work or the 30 ms work can get a turn, so both
    // must be discarded.
    context.reset();

    // Work with a live context, queued later, still runs: the loop did turn.
    QObject witness;
    bool witnessed = false;
    // The witness fires at 80 ms, after the 30 ms timer would have fired. Zero counts once it has
    // run therefore mean the work was dropped, not merely late.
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
    // 55 instead of 60 allows for a timer that fires a few milliseconds early.
    EXPECT_GE(ranAt, 55);
}

TEST(MainQueue, RunAfterFirstPaintWaitsForThePaint)
{
    // A widget on screen: the work comes on the turn after its first paint.
    QWidget window;
    window.resize(200, 100);
    struct PaintSpy : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            // Returning false only observes the paint, so the widget still paints normally.
            return false;
        }
    } spy;
    window.installEventFilter(&spy);
    window.show();
    int paintsSeen = -1;
    int runs = 0;
    runAfterFirstPaint(&window, [&] {
        paintsSeen = spy.paints;
        ++runs;
    });
    ASSERT_TRUE(waitUntil([&] { return runs > 0; }));
    EXPECT_GE(paintsSeen, 1) << "ran before the widget was painted";
    window.update();
    // A condition that never holds makes waitUntil wait the full 100 ms, giving the repaint asked
    // for above time to happen. runs must stay at 1, so a later paint does not run the work again.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(runs, 1);

    // A widget whose window is not shown gets it on the next turn; a widget
    // that goes first takes the work with it.
    QWidget hidden;
    bool ranHidden = false;
    runAfterFirstPaint(&hidden, [&] { ranHidden = true; });
    EXPECT_FALSE(ranHidden);
    ASSERT_TRUE(waitUntil([&] { return ranHidden; }));
    auto gone = std::make_unique<QWidget>();
    gone->show();
    bool ranGone = false;
    runAfterFirstPaint(gone.get(), [&] { ranGone = true; }, 30);
    // The widget is deleted before it can be painted, and the pending work must go with it.
    gone.reset();
    waitUntil([] { return false; }, 100);
    EXPECT_FALSE(ranGone);
}

TEST(Notifier, DeliversByNameWhileTheReceiverLives)
{
    auto receiver = std::make_unique<QObject>();
    QStringList seen;
    Notifier::instance().observe(QStringLiteral("SwitchTable"), receiver.get(),
                                 [&](const QVariant &object) { seen.append(object.toString()); });
    Notifier::instance().post(QStringLiteral("SwitchTable"), QStringLiteral("A01"));
    // A post under a different name reaches no observer of "SwitchTable".
    Notifier::instance().post(QStringLiteral("updateCount"), QStringLiteral("ignored"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("A01")});
    receiver.reset();
    Notifier::instance().post(QStringLiteral("SwitchTable"), QStringLiteral("A02"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("A01")});
}
