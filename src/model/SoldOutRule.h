#pragma once
#include "model/FoodItem.h"

#include <QLatin1String>

// The one rule by which both menus decide that a dish can no longer be
// ordered: it is sold out (isSelOff), or it is limited (state "1") and its
// remaining count has run down to 0 or less. Each menu keeps its own text
// for it ("卖完了" on the page-mode add buttons, "售完" on the kind-list tiles).
namespace SoldOutRule {

inline bool isLimited(const FoodItem &dish) { return dish.state == QLatin1String("1"); }

inline bool canAdd(const FoodItem &dish) { return !dish.isSelOff && !(isLimited(dish) && !(dish.canSelNum > 0)); }
inline bool canAdd(const FoodItemPtr &dish) { return dish && canAdd(*dish); }

inline bool isSoldOut(const FoodItem &dish) { return !canAdd(dish); }

} // namespace SoldOutRule
