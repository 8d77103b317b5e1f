#pragma once
#include "cart/ShopCartOper.h"
#include "model/CustomerType.h"

#include <QString>
#include <vector>

namespace GuestsText {

// The guests of a table as the bill headers show them. Order mode "2": for
// each guest count (in the map's order) the names of the customer types
// with its code, ": ", the count and two blanks; a type's name longer than
// 4 characters gives way to the counts, which must all show ("成人长…: 2").
// Any other mode: "人数: " + the first count + two blanks, or "" without one.
QString of(const ShopCartOper &cart, const std::vector<CustomerTypePtr> &customerTypes);

} // namespace GuestsText
