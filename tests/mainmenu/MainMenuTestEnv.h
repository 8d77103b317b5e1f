#pragma once
#include "support/Gestures.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "mainmenu/MainMenuIndexPath.h"
#include "model/FoodItem.h"
#include "model/SecondKind.h"
#include "platform/Screen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <tuple>

class MainMenuFoodCollCell;
class MainMenuSeachCollCell;
class MainMenuViewCtl;
class MenuFoodInfoViewCtl;
class ShopCartOper;

namespace mainmenutest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");

using testsupport::flush;
using testsupport::tap;

// Fresh folders and settings, the application's screens registered (the
// waiter login replaced by the stub that logs "W01" in; the send-order and
// member screens by bare screens of the kinds their links open), no member, the
// sample restaurant loaded with its pictures as a sync leaves them, an empty
// waiter cart, and a POS simulator the settings point at (device "001",
// tag "ABCDE34567").
class MainMenuTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    int requestCount(const QString &operation) const;

    // A root screen standing for the opener, with the kind-list menu
    // presented over it by its TAG as the waiter main screen opens it
    // (isFromMain true on the menu and the cart) or as the send-order screen
    // does (isFromMain false; then the root presents a send-order screen
    // first, and the menu goes over that). Waits until the menu is on
    // display and the first sold-out refresh has been answered.
    MainMenuViewCtl *openMenu(bool fromMain = true);
    platform::Screen *root() const { return m_root; }
    platform::Screen *sendOrderBelow() const { return m_sendOrder; }

    static platform::Screen *top() { return platform::ScreenHost::topScreen(); }
    static bool topIs(const char *tag) { return top() && top()->objectName() == QLatin1String(tag); }
    template <typename T>
    static T *topAs()
    {
        return qobject_cast<T *>(top());
    }
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    static void spin(int ms) { testsupport::spin(ms); }

    static ShopCartOper &cart();
    static FoodItemPtr dish(const QString &code);
    static SecondKindPtr kind(const QString &code);
    // Puts quantity of the dish into the cart as a line of its own.
    static void addLine(const FoodItemPtr &dish, float quantity);

    // The main grid's tile of the dish (the grid scrolled to its kind first),
    // or nullptr.
    static MainMenuFoodCollCell *tileOf(MainMenuViewCtl *menu, const QString &code);
    // With the dish in the cart and no waiter login asked for, its detail
    // screen opened from its tile's picture, ready for its send; nullptr when
    // it did not open.
    static MenuFoodInfoViewCtl *detailReadyToSend(MainMenuViewCtl *menu, const QString &code);
    // The result grid's tile of the dish among the tiles in view, or nullptr.
    static MainMenuSeachCollCell *searchTileOf(MainMenuViewCtl *menu, const QString &code);

    // What the simulator's sold-out refresh reports from now on.
    void answerSoldOut(const QList<std::tuple<QString, QString, QString>> &entries);

    // "updateCount" notifications seen since SetUp.
    int updateCounts() const { return *m_updateCounts; }

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
    QPointer<platform::Screen> m_root;
    QPointer<platform::Screen> m_sendOrder;
    std::shared_ptr<int> m_updateCounts = std::make_shared<int>(0);
    std::unique_ptr<QObject> m_observer;
};

} // namespace mainmenutest
