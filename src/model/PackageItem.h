#pragma once
#include <QString>
#include <memory>

// One dish offered in a set-meal choice group.
class PackageItem
{
public:
    QString packageId;
    QString packageCode;
    QString groupId;
    QString groupCode;
    QString foodItemId;
    QString foodItemCode;
    QString foodItemName;
    QString foodOtherName;
    float num = 0;        // portions one chosen unit stands for
    float defaultnum = 0; // default quantity when pre-chosen
    QString unitId;
    QString unitCode;
    QString unitName;
    QString addType;      // "1" fixed surcharge, otherwise per chosen unit
    QString addPrice;
    QString defaultSel;   // "1" chosen by default
    QString chgNumTag;    // "1" the quantity may be changed
    QString selMode;      // "1" count the chosen quantity itself
    float maxOrderNumber = 0;
};

using PackageItemPtr = std::shared_ptr<PackageItem>;
