/*
 * Adds factories for both screens to the screen registry, each building a new screen on every
 * call. It then registers the footer view's interface file.
 */
#include "waiter/ReturnGiftScreens.h"

#include "platform/Screen.h"
#include "waiter/WaiterFunctionTDCtl.h"
#include "waiter/WaiterFunctionZDCtl.h"
#include "waiter/ZDTablefooterView.h"

void registerReturnGiftScreens()
{
    platform::ScreenRegistry::add(QLatin1String(WaiterFunctionTDCtl::TAG), [] { return new WaiterFunctionTDCtl; });
    platform::ScreenRegistry::add(QLatin1String(WaiterFunctionZDCtl::TAG), [] { return new WaiterFunctionZDCtl; });
    ZDTablefooterView::registerXib();
}
