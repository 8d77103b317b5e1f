#include "app/AppScreens.h"

#include "app/CoverViewCtl.h"
#include "app/LoadingViewCtl.h"
#include "app/SettingItemViewCtl.h"
#include "app/SettingViewCtl.h"
#include "app/WaiterLoginViewCtl.h"

namespace {
template <typename T>
void add()
{
    platform::ScreenRegistry::add(QLatin1String(T::TAG), [] { return new T; });
}
} // namespace

void registerAppScreens()
{
    add<LoadingViewCtl>();
    add<CoverViewCtl>();
    add<SettingViewCtl>();
    add<SettingItemViewCtl>();
    add<WaiterLoginViewCtl>();
}
