/*
 * Picks what a new cart line starts with: the dish's first size, the catalogue's first serving
 * mode and the set meal's preselected items, returning empty values when the data is missing.
 */
#include "cart/CartLineDefaults.h"

#include "model/MenuData.h"

namespace CartLineDefaults {

FoodItemSpecPtr firstSpec(const FoodItemPtr &dish)
{
    return dish && !dish->foodSpec.empty() ? dish->foodSpec.front() : FoodItemSpecPtr();
}

QcfsPtr firstServingMode()
{
    // The shared holder's serving-mode list may be absent; both a null holder and an empty list
    // give a null mode.
    const std::shared_ptr<QcfsOper> modes = MenuData::sharedInstance().qcfsQper;
    return modes && !modes->qcfsArr.empty() ? modes->qcfsArr.front() : QcfsPtr();
}

std::vector<SelPkgItemInfoPtr> packageChoices(const FoodItemPtr &dish)
{
    std::vector<SelPkgItemInfoPtr> chosen;
    if (!dish || !dish->isPackage)
        return chosen;
    for (const PackageGroupPtr &group : dish->packGroupArr) {
        if (!group)
            continue;
        for (const PackageItemPtr &item : group->packageItemArr) {
            // The 0.0001 threshold treats float noise as zero. An item with defaultSel "1" and
            // defaultnum 0 is still chosen, with num 0.
            if (item && (item->defaultSel == QLatin1String("1") || item->defaultnum > 0.0001f)) {
                // A new entry per call, so two lines never share one choice object.
                auto entry = std::make_shared<SelPkgItemInfo>();
                entry->packageItem = item;
                entry->num = item->defaultnum;
                chosen.push_back(entry);
            }
        }
    }
    return chosen;
}

} // namespace CartLineDefaults
