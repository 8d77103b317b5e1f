#pragma once
#include "package/PackageGridFlowLyt.h"

// The layout delegate of the page-mode set-meal grid.
class MMPackageCollDelgFlowLyt : public PackageGridFlowLyt
{
};
