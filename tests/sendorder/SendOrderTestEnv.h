#pragma once
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "cart/ShopCartOper.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QString>
#include <memory>

class SendPaperShopCartTabCell;
class SenderPaperViewCtl;

namespace sendordertest {

inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");

using testsupport::answerAlert;
using testsupport::tap;
using testsupport::waitForAlert;

// The screen the send-order screen is presented over in these tests.
class OpenerStandIn : public platform::Screen
{
    Q_OBJECT
public:
    OpenerStandIn() { setObjectName(QStringLiteral("OpenerStandIn")); }
};

// Fresh folders and settings; the app's screens registered (the send-order
// screen, the kind-list menu and the return-items screen among them);
// a clock that moves a millisecond per reading from 2024-01-05 12:30:45;
// line ids with a fixed random part; the POS simulator (device "001", tag
// "ABCDE34567") on a fixed clock; the sample restaurant's base data loaded
// into the data holder; no member logged in; the window shown.
class SendOrderTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    possim::SimRestaurant &restaurant() { return m_sim->restaurant(); }
    static MenuData &menu() { return MenuData::sharedInstance(); }
    static ShopCartOper &cart() { return *menu().shopCartOper; }
    static FoodItemPtr dish(const QString &code);
    static SeatInfoPtr table(const QString &code);

    // Table A01 occupied in the simulator with a bill opened by W01 for 4
    // guests at 11:30: 宫保鸡丁 x2 sent at 11:32 with 加蛋 (+2 each), a half 青禾烤鸭 saved
    // (not sent), a 商务套餐 sent with its three items; the whole-order memo
    // 0401 (快点上菜) and the remark "靠窗".
    void seedBill(const QString &deskNo = QStringLiteral("A01"));
    // A bill line of the simulator's dish in the size unit, sent ("2") or
    // saved ("1"), ordered by W01.
    possim::SimBillLine billLine(const QString &code, const QString &unit, double quantity,
                                 const QString &sendMode);
    // A line made on this device, filed in the cart.
    static ShopCartInfoPtr addLocal(const QString &code, float num);
    // The row showing the line in the screen's list as now drawn, or nullptr.
    static SendPaperShopCartTabCell *rowOf(SenderPaperViewCtl *screen, const ShopCartInfoPtr &line);

    // The cart's table is deskNo; a new send-order screen presented over a
    // stand-in root, on display and its first bill query answered.
    SenderPaperViewCtl *openScreen(bool selectAndBack = false, const QString &deskNo = QStringLiteral("A01"));
    OpenerStandIn *opener = nullptr;

    int received(const QString &operation) const;
    // Every request of the operations arrived under a request-file name of its own, once.
    void expectEachUploadedOnce(const QStringList &operations) const;

    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    static void spin(int ms) { testsupport::spin(ms); }
    // The screen's overlay is gone (its request was answered).
    static bool settled(SenderPaperViewCtl *screen);

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
};

} // namespace sendordertest
