/*
 * Decides how one button press on a set-meal item changes a cart line's chosen list and the
 * pressed entry's quantity. apply finds the item's group with groupOf and checks whether the entry
 * is already in the list, by object identity. It also checks whether the entry is a default item.
 * It then branches on the group's select mode: count mode compares groupCount against the limit,
 * and portion mode compares groupTotal. Only apply writes; the other members only read the list.
 */
#include "package/PackageChoiceRules.h"

#include <algorithm>

namespace {

bool contains(const std::vector<SelPkgItemInfoPtr> &chosen, const SelPkgItemInfoPtr &entry)
{
    // Compares the shared pointers themselves, so an equal-looking copy of a chosen entry is not
    // found; only the very object counts.
    return std::find(chosen.begin(), chosen.end(), entry) != chosen.end();
}

// Takes out the first occurrence; the others keep their order.
void removeFirst(std::vector<SelPkgItemInfoPtr> &chosen, const SelPkgItemInfoPtr &entry)
{
    const auto it = std::find(chosen.begin(), chosen.end(), entry);
    if (it != chosen.end())
        chosen.erase(it);
}

bool inGroup(const SelPkgItemInfoPtr &entry, const QString &groupCode)
{
    // Null entries and entries without an item belong to no group, which keeps groupTotal and
    // groupCount from dereferencing them.
    return entry && entry->packageItem && entry->packageItem->groupCode == groupCode;
}

} // namespace

PackageGroupPtr PackageChoiceRules::groupOf(const FoodItem &setMeal, const QString &groupCode)
{
    for (const PackageGroupPtr &group : setMeal.packGroupArr) {
        // Null groups are skipped; when two groups share a code, only the earlier one ever
        // applies.
        if (group && group->groupCode == groupCode)
            return group;
    }
    return {};
}

float PackageChoiceRules::groupTotal(const std::vector<SelPkgItemInfoPtr> &chosen, const QString &groupCode)
{
    float total = 0.0f;
    for (const SelPkgItemInfoPtr &entry : chosen) {
        if (inGroup(entry, groupCode))
            total += entry->getSelItemNum();
    }
    return total;
}

int PackageChoiceRules::groupCount(const std::vector<SelPkgItemInfoPtr> &chosen, const QString &groupCode)
{
    return int(std::count_if(chosen.begin(), chosen.end(),
                             [&](const SelPkgItemInfoPtr &entry) { return inGroup(entry, groupCode); }));
}

void PackageChoiceRules::apply(const FoodItem &setMeal, std::vector<SelPkgItemInfoPtr> &chosen, int tag,
                               const SelPkgItemInfoPtr &entry)
{
    if (!entry || !entry->packageItem)
        return;
    const PackageGroupPtr group = groupOf(setMeal, entry->packageItem->groupCode);
    if (!group)
        return;

    const bool isChosen = contains(chosen, entry);
    const bool isDefault = entry->packageItem->defaultSel == QLatin1String("1");
    const float limit = group->canSelNum;

    // No limit applies; an entry that is not chosen never reaches the line.
    const auto plusStep = [&] { entry->num += 1.0f; };
    // Never to 0, never a removal, never on a default item.
    const auto minusStep = [&] {
        if (!isDefault && entry->num - 1.0f > 0.0f)
            entry->num -= 1.0f;
    };
    // A ticked choice counts at least 1: joining at 0 would charge its
    // surcharge while the kitchen is told to make none of it.
    const auto toggleStep = [&] {
        if (isChosen) {
            if (!isDefault)
                removeFirst(chosen, entry);
        } else {
            chosen.push_back(entry);
            if (entry->num == 0.0f)
                entry->num = 1.0f;
        }
    };

    if (group->selectMode != QLatin1String("1")) {
        // Limits in chosen entries.
        switch (tag) {
        case BTN_SEL:
            // With the limit equal to the number of items, every item may be chosen at once, so
            // select neither adds nor removes; e.g. 3 items and canSelNum 3.
            if (limit == float(group->packageItemArr.size())) {
                // Every item counts as chosen: nothing to toggle.
            } else if (limit == 0.0f) {
                toggleStep();
            } else if (float(groupCount(chosen, group->groupCode)) < limit) {
                toggleStep();
            } else if (isChosen && !isDefault) {
                removeFirst(chosen, entry);
            }
            break;
        case BTN_MUL:
            minusStep();
            break;
        case BTN_ADD:
            plusStep();
            break;
        default:
            break;
        }
        return;
    }

    // Limits in portions.
    if (limit == 0.0f) {
        switch (tag) {
        case BTN_SEL:
            toggleStep();
            break;
        case BTN_MUL:
            minusStep();
            break;
        case BTN_ADD:
            plusStep();
            break;
        default:
            break;
        }
        return;
    }

    const float total = groupTotal(chosen, group->groupCode);
    switch (tag) {
    case BTN_ADD:
        if (isChosen) {
            if (total < limit)
                entry->num += 1.0f;
        } else if (!(total + entry->getSelItemNum() + 1.0f > limit)) {
            // The entry is appended only when it stands at 0 or at its default quantity; otherwise
            // only its quantity rises.
            if (entry->num == 0.0f || entry->num == entry->packageItem->defaultnum)
                chosen.push_back(entry);
            entry->num += 1.0f;
        }
        break;
    case BTN_MUL:
        // Above 1 the quantity drops by one. At 1 or below, a non-default entry falls to 0 (if it
        // was at least 1) and leaves the list, so 1 -> 0 removes it, while a default entry stays
        // at 1.
        if (entry->num - 1.0f > 0.0f) {
            entry->num -= 1.0f;
        } else if (!isDefault) {
            if (entry->num >= 1.0f)
                entry->num = 0.0f;
            if (isChosen)
                removeFirst(chosen, entry);
        }
        break;
    case BTN_SEL:
        if (isChosen) {
            if (!isDefault)
                removeFirst(chosen, entry);
        } else if (!(total + entry->getSelItemNum() + 1.0f > limit)) {
            chosen.push_back(entry);
            if (entry->num == 0.0f)
                entry->num = 1.0f;
        }
        break;
    default:
        break;
    }
}
