// The page-mode cart's line operations.
#include "cart/CartLineDefaults.h"
#include "cart/CartLineId.h"
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"

#include "foundation/MenuTools.h"
#include "model/MenuData.h"

namespace {

using CartLineDefaults::firstServingMode;
using CartLineDefaults::firstSpec;

// The kind a dish is filed under: the first second kind of the catalogue
// with the dish's kind code, or a new empty kind (code "").
SecondKindPtr kindOf(const FoodItemPtr &dish)
{
    // A null dish searches for the code "", so it can only match a catalogue kind whose code is
    // empty.
    const QString code = dish ? dish->kindCode : QString();
    for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
        if (!first)
            continue;
        for (const SecondKindPtr &second : first->secKindArr) {
            if (second && second->code == code)
                return second;
        }
    }
    // The fresh kind has code "", so every dish without a catalogue kind is filed with the code-""
    // group.
    return std::make_shared<SecondKind>();
}

void removeFirstEmptyGroup(std::vector<MMShopCartKindGroup> &groups)
{
    // Only the first group without lines is removed; any later empty groups stay in place.
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->lines.empty()) {
            groups.erase(it);
            return;
        }
    }
}

bool removeLine(std::vector<MMShopCartKindGroup> &groups, const MMShopCartInfoPtr &line)
{
    for (MMShopCartKindGroup &group : groups) {
        for (auto it = group.lines.begin(); it != group.lines.end(); ++it) {
            // Lines are matched by pointer identity, not by dish, and only the first occurrence is
            // erased.
            if (*it == line) {
                group.lines.erase(it);
                return true;
            }
        }
    }
    return false;
}
} // namespace

MMShopCartInfoPtr MMShopCartManage::getShopCartInfoWithFoodItem(const FoodItemPtr &foodItem) const
{
    if (!foodItem)
        return {};
    for (const MMShopCartKindGroup &group : shopCartKindArray) {
        for (const MMShopCartInfoPtr &line : group.lines) {
            // Matches on dish code alone, so the first line of that dish is returned whatever its
            // size, memos or serving mode.
            if (line && line->foodItem && line->foodItem->code == foodItem->code)
                return line;
        }
    }
    return {};
}

void MMShopCartManage::insert(const MMShopCartInfoPtr &info)
{
    if (!info)
        return;
    const SecondKindPtr kind = kindOf(info->foodItem);
    bool filed = false;
    for (MMShopCartKindGroup &group : shopCartKindArray) {
        // A group is found by kind code, not by kind record, so a new empty kind from kindOf joins
        // an existing code-"" group.
        if (group.secondKind && group.secondKind->code == kind->code) {
            group.lines.push_back(info);
            filed = true;
            break;
        }
    }
    if (!filed)
        shopCartKindArray.push_back(MMShopCartKindGroup{kind, {info}});
    // Every insert that gets past the null check refreshes sendPaperNo.
    sendPaperNo = MenuTools::getSendPaperNo();
}

MMShopCartInfoPtr MMShopCartManage::updateShopCart(const FoodItemPtr &foodItem, float num,
                                                   MMShopCartOperaction operaction, bool save)
{
    MMShopCartInfoPtr line = getShopCartInfoWithFoodItem(foodItem);
    // Builds a line with the first size, the first serving mode and the default set-meal choices,
    // then files it through insert.
    auto makeLine = [&](float quantity) {
        auto info = std::make_shared<MMShopCartInfo>();
        info->shopCartInfoId = CartLineId::make();
        info->foodItem = foodItem;
        info->selSpec = firstSpec(foodItem);
        info->qcfs = firstServingMode();
        info->userName = MenuData::sharedInstance().mmShopCartManage
            ? MenuData::sharedInstance().mmShopCartManage->userName
            : userName;
        info->num = quantity;
        info->selPackageItemArr = CartLineDefaults::packageChoices(foodItem);
        insert(info);
        return info;
    };

    MMShopCartInfoPtr result;
    switch (operaction) {
    case MMShopCartOperaction::AddOne:
        if (line) {
            line->num += 1.0f;
            result = line;
        } else if (foodItem) {
            result = makeLine(1.0f);
        }
        break;
    case MMShopCartOperaction::SubOne:
        if (line) {
            line->num -= 1.0f;
            // The negated test also removes a line whose num became NaN; e.g. num 1 drops to 0 and
            // the line leaves its group, yet it is still returned.
            if (!(line->num > 0))
                removeLine(shopCartKindArray, line);
            result = line;
        }
        // Runs even when no line was found or the line kept a positive quantity.
        removeFirstEmptyGroup(shopCartKindArray);
        break;
    case MMShopCartOperaction::Delete:
        if (line) {
            removeLine(shopCartKindArray, line);
            result = line;
        }
        removeFirstEmptyGroup(shopCartKindArray);
        break;
    case MMShopCartOperaction::Alert:
        if (line) {
            // Sets the quantity as given; unlike SubOne, a num of 0 or below leaves the line in
            // the cart.
            line->num = num;
            result = line;
        } else if (foodItem) {
            result = makeLine(num);
        }
        break;
    }
    // Saving follows every operation, including ones that found nothing to change.
    if (save)
        writePList();
    return result;
}
