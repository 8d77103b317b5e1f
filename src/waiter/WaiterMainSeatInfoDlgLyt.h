#pragma once
#include "model/SeatInfo.h"
#include "waiter/WaiterMainSeatCollView.h"

#include <QPointer>
#include <optional>
#include <vector>

class WaiterMainViewCtrl;

// What a tap on a desk tile does: outside table-change mode the desk becomes
// the waiter cart's chosen desk; in table-change mode it becomes the change
// target (the cart's seatInfoChanged) and the notification "SwitchTable" is
// posted. Either way the screen then marks the desk (selectSeat).
class WaiterMainSeatInfoDlgLyt : public WaiterMainSeatCollView::Delegate
{
public:
    QPointer<WaiterMainViewCtrl> controller;
    std::optional<std::vector<SeatInfoPtr>> seatInfoArr; // the data source's list
    bool isSwitchTable = false;

    void collectionView_didSelectItemAtIndexPath(WaiterMainSeatCollView *collectionView, int section,
                                                 int item) override;
};
