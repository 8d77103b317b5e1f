#pragma once
#include "model/CustomerType.h"

#include <memory>
#include <vector>

// The customer types of the base data in insertion order.
class CustomerTypeOper
{
public:
    std::vector<CustomerTypePtr> customerTypeArr;

    // Appends the type unless its code is empty; duplicates are kept.
    void insertCustomerType(const CustomerTypePtr &type);
};

using CustomerTypeOperPtr = std::shared_ptr<CustomerTypeOper>;
