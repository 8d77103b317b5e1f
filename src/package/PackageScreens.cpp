/*
 * Adds one factory per set-meal screen to the screen registry under its TAG; each factory call
 * makes a new screen.
 */
#include "package/PackageScreens.h"

#include "package/MMPackageViewCtl.h"
#include "package/MenuFoodInfoPakViewCtl.h"
#include "platform/Screen.h"

void registerPackageScreens()
{
    platform::ScreenRegistry::add(QLatin1String(MenuFoodInfoPakViewCtl::TAG),
                                  [] { return new MenuFoodInfoPakViewCtl; });
    platform::ScreenRegistry::add(QLatin1String(MMPackageViewCtl::TAG), [] { return new MMPackageViewCtl; });
}
