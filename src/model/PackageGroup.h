#pragma once
#include "model/PackageItem.h"

#include <QString>
#include <memory>
#include <vector>

// One choice group of a set meal with its limit rule and offered items.
class PackageGroup
{
public:
    QString packageId;
    QString packageCode;
    QString groupId;
    QString groupCode;
    QString groupName;
    QString selectMode = QStringLiteral("1"); // "1" limit in portions, otherwise in items
    float canSelNum = 0;  // 0 = no limit
    float mustSelNum = 0;
    std::vector<PackageItemPtr> packageItemArr;
};

using PackageGroupPtr = std::shared_ptr<PackageGroup>;
