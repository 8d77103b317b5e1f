#pragma once
#include "model/CustomerType.h"

#include <QString>
#include <memory>
#include <vector>

// One size (unit) of a dish with its price and member price.
// The code "-1" marks the single default size that a dish without
// listed sizes gets from the base data.
class FoodItemSpec
{
public:
    QString code;
    QString price;
    QString unit;
    QString memPrice;
    QString foodItemCode;
    std::vector<CustomerTypePtr> foodCustomerType; // per-type order limits (copies)
    QString horizontal_picture;
    QString vertical_picture;
    QString enable_half;
    QString freeNumberMax;
    QString discFlg;
    QString vipPrice;
};

using FoodItemSpecPtr = std::shared_ptr<FoodItemSpec>;
