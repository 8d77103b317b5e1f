/*
 * Registers the dish detail screen and the memo picker with the screen registry, each made new by
 * its factory, and registers the chooser's interface file.
 */
#include "dish/DishScreens.h"

#include "dish/MemoInfoCtl.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "dish/SpecificationCountView.h"
#include "platform/Screen.h"

void registerDishScreens()
{
    platform::ScreenRegistry::add(QLatin1String(MenuFoodInfoViewCtl::TAG), [] { return new MenuFoodInfoViewCtl; });
    platform::ScreenRegistry::add(QLatin1String(MemoInfoCtl::TAG), [] { return new MemoInfoCtl; });
    SpecificationCountView::registerXib();
}
