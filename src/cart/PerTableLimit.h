#pragma once
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"

#include <QString>

class ShopCartOper;
class ShopCartInfo;

// The per-table order limit of a dish at a buffet table: the one place that
// computes it. The pop-up cart's "one more", the dish detail, the set meals
// and the menus call limitOf and orderedOf and keep their own test and text:
//   - "one more" (pop-up cart, dish detail) refuses when L > 0 and S >= L,
//     S = orderedOf(cart, dish) before the addition;
//   - the dish detail's keypad refuses a typed T when L > 0 and S' + T > L,
//     S' = orderedOf(cart, dish, &line) (the other lines of the dish).
// A refusal shows NOTICE and changes nothing.
namespace PerTableLimit {

// The text of the over-limit notice (one line break after the colon).
extern const QString NOTICE;

// L: 0 (no limit) unless the cart's orderMode and the dish's foodOrderMode
// are both "2". Then the single-precision sum, over the customer types of
// the size (spec->foodCustomerType, in order), of maxOrderNumber times the
// cart's head-count of that type (manNumberArray under the type's code). A
// type without a head-count adds nothing; so does a type whose maximum or
// head-count is no number (both are read strictly, C locale). No size: 0.
float limitOf(const ShopCartOper &cart, const FoodItemPtr &dish, const FoodItemSpecPtr &spec);

// S: the sum of num over every line of shopCartAllArr (local, sent and bill
// lines alike, any size) whose dish code equals the dish's code; the line
// `except`, when given, is left out (matched by identity).
float orderedOf(const ShopCartOper &cart, const FoodItemPtr &dish, const ShopCartInfo *except = nullptr);

} // namespace PerTableLimit
