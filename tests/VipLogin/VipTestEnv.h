#pragma once
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/ScreenshotDir.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "VipLogin/View/VipTableView.h"
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QList>
#include <QPixmap>
#include <string>

#include <QString>
#include <QStringList>
#include <memory>

class CostHistoryViewController;

namespace viptest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("AB34567"); // sent left-padded: "000AB34567"

using testsupport::alertMessages;
using testsupport::tap;

// Fresh folders and settings, the application's screens registered, an
// empty member and waiter cart, a POS simulator the settings point at
// (device "001", tag "AB34567"), alerts recorded, and a blank root screen
// on display that the member screens are presented over.
class VipTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    // Requests of that operation the simulator received.
    int requestCount(const QString &operation) const;

    platform::Screen *root() const { return m_root; }
    static platform::Screen *top() { return platform::ScreenHost::topScreen(); }
    template <typename T>
    static T *topAs()
    {
        return qobject_cast<T *>(top());
    }
    // Creates the screen registered under T::TAG, presents it over the
    // root in the Custom style without animation and waits until it shows.
    template <typename T>
    T *present()
    {
        T *screen = qobject_cast<T *>(platform::ScreenRegistry::create(QLatin1String(T::TAG)));
        EXPECT_NE(screen, nullptr);
        if (screen)
            presentScreen(screen);
        return screen;
    }
    void presentScreen(platform::Screen *screen);
    // Presents the history and waits until its visits are listed and its
    // overlay has gone.
    CostHistoryViewController *presentHistory();

    // Logs the member with that number in through the member query, as a
    // login screen does, and waits for the answer; true when accepted.
    bool logIn(const QString &number);

    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    static void spin(int ms) { testsupport::spin(ms); }

    // Opens the screen of the case c (its name and open; for a screen with
    // several states, as the history with each visit chosen, states and
    // choose), runs check(screen, where) in each state, where naming the
    // screen and the state, saves a grab as "<shots>-<where>.png" and
    // closes the screen again. Stops at the first fatal failure.
    template <typename Case, typename Check>
    void forEachState(const Case &c, const QString &shots, Check check)
    {
        SCOPED_TRACE(c.name);
        platform::Screen *screen = c.open();
        ASSERT_NE(screen, nullptr);
        spin(20);
        const int states = c.states ? c.states(screen) : 1;
        ASSERT_GE(states, 1);
        for (int state = 0; state < states; ++state) {
            std::string where = c.name;
            if (c.choose) {
                c.choose(screen, state);
                spin(20);
                where += " " + std::to_string(state);
            }
            check(screen, where);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(screen->window()->grab().save(
                testsupport::screenshotDir()
                + QStringLiteral("/%1-%2.png").arg(shots, QString::fromStdString(where).replace(' ', '-'))));
        }
        screen->dismiss(false);
        ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    }

    // The parts members of every row of the table's section, as W (nullptr
    // where a row is not of type Cell).
    template <typename W, typename Cell, typename... Members>
    static QList<const W *> rowParts(VipTableView *table, int section, Members... members)
    {
        QList<const W *> parts;
        for (int r = 0; r < table->numberOfRowsInSection(section); ++r) {
            auto *row = qobject_cast<Cell *>(table->cellForRowAtIndexPath({section, r}));
            (parts << ... << static_cast<const W *>(row ? row->*members : nullptr));
        }
        return parts;
    }

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
    QPointer<platform::Screen> m_root;
};

} // namespace viptest
