#pragma once
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "cart/ShopCartOper.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <memory>

class WaiterMainViewCtrl;
class QWidget;

namespace waitertest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");

// A group or state button's colour while it is the one chosen.
inline const QColor kChosen(186, 149, 122);
inline QColor buttonColor(const QPushButton *button) { return button->property("backgroundColor").value<QColor>(); }

using testsupport::activateWindow;
using testsupport::alertMessages;
using testsupport::fingerTap;
using testsupport::tap;
using testsupport::waitForAlert;
// Text typed into a widget key by key.
void typeText(QWidget *widget, const QString &text);

// The screen the waiter main screen is presented over in these tests (the
// cover screen in the application).
class CoverStandIn : public platform::Screen
{
    Q_OBJECT
public:
    CoverStandIn() { setObjectName(QStringLiteral("CoverStandIn")); }
};

// A screen of another folder that the waiter screens open by its TAG,
// registered under that TAG for the test; counts how often it appeared.
class TaggedStandIn : public platform::Screen
{
    Q_OBJECT
public:
    explicit TaggedStandIn(const QString &tag) { setObjectName(tag); }
    void viewWillAppear(bool) override { ++appeared; }
    int appeared = 0;
};

// Fresh folders and settings; the app's screens registered; a clock that
// moves a millisecond per reading from 2024-01-05 12:30:45 and a fixed
// line-id random source; the POS simulator (device "001", device tag
// "ABCDE34567"); the sample restaurant's base data loaded; waiter "W01"
// logged in (the cart's userCode, "is_open_self" "true"); no member; the
// window shown with the cover stand-in as its root.
class WaiterTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    static MenuData &menu() { return MenuData::sharedInstance(); }
    static ShopCartOper &cart() { return *menu().shopCartOper; }
    static SeatInfoPtr table(const QString &code);

    // The waiter main screen presented over the cover stand-in for waiter
    // "W01" (张三), after its first desk-state refresh has ended.
    WaiterMainViewCtrl *openMain();
    // The desk's tile in the grid, scrolled into view; none when the desk is not listed.
    static QWidget *deskTile(WaiterMainViewCtrl *main, const QString &code);
    // Taps the desk's tile in the grid (the desk must be listed).
    static void tapDesk(WaiterMainViewCtrl *main, const QString &code);
    // The function row with that title; none when there is no such row.
    static QWidget *functionRow(WaiterMainViewCtrl *main, const QString &title);
    // Taps the function row with that title.
    static void tapFunction(WaiterMainViewCtrl *main, const QString &title);
    // Registers a stand-in under tag; the last one made is in standIn(tag).
    static void registerStandIn(const QString &tag);

    CoverStandIn *cover = nullptr;

    int received(const QString &operation) const;
    // No request of the POS transport or of the table-service client is
    // waiting or on its way: a request started by a tap would be, at once.
    static bool nothingInTheAir();
    QList<possim::SimRequest> requestsOf(const QString &operation) const;
    // A line of a bill in the simulator: the restaurant's dish and size by
    // their codes, ordered by that waiter and sent at 12:01, without its
    // sc_id (the bill gives it).
    possim::SimBillLine billLine(const QString &itemNo, const QString &unitCode, double quantity,
                                 const QString &orderEmp);

    // After "发送" on the send-order screen: "下单" on its question and "好"
    // on the success it reports.
    static void confirmTheOrder();
    // Closes the open alerts and starts the alertMessages() history afresh.
    static void clearAlerts();
    static void closeAlerts() { platform::Alerts::dismissAll(); }
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    static void spin(int ms) { testsupport::spin(ms); }
    template <typename T>
    static T *topAs()
    {
        return qobject_cast<T *>(platform::ScreenHost::topScreen());
    }

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
};

} // namespace waitertest
