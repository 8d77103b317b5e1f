/*
 * Turns a tap on a size row into the cart line's new size, and hands the size it had before to the
 * dish detail.
 */
#include "dish/FoodInfoSpecTabDelg.h"

#include "dish/MenuFoodInfoViewCtl.h"

void FoodInfoSpecTabDelg::tableView_didSelectRowAtIndexPath(TableView *, int, int row)
{
    if (!shopCartInfo || !shopCartInfo->foodItem)
        return;
    const std::vector<FoodItemSpecPtr> &specs = shopCartInfo->foodItem->foodSpec;
    if (row < 0 || row >= int(specs.size()))
        return;
    // The previous size may be null; it is passed to specTableSel together with the line.
    const FoodItemSpecPtr old = shopCartInfo->selSpec;
    shopCartInfo->selSpec = specs[size_t(row)];
    if (auto *detail = qobject_cast<MenuFoodInfoViewCtl *>(controller.data()))
        detail->specTableSel(shopCartInfo, old);
}
