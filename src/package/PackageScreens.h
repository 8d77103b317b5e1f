#pragma once

// Registers the set-meal screens, MenuFoodInfoPakViewCtl and
// MMPackageViewCtl, with platform::ScreenRegistry by their TAGs (replacing
// whatever stood under those TAGs before).
void registerPackageScreens();
