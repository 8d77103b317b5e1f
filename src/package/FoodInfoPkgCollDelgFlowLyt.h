#pragma once
#include "package/PackageGridFlowLyt.h"

// The layout delegate of the kind-list set-meal grid.
class FoodInfoPkgCollDelgFlowLyt : public PackageGridFlowLyt
{
};
