#pragma once
#include "WaiterTestEnv.h"

class TDItemCell;
class TDReasonCell;
class WaiterFunctionTDCtl;

namespace giftstest {

using testsupport::alertMessages;
using testsupport::tap;
using testsupport::waitForAlert;
using waitertest::typeText;

// The waiter screens' set-up (simulator, sample restaurant, waiter "W01"),
// with table A02 open for 4 guests by waiter "W01" in the simulator and
// chosen in the waiter cart; the return and gift screens are presented over
// the cover stand-in, as over the waiter main screen in the application.
class GiftReturnTest : public waitertest::WaiterTest
{
protected:
    void SetUp() override;

    possim::SimBill &bill() { return sim().restaurant().bills[QStringLiteral("A02")]; }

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

    platform::Screen *presenter = nullptr;
};

} // namespace giftstest
