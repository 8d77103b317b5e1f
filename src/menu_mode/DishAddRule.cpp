#include "menu_mode/DishAddRule.h"

#include "foundation/MenuTools.h"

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
    if (!canAdd(dish)) {
        state.look = ButtonState::Look::SoldOut;
        state.title = SOLD_OUT_TEXT;
        state.countShown = false;
    }
    return state;
}

} // namespace DishAddRule
