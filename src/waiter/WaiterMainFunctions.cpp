// The function dispatcher of the waiter main screen and the small steps it
// takes itself: the send-order screen for the bill, the gift screen, the
// start of a table change, printing the guest bill and calling up dishes.
#include "waiter/WaiterMainViewCtrl.h"

#include "cart/SendOrderLink.h"
#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "net/HttpWorkTool.h"
#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterScreens.h"

#include <QWidget>

namespace {

ShopCartOper &cart() { return *MenuData::sharedInstance().shopCartOper; }

} // namespace

// Runs the step for one function code. BFZT refreshes without any table chosen. Every other code
// needs a first table chosen, or a notice asks for one. KT and TD go through the permission check
// with modules 177 and 179. DC loads the bill. An unknown code does nothing.
void WaiterMainViewCtrl::selWaiterFunc(const QString &code)
{
    if (code == QLatin1String("BFZT")) {
        onBtnUpdataTableClick();
        return;
    }
    if (!checkSelTable(1)) {
        MenuTools::showAlertView(this, QStringLiteral("请选择桌台"));
        return;
    }
    if (code == QLatin1String("KT")) {
        authorityQuery(QStringLiteral("177"));
    } else if (code == QLatin1String("DC")) {
        updateBillState();
    } else if (code == QLatin1String("ZDCX")) {
        // The cart is emptied and isFromMain set false before the send-order screen is made and
        // presented with selectAndBack.
        cart().clear();
        SenderPaperOpening *bill = SendOrderLink::create();
        if (!bill)
            return;
        bill->selectAndBack = true;
        cart().isFromMain = false;
        present(bill, false);
    } else if (code == QLatin1String("TD")) {
        authorityQuery(QStringLiteral("179"));
    } else if (code == QLatin1String("donateOrder")) {
        appConsole(QStringLiteral("赠单"));
        if (platform::Screen *gift = waiterscreens::createByTag(QStringLiteral("WaiterFunctionZDCtl")))
            present(gift, false);
    } else if (code == QLatin1String("SwitchTable")) {
        // The table change only starts here: the reminder shows, the chosen seat code is cleared,
        // the grid is reloaded and the layout delegate gets isSwitchTable.
        showReminder(true);
        waiterMainSeatInfoDataSource->selSeatCode.clear();
        seatColl->reloadData();
        waiterMainSeatInfoDlgLyt->isSwitchTable = true;
    } else if (code == QLatin1String("PrintTable")) {
        appConsole(QStringLiteral("打印客单"));
        // The notice shows also when the screen has closed meanwhile.
        const QPointer<WaiterMainViewCtrl> self(this);
        HttpWorkTool::shareInstance().printDeskContent(
            [self](const QString &text) { MenuTools::showAlertView(self, text); },
            [self](const QString &message) { MenuTools::showAlertView(self, message); });
    } else if (code == QLatin1String("QiCai")) {
        // Same as printing: both the reply text and the failure message show as a notice through
        // the guarded pointer.
        const QPointer<WaiterMainViewCtrl> self(this);
        HttpWorkTool::shareInstance().qicaiDeskOperation(
            [self](const QString &text) { MenuTools::showAlertView(self, text); },
            [self](const QString &message) { MenuTools::showAlertView(self, message); });
    }
}

// Index 1 asks about the first chosen table; any other value asks about the second.
bool WaiterMainViewCtrl::checkSelTable(int index) const
{
    return index == 1 ? first.has_value() : second.has_value();
}

// Opens the open-table screen for the first chosen table and does nothing without one. On flag "1"
// the callback runs DC, loading the bill, but only while the main screen still exists.
void WaiterMainViewCtrl::gotoKTController()
{
    if (!first)
        return;
    WaiterFuncKTCtl *open = waiterscreens::create<WaiterFuncKTCtl>();
    open->tableCode = first->code;
    open->tableName = first->name;
    open->waiterCode = waiterCode;
    open->stateName = first->stateName;
    cart().isFromMain = true;
    const QPointer<WaiterMainViewCtrl> self(this);
    open->waiterKTSuccess = [self](const QString &flag) {
        if (flag == QLatin1String("1") && self)
            self->selWaiterFunc(QStringLiteral("DC"));
    };
    open->viewChangeTitle();
    // Presented in the custom style, unlike the other screens opened here.
    present(open, false, {}, platform::PresentationStyle::Custom);
}
