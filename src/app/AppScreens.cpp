#include "app/AppScreens.h"

#include "app/CoverViewCtl.h"
#include "app/LoadingViewCtl.h"
#include "app/PlaceholderScreen.h"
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
template <typename T>
void add()
{
    platform::ScreenRegistry::add(QLatin1String(T::TAG), [] { return new T; });
}

// A screen of a later subsystem that a built screen opens by its TAG: a
// placeholder until its own folder registers the real one.
void addPlaceholder(const char *tag)
{
    const QString name = QLatin1String(tag);
    if (!platform::ScreenRegistry::has(name))
        platform::ScreenRegistry::add(name, [name] { return new PlaceholderScreen(name); });
}
} // namespace

void registerAppScreens()
{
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
    // Opened by the pop-up cart to edit a line.
    addPlaceholder("MenuFoodInfoViewCtl");
    addPlaceholder("MenuFoodInfoPakViewCtl");
}
