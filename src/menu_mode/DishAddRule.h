#pragma once
#include "model/FoodItem.h"

#include <QString>

// The one rule by which every add path of the page-mode menu (the dish
// tile, the picker's dish row, the full-screen picture) decides whether a
// dish can be added, and shows "卖完了" when it cannot: a dish sold out
// (isSelOff), or limited (state "1") with a remaining count of 0 or less.
namespace DishAddRule {

inline const QString SOLD_OUT_TEXT = QStringLiteral("卖完了");

inline bool isLimited(const FoodItem &dish) { return dish.state == QLatin1String("1"); }

inline bool canAdd(const FoodItem &dish) { return !dish.isSelOff && !(isLimited(dish) && !(dish.canSelNum > 0)); }
inline bool canAdd(const FoodItemPtr &dish) { return dish && canAdd(*dish); }

} // namespace DishAddRule
