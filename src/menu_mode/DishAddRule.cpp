/*
 * Turns the sold-out rule and a dish's cart line into button state and into the steps of an add
 * tap: tapGoesOn first stops sold-out dishes and set meals, then addOrCustomise either reopens an
 * existing line or adds one portion.
 */
#include "menu_mode/DishAddRule.h"

#include "cart/MMShopCartManage.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

namespace DishAddRule {

ButtonState buttonState(const FoodItem &dish, const MMShopCartInfo *line)
{
    ButtonState state;
    state.inCart = line && line->num > 0;
    if (state.inCart) {
        state.look = ButtonState::Look::Change;
        state.title = dish.isPackage ? QStringLiteral("点选") : QStringLiteral("修改");
        state.countText = MenuTools::quxiaoshudianhoudeling(MenuTools::formatNumber("%f", line->num));
    } else {
        state.title = QStringLiteral("点选");
    }
    state.countShown = state.inCart;
    // Sold out wins over every other look, even for a dish already in the cart: inCart stays true
    // but the badge hides.
    if (!canAdd(dish)) {
        state.look = ButtonState::Look::SoldOut;
        state.title = SOLD_OUT_TEXT;
        state.countShown = false;
    }
    return state;
}

bool tapGoesOn(const FoodItemPtr &dish, const OpenPackage &openPackage)
{
    if (!canAdd(dish))
        return false;
    if (dish->isPackage) {
        if (openPackage)
            openPackage(dish);
        return false;
    }
    return true;
}

bool addOrCustomise(const FoodItemPtr &dish, std::shared_ptr<MMShopCartManage> lines, const OpenCustom &openCustom,
                    const QPointer<QObject> &view)
{
    MMShopCartInfoPtr line = lines ? lines->getShopCartInfoWithFoodItem(dish) : nullptr;
    if (line && line->num > 0) {
        if (openCustom)
            openCustom(line, true);
        return false;
    }
    // The portion always goes into the shared page-mode cart; lines is only read to find the
    // dish's line.
    MenuData::sharedInstance().mmShopCartManage->updateShopCart(dish, 1, MMShopCartOperaction::AddOne, true);
    // The add may have redrawn the screen; openCustom belongs to the view.
    if (dish->foodSpec.size() >= 2 && view) {
        // Looked up again after the add, since the line found before it was absent or empty.
        line = lines ? lines->getShopCartInfoWithFoodItem(dish) : nullptr;
        if (line && openCustom)
            openCustom(line, false);
    }
    return true;
}

} // namespace DishAddRule
