#pragma once
#include "platform/Screen.h"

#include <QString>

// Registers the screens of this folder with platform::ScreenRegistry by
// their TAG ("LoadingViewCtl", "CoverViewCtl", "SettingViewCtl",
// "SettingItemViewCtl", "WaiterLoginViewCtl"), the cart's pop-up
// ("ShopCartViewCtl"), the dish detail and memo picker ("MenuFoodInfoViewCtl",
// "MemoInfoCtl"), the set-meal screens, the page-mode menu ("MMMainViewCtl",
// "MMFloatingViewCtl") and cart ("MMShopCartViewCtl"), the kind-list menu
// ("MainMenuViewCtl"), the waiter screens
// ("WaiterMainViewCtrl" and the screens it opens), the member screens
// ("VipLoginViewController", "VipContentViewController" and the screens the
// member centre opens), the send-order screen ("SenderPaperViewCtl") and its
// whole-order memo screen ("CustSendPaperViewCtl"), and the return and gift
// screens ("WaiterFunctionTDCtl", "WaiterFunctionZDCtl"). Call once before
// the first screen is created; calling it again changes nothing.
void registerAppScreens();

// The screen registered under T::TAG, or a new T when none is registered.
template <typename T>
T *createAppScreen()
{
    if (platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(T::TAG))) {
        if (T *typed = qobject_cast<T *>(screen))
            return typed;
        delete screen;
    }
    return new T;
}
