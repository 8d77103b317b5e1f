#pragma once
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "model/FoodItem.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QString>
#include <memory>

class MMShopCartViewCtl;
class QWidget;

namespace mmcarttest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");
inline const QString kMachineNo = QStringLiteral("ABCDE34567");

// A tap as the user makes it: press and release in the widget's centre.
using testsupport::tap;
// Waits for an open alert with the message (nullptr when none came); taps
// the button of the open alert with the message.
using testsupport::answerAlert;
using testsupport::waitForAlert;
// Text typed into a widget key by key (then it keeps the keyboard focus).
void typeText(QWidget *widget, const QString &text);

// The settings pointed at the simulator (device number devNo, device tag
// devTag); the sample restaurant's base data stored as a sync leaves it and
// loaded into the data holder.
void useSimulatorAndSample(const possim::PosSimServer &sim, const QString &devNo, const QString &devTag);

// The screen a cart screen is presented over in these tests (the menu
// stands behind it in the application).
class MenuStandIn : public platform::Screen
{
    Q_OBJECT
public:
    MenuStandIn() { setObjectName(QStringLiteral("MenuStandIn")); }
};

// Fresh folders and settings; the app's screens and the cart screen
// registered; a clock that moves a millisecond per reading from 2024-01-05
// 12:30:45 and a fixed line-id random source; the POS simulator (device
// "001", device tag "ABCDE34567"); the sample restaurant's base data loaded into
// the data holder; no member logged in; the window shown.
class CartScreenTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    static MenuData &menu() { return MenuData::sharedInstance(); }
    static MMShopCartManage &cart() { return *menu().mmShopCartManage; }
    // The first dish of the catalogue with the code.
    static FoodItemPtr dish(const QString &code);
    static SeatInfoPtr table(const QString &code);
    // Puts quantity portions of the dish into the cart (not saved).
    static MMShopCartInfoPtr add(const QString &code, int quantity = 1);

    // The stand-in menu as the root and a cart screen presented over it, on
    // display; closeShopCart counts its calls in closeCount.
    MMShopCartViewCtl *openCart();
    int closeCount = 0;
    MenuStandIn *menuScreen = nullptr;

    // Requests of one operation received by the simulator so far.
    int received(const QString &operation) const;
    // Every request (of the operations, when given) arrived under a
    // request-file name of its own, once.
    void expectEachUploadedOnce(const QStringList &operations = {}) const;

    static platform::AlertView *topAlert() { return platform::Alerts::topAlert(); }
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    static void spin(int ms) { testsupport::spin(ms); }

    // The waiter login dialog on top: account and password typed, login tapped.
    static bool loginAs(const QString &account, const QString &password);

    // The saved cart file's entries (nothing when missing or unreadable).
    static int savedLineCount();

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
};

} // namespace mmcarttest
