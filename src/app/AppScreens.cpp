/*
 * Registers this folder's screens through a template that builds a factory from T::TAG and T's
 * default constructor, then calls each other folder's own registration function.
 */
#include "app/AppScreens.h"

#include "app/CoverViewCtl.h"
#include "app/LoadingViewCtl.h"
#include "app/SettingItemViewCtl.h"
#include "app/SettingViewCtl.h"
#include "app/WaiterLoginViewCtl.h"
#include "cart/ShopCartViewCtl.h"
#include "dish/DishScreens.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "menu_mode/MMMainViewCtl.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "package/PackageScreens.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "VipLogin/VipScreens.h"
#include "waiter/WaiterScreens.h"
#include "waiter/ReturnGiftScreens.h"

namespace {
// T needs a static TAG usable as a const char * and a default constructor; each factory call
// returns a new T.
template <typename T>
void add()
{
    platform::ScreenRegistry::add(QLatin1String(T::TAG), [] { return new T; });
}

} // namespace

void registerAppScreens()
{
    // This folder's own five screens, before the other folders' registrations.
    add<LoadingViewCtl>();
    add<CoverViewCtl>();
    add<SettingViewCtl>();
    add<SettingItemViewCtl>();
    add<WaiterLoginViewCtl>();
    registerCartScreens();
    registerDishScreens();
    registerPackageScreens();
    registerMenuModeScreens();
    registerMMShopCartScreens();
    registerMainMenuScreens();
    registerWaiterScreens();
    registerReturnGiftScreens();
    VipScreens::registerVipScreens();
    registerSendOrderScreens();
}
