/*
 * Keeps the customer types in the order they are inserted.
 */
#include "model/CustomerTypeOper.h"

void CustomerTypeOper::insertCustomerType(const CustomerTypePtr &type)
{
    if (type && !type->code.isEmpty())
        customerTypeArr.push_back(type);
}
