/*
 * Sums the extra price of a set meal's default choices by walking its package groups and their
 * items, skipping empty slots at both levels.
 */
#include "model/FoodItem.h"

#include "model/ModelText.h"

float FoodItem::getPackagePrice() const
{
    if (!isPackage)
        return 0.0f;
    float total = 0.0f;
    for (const PackageGroupPtr &group : packGroupArr) {
        if (!group)
            continue;
        for (const PackageItemPtr &item : group->packageItemArr) {
            if (item && item->defaultSel == QLatin1String("1"))
                total += ModelText::decimalOrZero(item->addPrice);
        }
    }
    return total;
}
