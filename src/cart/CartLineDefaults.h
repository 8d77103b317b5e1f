#pragma once
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"
#include "model/Qcfs.h"
#include "model/SelPkgItemInfo.h"

#include <vector>

// What a new line of either cart (the kind-list cart's and the page-mode
// cart's) starts with.
namespace CartLineDefaults {

// The dish's first size; none without a dish or sizes.
FoodItemSpecPtr firstSpec(const FoodItemPtr &dish);

// The catalogue's first serving mode; none when there is none.
QcfsPtr firstServingMode();

// The items a set meal starts with chosen: in group order, every item whose
// defaultSel is "1" or whose defaultnum is above 0.0001, each a new entry at
// its defaultnum. None for another dish.
std::vector<SelPkgItemInfoPtr> packageChoices(const FoodItemPtr &dish);

} // namespace CartLineDefaults
