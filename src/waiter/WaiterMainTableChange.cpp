// The table change of the waiter main screen: the confirmation pop-up for
// the target desk, the authorisation-code pop-up when the server asks for a
// code, and the end of the change.
#include "waiter/WaiterMainViewCtrl.h"

#include "cart/ShopCartOper.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterReminderViewController.h"
#include "waiter/WaiterScreens.h"
#include "waiter/WiterAuthCodeViewController.h"

#include <QWidget>

namespace {

ShopCartOper &cart() { return *MenuData::sharedInstance().shopCartOper; }

} // namespace

bool WaiterMainViewCtrl::isInTableChangeMode() const
{
    // A table change counts as under way while the delegate's flag is set or while the reminder is
    // on screen.
    return waiterMainSeatInfoDlgLyt->isSwitchTable || (reminderView && !reminderView->isHidden());
}

void WaiterMainViewCtrl::switchTable()
{
    // This runs from the "SwitchTable" notification, which the delegate posts only in table-change
    // mode.
    if (!waiterMainSeatInfoDlgLyt->isSwitchTable)
        return;
    auto *confirm = waiterscreens::create<WaiterReminderViewController>();
    // Both pop-up callbacks hold a guarded pointer, so one that fires after this screen is
    // destroyed does nothing.
    const QPointer<WaiterMainViewCtrl> self(this);
    confirm->callBack = [self](const QString &message, const QString &authCode) {
        if (!self)
            return;
        // An authCode of "0" from the confirmation means the server wants a code: the code pop-up
        // opens and the change stays under way.
        if (authCode == QLatin1String("0"))
            self->presentChangeCodeInput();
        else
            self->tableChangeAnswered(message);
    };
    confirm->quitCallBack = [self] {
        if (self)
            self->tableChangeQuit();
    };
    present(confirm, false, {}, platform::PresentationStyle::Custom);
}

void WaiterMainViewCtrl::presentChangeCodeInput()
{
    auto *code = waiterscreens::create<WiterAuthCodeViewController>();
    const QPointer<WaiterMainViewCtrl> self(this);
    code->callBack = [self](const QString &message) {
        if (self)
            self->tableChangeAnswered(message);
    };
    code->quitCallBack = [self] {
        if (self)
            self->tableChangeQuit();
    };
    present(code, false, {}, platform::PresentationStyle::Custom);
}

void WaiterMainViewCtrl::tableChangeAnswered(const QString &message)
{
    // The change is closed first, then the desk states are refreshed, and the server's message is
    // shown last.
    endTableChange();
    updateTableState();
    MenuTools::showAlertView(this, message);
}

void WaiterMainViewCtrl::tableChangeQuit()
{
    // Quitting discards the chosen target. endTableChange then resets the selected desk as well.
    cart().seatInfoChanged.reset();
    endTableChange();
}

void WaiterMainViewCtrl::endTableChange()
{
    waiterMainSeatInfoDlgLyt->isSwitchTable = false;
    showReminder(false);
    first.reset();
    waiterMainSeatInfoDataSource->selSeatCode.clear();
    // The cart's chosen desk becomes a fresh, empty SeatInfo rather than null.
    cart().seatInfoSelected = std::make_shared<SeatInfo>();
    // selSeatCode is cleared just above, so this full reload drops the outline from every tile in
    // view.
    seatColl->reloadData();
}
