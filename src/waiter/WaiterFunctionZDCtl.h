#pragma once
#include "waiter/WaiterFunctionTDCtl.h"

// The gift-order screen ("赠单<table code-table name>"): the return-items
// screen in its gift variant. It lists the bill's giftable lines
// ("ZCCX"), ticks a line at the most that may be given (maxNumber), lists
// the gift reasons without a header, and sends the gift ("ZC"). Its
// failures leave it open.
class WaiterFunctionZDCtl : public WaiterFunctionTDCtl
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterFunctionZDCtl";

    explicit WaiterFunctionZDCtl(QWidget *parent = nullptr);

    // The gift's names for the shared steps.
    void zcoperation() { TCOperation(); }
    TDTableView *zdTableView() const { return itemTableView; }
    TDTableView *zdReasonView() const { return reasonTableView; }
};
