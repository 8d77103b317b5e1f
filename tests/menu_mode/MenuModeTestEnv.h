#pragma once
#include "support/Gestures.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "model/FoodItem.h"
#include "model/MMPage.h"
#include "platform/Screen.h"

#include <QJsonArray>
#include <QString>
#include <memory>
#include <tuple>

class MMMainViewCtl;
class QWidget;

namespace menumodetest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");

// A tap as the user makes it: press and release in the widget's centre.
using testsupport::tap;
// A press at from, a move to to and a release there (window coordinates of
// the widget's window).
void drag(QWidget *widget, const QPoint &from, const QPoint &to);

// Fresh folders and settings, the application's screens registered, an
// empty member, the sample restaurant loaded into the data holder with its
// pictures in the configuration folder (as a sync leaves them), and a POS
// simulator the settings point at (device "001", tag "ABCDE34567").
class MenuModeTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    int requestCount(const QString &operation) const;

    // A blank root screen with the page-mode menu presented over it, loaded
    // and on display.
    MMMainViewCtl *openMenu();
    // The root screen under the menu.
    platform::Screen *root() const { return m_root; }

    static platform::Screen *top() { return platform::ScreenHost::topScreen(); }
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    static void spin(int ms) { testsupport::spin(ms); }

    // Catalogue look-ups of the loaded sample.
    static FoodItemPtr dish(const QString &code);
    static MMPagePtr page(const QString &code);
    // What the simulator's sold-out refresh reports from now on: entries of
    // dish code, state and remaining count.
    void answerSoldOut(const QList<std::tuple<QString, QString, QString>> &entries);
    // Every name of the sample 30 characters long, filled up with filler
    // (testsupport::longTextBaseData), in the data holder and served by the
    // simulator. The table states keep their names: the table picker offers
    // a table by its state's name (空闲, 占用, 预付). Fails (fatally) when it
    // does not load.
    void useLongNames(const QString &filler = QString());

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
    QPointer<platform::Screen> m_root;
};

} // namespace menumodetest
