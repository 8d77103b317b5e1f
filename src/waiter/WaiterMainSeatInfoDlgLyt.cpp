/*
 * A tap on a desk in range is stored on the shared cart, either as the chosen desk or as the
 * table-change target, and then marked by the controller through selectSeat if the controller
 * still exists.
 */
#include "waiter/WaiterMainSeatInfoDlgLyt.h"

#include "cart/ShopCartOper.h"
#include "model/MenuData.h"
#include "platform/Notifier.h"
#include "waiter/WaiterMainViewCtrl.h"

void WaiterMainSeatInfoDlgLyt::collectionView_didSelectItemAtIndexPath(WaiterMainSeatCollView *, int, int item)
{
    // Items index this copy of the data source's list. A tap outside it, or on an empty record,
    // does nothing.
    if (!seatInfoArr || item < 0 || item >= int(seatInfoArr->size()) || !seatInfoArr->at(item))
        return;
    const SeatInfoPtr seat = seatInfoArr->at(item);
    ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    if (isSwitchTable) {
        cart.seatInfoChanged = seat;
        platform::Notifier::instance().post(QStringLiteral("SwitchTable"));
    } else {
        cart.seatInfoSelected = seat;
    }
    if (controller)
        controller->selectSeat(seat->code, seat->name, seat->stateInfo ? seat->stateInfo->stateName : QString());
}
