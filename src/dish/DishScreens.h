#pragma once

// Registers the dish screens with platform::ScreenRegistry by their TAG
// ("MenuFoodInfoViewCtl", "MemoInfoCtl") and the chooser's interface file
// ("SpecificationCountView"). Calling it again changes nothing.
void registerDishScreens();
