#pragma once
#include "platform/Screen.h"

#include <QString>

// Registers the waiter screens with platform::ScreenRegistry by their TAG:
// "WaiterMainViewCtrl", "WaiterFuncKTCtl", "WaiterReminderViewController",
// "WiterAuthCodeViewController". Calling it again changes nothing.
void registerWaiterScreens();

namespace waiterscreens {

// The screen registered under T::TAG, or a new T when none is registered.
template <typename T>
T *create()
{
    if (platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(T::TAG))) {
        if (T *typed = qobject_cast<T *>(screen))
            return typed;
        delete screen;
    }
    return new T;
}

// The screen registered under tag (a screen of another folder, opened by its
// TAG); nullptr when none is registered.
platform::Screen *createByTag(const QString &tag);

} // namespace waiterscreens
