/*
 * Registers each waiter screen's factory under its TAG and looks screens up by tag in the same
 * registry.
 */
#include "waiter/WaiterScreens.h"

#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "waiter/WaiterReminderViewController.h"
#include "waiter/WiterAuthCodeViewController.h"

namespace {
template <typename T>
void add()
{
    // The factory makes a new T on every create call, so each lookup yields a fresh screen.
    platform::ScreenRegistry::add(QLatin1String(T::TAG), [] { return new T; });
}
} // namespace

void registerWaiterScreens()
{
    add<WaiterMainViewCtrl>();
    add<WaiterFuncKTCtl>();
    add<WaiterReminderViewController>();
    add<WiterAuthCodeViewController>();
}

namespace waiterscreens {

platform::Screen *createByTag(const QString &tag)
{
    return platform::ScreenRegistry::create(tag);
}

} // namespace waiterscreens
