#pragma once
#include "package/PackageGridHeader.h"

// A group header of the kind-list set-meal grid.
class FoodInfoPkgCollHeader : public PackageGridHeader
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "FoodInfoPkgCollHeader";

    explicit FoodInfoPkgCollHeader(QWidget *parent = nullptr)
        : PackageGridHeader(parent)
    {
        setObjectName(QLatin1String(TAG));
    }
};
