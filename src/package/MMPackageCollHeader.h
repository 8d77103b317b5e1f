#pragma once
#include "package/PackageGridHeader.h"

// A group header of the page-mode set-meal grid.
class MMPackageCollHeader : public PackageGridHeader
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMPackageCollHeader";

    explicit MMPackageCollHeader(QWidget *parent = nullptr)
        : PackageGridHeader(parent)
    {
        setObjectName(QLatin1String(TAG));
    }
};
