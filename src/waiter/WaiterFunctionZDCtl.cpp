/*
 * Builds the return-items screen in its gift variant, Kind::Gift.
 */
#include "waiter/WaiterFunctionZDCtl.h"

WaiterFunctionZDCtl::WaiterFunctionZDCtl(QWidget *parent)
    : WaiterFunctionTDCtl(Kind::Gift, parent)
{
}
