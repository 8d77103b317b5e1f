#pragma once
#include "cart/MMShopCartInfo.h"
#include "model/FoodItem.h"
#include "model/SoldOutRule.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class MMShopCartManage;

// The one rule by which every add path of the page-mode menu (the dish
// tile, the picker's dish row, the full-screen picture) decides whether a
// dish can be added, and shows "卖完了" when it cannot: a dish sold out
// (isSelOff), or limited (state "1") with a remaining count of 0 or less.
namespace DishAddRule {

inline const QString SOLD_OUT_TEXT = QStringLiteral("卖完了");

using SoldOutRule::canAdd;
using SoldOutRule::isLimited;

// What an add button shows for a dish and its cart line (nullptr when the
// dish has none): the pictures differ per button, the rule does not.
struct ButtonState
{
    enum class Look {
        Add,     // not in the cart
        Change,  // in the cart
        SoldOut  // cannot be added, in the cart or not
    };
    Look look = Look::Add;
    // "点选"; "修改" for a dish in the cart that is no set meal; SOLD_OUT_TEXT.
    QString title;
    // The line holds a quantity above 0, and that quantity as the badge
    // shows it (trailing zeros dropped); the badge is shown unless sold out.
    bool inCart = false;
    QString countText;
    bool countShown = false;
};
ButtonState buttonState(const FoodItem &dish, const MMShopCartInfo *line);

// The start of a tap on any add button: false, and the tap ends, for a
// dish that cannot be added, and for a set meal, which is handed to
// openPackage (the set-meal chooser) when that is set; true for a dish the
// tap goes on to add (addOrCustomise).
using OpenPackage = std::function<void(const FoodItemPtr &dish)>;
bool tapGoesOn(const FoodItemPtr &dish, const OpenPackage &openPackage);

// A tap on the add button of a dish that can be added and is no set meal
// (tapGoesOn said so): a dish with a line of a quantity above 0 in
// lines opens that line's customisation (hasItem true); otherwise one
// portion goes into the page-mode cart and, for a dish of two sizes or more,
// the new line's customisation opens (hasItem false) while view lives.
// Returns whether a portion was added.
using OpenCustom = std::function<void(const MMShopCartInfoPtr &line, bool hasItem)>;
bool addOrCustomise(const FoodItemPtr &dish, std::shared_ptr<MMShopCartManage> lines, const OpenCustom &openCustom,
                    const QPointer<QObject> &view);

} // namespace DishAddRule
