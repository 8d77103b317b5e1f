// The kind-list cart: line look-up and the clears.
#include "cart/CartLineDefaults.h"
#include "cart/CartLineId.h"
#include "cart/ShopCartOper.h"

#include "model/MenuData.h"

#include <algorithm>
#include <functional>

namespace {

using CartLineDefaults::firstServingMode;
using CartLineDefaults::firstSpec;

// A new line for the dish that stands in no list: new id, the dish's first
// size, the first serving mode, the cart's waiter and, for a set meal, the
// items chosen by default.
ShopCartInfoPtr freshLine(const FoodItemPtr &dish)
{
    auto line = std::make_shared<ShopCartInfo>();
    line->shopCartInfoId = CartLineId::make();
    line->foodItem = dish;
    line->selSpec = firstSpec(dish);
    line->qcfs = firstServingMode();
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    line->userName = cart ? cart->userName : QString();
    line->selPackageItemArr = CartLineDefaults::packageChoices(dish);
    return line;
}

// A line leaving the cart: a screen that still holds it sees an empty line
// of the same dish whose id matches no line of the cart.
void resetLine(const ShopCartInfoPtr &line, const QString &id)
{
    if (!line)
        return;
    line->num = 0;
    line->orderNum = 0;
    line->selMemoInfoArr.clear();
    line->selItemRequest.reset();
    line->inputMemo.clear();
    line->shopCartInfoId = id;
    line->selSpec = firstSpec(line->foodItem);
    line->qcfs = firstServingMode();
}

ShopCartInfoPtr lastWithId(const std::vector<ShopCartInfoPtr> &lines, const QString &id)
{
    ShopCartInfoPtr found;
    for (const ShopCartInfoPtr &line : lines) {
        if (line && line->shopCartInfoId == id)
            found = line;
    }
    return found;
}

// Takes the matching lines out of all four lists, resetting each.
void takeOut(ShopCartOper &cart, const std::function<bool(const ShopCartInfo &)> &matches)
{
    const QString id = CartLineId::make();
    // One pass per list (a bill's lines leave at every bill query).
    for (std::vector<ShopCartInfoPtr> *list : {&cart.shopCartArr, &cart.shopCartAllArr}) {
        std::erase_if(*list, [&](const ShopCartInfoPtr &line) {
            if (!line || !matches(*line))
                return false;
            resetLine(line, id);
            return true;
        });
    }
    for (std::vector<ShopCartKindGroup> *groups : {&cart.shopCartKindArr, &cart.shopCartKindAllArr}) {
        std::vector<ShopCartKindGroup> kept;
        for (const ShopCartKindGroup &group : *groups) {
            ShopCartKindGroup left{group.secondKind, {}};
            for (const ShopCartInfoPtr &line : group.lines) {
                if (line && matches(*line))
                    resetLine(line, id);
                else
                    left.lines.push_back(line);
            }
            if (!left.lines.empty())
                kept.push_back(std::move(left));
        }
        *groups = std::move(kept);
    }
    // Lines that left the cart leave the ticks too (a ticked bill line
    // cleared before the next bill query is not the line read back).
    std::erase_if(cart.shopCartSelected, [&](const ShopCartInfoPtr &line) { return line && matches(*line); });
}

} // namespace

ShopCartInfoPtr ShopCartOper::shopCartInfoOf(const FoodItemPtr &foodItem, const ShopCartInfoPtr &line) const
{
    if (line && line->foodItem && foodItem && line->foodItem->code == foodItem->code) {
        if (ShopCartInfoPtr stored = lastWithId(shopCartArr, line->shopCartInfoId))
            return stored;
    }
    return freshLine(foodItem);
}

ShopCartInfoPtr ShopCartOper::shopCartAllInfoOf(const FoodItemPtr &foodItem, const ShopCartInfoPtr &line) const
{
    if (line) {
        if (ShopCartInfoPtr stored = lastWithId(shopCartAllArr, line->shopCartInfoId))
            return stored;
    }
    return freshLine(foodItem);
}

void ShopCartOper::clearNOSenderItem()
{
    takeOut(*this, [](const ShopCartInfo &line) { return line.sendFlag == QLatin1String("1"); });
    dropLineIndex();
}

void ShopCartOper::clearSenderItem()
{
    takeOut(*this, [](const ShopCartInfo &line) { return line.submitFlag == QLatin1String("2"); });
    dropLineIndex();
}

void ShopCartOper::clear()
{
    dropLineIndex();
    const QString id = CartLineId::make();
    for (const ShopCartInfoPtr &line : shopCartArr)
        resetLine(line, id);
    shopCartArr.clear();
    for (const ShopCartInfoPtr &line : shopCartAllArr)
        resetLine(line, id);
    shopCartAllArr.clear();
    for (std::vector<ShopCartKindGroup> *groups : {&shopCartKindArr, &shopCartKindAllArr}) {
        for (const ShopCartKindGroup &group : *groups) {
            for (const ShopCartInfoPtr &line : group.lines)
                resetLine(line, id);
        }
        groups->clear();
    }
}
