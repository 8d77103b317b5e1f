#pragma once
#include "support/Gestures.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "cart/ShopCartOper.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QString>
#include <memory>

class TDItemCell;
class TDReasonCell;
class WaiterFunctionTDCtl;

namespace giftstest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");

using testsupport::tap;

// The screen the return and gift screens are presented over (the waiter
// main screen in the application).
class PresenterStandIn : public platform::Screen
{
    Q_OBJECT
public:
    PresenterStandIn() { setObjectName(QStringLiteral("PresenterStandIn")); }
};

// Fresh folders and settings; the app's screens registered; a clock that
// moves a millisecond per reading from 2024-01-05 12:30:45; the POS
// simulator (device "001", device tag "ABCDE34567") with table A02 open
// for 4 guests by waiter "W01"; the sample restaurant's base data loaded;
// the waiter cart's table A02; the window shown with a presenter stand-in
// as its root.
class GiftReturnTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    possim::SimBill &bill() { return sim().restaurant().bills[QStringLiteral("A02")]; }
    static MenuData &menu() { return MenuData::sharedInstance(); }
    static ShopCartOper &cart() { return *menu().shopCartOper; }
    static SeatInfoPtr table(const QString &code);

    // Appends a line to A02's bill; returns its sc_id.
    QString addBillLine(const QString &itemNo, const QString &unitCode, double quantity);

    // The screen registered under tag, presented over the stand-in, once
    // its query has been answered.
    WaiterFunctionTDCtl *open(const QString &tag);
    // Taps refresh and waits for the query's answer.
    void refresh(WaiterFunctionTDCtl *screen);
    // Waits until the screen's overlay has gone after a request.
    bool waitIdle(WaiterFunctionTDCtl *screen);

    static TDItemCell *itemCell(WaiterFunctionTDCtl *screen, int section, int row);
    static TDReasonCell *reasonCell(WaiterFunctionTDCtl *screen, int row);
    // The item row showing the bill line with that sc_id.
    static TDItemCell *rowOfLine(WaiterFunctionTDCtl *screen, const QString &scId);

    PresenterStandIn *presenter = nullptr;

    int received(const QString &operation) const;
    QList<possim::SimRequest> requestsOf(const QString &operation) const;

    static platform::AlertView *waitForAlert(const QString &message, int timeoutMs = 5000);
    static QStringList alertMessages();
    static void clearAlerts();
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
};

} // namespace giftstest
