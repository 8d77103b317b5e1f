#pragma once
#include "dish/TableView.h"

#include <QPointer>
#include <QStringList>

class WaiterMainViewCtrl;

// A tap on a function row hands the row's code to the screen's dispatcher.
class WaiterMainFuncTabDlg : public TableViewDelegate
{
public:
    WaiterMainFuncTabDlg();

    QPointer<WaiterMainViewCtrl> waiterMainCtl;
    QStringList waiterFunc; // Constance::WAITER_FUNC_T12 at creation

    int tableView_heightForRowAtIndexPath(TableView *tableView, int section, int row) override;
    void tableView_didSelectRowAtIndexPath(TableView *tableView, int section, int row) override;
};
