#pragma once
#include "model/FoodItem.h"
#include "model/SelPkgItemInfo.h"

#include <vector>

// What one press of a set-meal cell's button does to a cart line's chosen
// items, by the rules of the item's choice group. Both item grids (kind-list
// and page mode) hand every press here.
//
// The group is the first of the set meal's groups with the item's group
// code. Select mode "1" holds the group's limit (canSelNum, 0 = none)
// against the sum of the chosen quantities of the group; any other select
// mode holds it against the number of chosen entries. Default items
// (defaultSel "1") are never removed. An entry is in the chosen list only as
// that very object: the grid passes the list's own entry for a chosen item
// and a fresh entry of quantity 0 for an item that is not chosen; entries
// are appended as they are, never copied, and one that joins at 0 joins at 1.
class PackageChoiceRules
{
public:
    // The button tags of the set-meal cells.
    static constexpr int BTN_SEL = 1; // select (the item itself)
    static constexpr int BTN_MUL = 2; // minus
    static constexpr int BTN_ADD = 3; // plus

    // Applies a press of the button `tag` on `entry` to `chosen` (the line's
    // selPackageItemArr) and to the entry's num. Nothing happens for an
    // entry without an item, an item whose group code names no group of the
    // set meal, or any other tag.
    static void apply(const FoodItem &setMeal, std::vector<SelPkgItemInfoPtr> &chosen, int tag,
                      const SelPkgItemInfoPtr &entry);

    // The first group of the set meal with that group code, or nothing.
    static PackageGroupPtr groupOf(const FoodItem &setMeal, const QString &groupCode);
    // The sum of getSelItemNum over the chosen entries of the group (list
    // order, single precision), and their number.
    static float groupTotal(const std::vector<SelPkgItemInfoPtr> &chosen, const QString &groupCode);
    static int groupCount(const std::vector<SelPkgItemInfoPtr> &chosen, const QString &groupCode);
};
