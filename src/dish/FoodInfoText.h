#pragma once
#include "cart/ShopCartInfo.h"
#include "model/FoodItem.h"
#include "model/MemoInfo.h"

#include <QString>

// The texts of the dish detail screen, worked out from the dish and its cart
// line. Every text is shown as plain text.
namespace FoodInfoText {

// The description as shown (DishDescription::describeText): the written four characters "\n\r" and the tags
// "<bR>", "<br>", "<Br>" become "<BR>" (exact, case-sensitive, in that
// order); the pieces between "<BR>" each end in a line break; line breaks at
// both ends are removed.
QString describeText(const QString &foodDescribe);

// The buffet rule: the shared waiter cart's orderMode and the dish's
// foodOrderMode are both exactly "2". The dish's prices are then not shown.
bool pricesHidden(const FoodItem &dish);

// The price under the name: "￥" + price + "/" + unit of the dish's first size,
// as stored; for a set meal the line's one-portion price (general notation,
// ".0" added to a whole number) instead of the price. Empty without a size.
QString priceText(const FoodItem &dish, const ShopCartInfo *line);

// The header above the size table for a size with a member price: "原价",
// 13 blanks, "会员价", the last three characters red.
inline const QString MEMBER_HEADER = QStringLiteral("原价             会员价");
constexpr int MEMBER_HEADER_RED_FROM = 15;
constexpr int MEMBER_HEADER_RED_LENGTH = 3;
// The same as rich text for a label (black, the member part red).
QString memberHeaderHtml();

} // namespace FoodInfoText
