#pragma once
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"
#include "model/MemoInfo.h"
#include "model/SelPkgItemInfo.h"

#include <vector>

// The money sums that a line of either cart (the kind-list cart's and the
// page-mode cart's) makes of its size, memos and set-meal choices.
namespace CartLineMoney {

// The size's price (read leniently, 0 without a size); with memberPrice its
// member price instead when that is a number (a member price that is no
// number leaves the ordinary price).
float unitPrice(const FoodItemSpecPtr &spec, bool memberPrice);

// total with the chosen memos added (the chosen request of a dish with its
// own memo list, else every chosen memo: a fixed surcharge once, any other
// per portion of num) and, for a set meal, every chosen item's total times num.
float withExtras(float total, const FoodItemPtr &dish, const MemoInfoPtr &selItemRequest,
                 const std::vector<MemoInfoPtr> &selMemoInfoArr, const std::vector<SelPkgItemInfoPtr> &selPackageItemArr,
                 float num);

// One portion without memos: the size's price and, for a set meal, every
// chosen item's total.
float singleTotal(const FoodItemSpecPtr &spec, const FoodItemPtr &dish,
                  const std::vector<SelPkgItemInfoPtr> &selPackageItemArr);

} // namespace CartLineMoney
