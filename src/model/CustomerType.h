#pragma once
#include <QString>
#include <memory>
#include <vector>

// One customer category (guest category). The list of categories holds them
// with maxOrderNumber "0"; a dish size holds its own copies, each
// with the most of that size one guest of the category may order.
class CustomerType
{
public:
    QString id;
    QString code;
    QString name;
    QString maxOrderNumber;
};

using CustomerTypePtr = std::shared_ptr<CustomerType>;
