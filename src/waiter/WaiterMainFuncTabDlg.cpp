/*
 * Hands the code of a tapped function row to the main screen's selWaiterFunc.
 */
#include "waiter/WaiterMainFuncTabDlg.h"

#include "foundation/Constance.h"
#include "waiter/WaiterMainViewCtrl.h"

WaiterMainFuncTabDlg::WaiterMainFuncTabDlg()
    : waiterFunc(Constance::WAITER_FUNC_T12)
{
}

int WaiterMainFuncTabDlg::tableView_heightForRowAtIndexPath(TableView *, int, int) { return 0; }

void WaiterMainFuncTabDlg::tableView_didSelectRowAtIndexPath(TableView *, int, int row)
{
    // The tap is ignored once the main screen is gone, or when the row lies outside the code list.
    if (!waiterMainCtl || row < 0 || row >= waiterFunc.size())
        return;
    waiterMainCtl->selWaiterFunc(waiterFunc.at(row));
}
