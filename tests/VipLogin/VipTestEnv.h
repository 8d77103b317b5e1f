#pragma once
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "VipLogin/View/VipTableView.h"
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QList>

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
