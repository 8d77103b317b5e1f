/*
 * Searches the shared catalogue with forEachDish for a dish whose code matches. The callback
 * returns false from the first match on, and the result stays null without one.
 */
#include "support/MenuLookups.h"

#include "model/ForEachDish.h"
#include "model/MenuData.h"

namespace testsupport {

FoodItemPtr firstDish(const QString &code)
{
    FoodItemPtr found;
    forEachDish(MenuData::sharedInstance().foodInfoOper->firstKindArr, [&](const FoodItemPtr &d) {
        if (d->code == code)
            found = d;
        return !found;
    });
    return found;
}

} // namespace testsupport
