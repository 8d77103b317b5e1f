/*
 * Handles taps on the request chips. A tap switches the line's one picked request, redraws the
 * chips and then lets the dish detail update.
 */
#include "dish/FoodInfoMemoCollFlwoLyt.h"

#include "dish/MenuFoodInfoViewCtl.h"

void FoodInfoMemoCollFlwoLyt::collectionView_willDisplayCell_forItemAtIndexPath(CollectionView *collectionView,
                                                                                QWidget *, int, int)
{
    // Runs for every chip that is shown and leaves the collection itself transparent.
    collectionView->setBackgroundColor(Qt::transparent);
}

void FoodInfoMemoCollFlwoLyt::collectionView_didSelectItemAtIndexPath(CollectionView *collectionView, int, int item)
{
    if (!shopCartInfo || !shopCartInfo->foodItem)
        return;
    const std::vector<MemoInfoPtr> &requests = shopCartInfo->foodItem->itemRequestList;
    if (item < 0 || item >= int(requests.size()))
        return;
    const MemoInfoPtr &request = requests[size_t(item)];
    // A tap on the chip already picked clears it; the match is by record, not by text.
    if (shopCartInfo->selItemRequest && shopCartInfo->selItemRequest == request)
        shopCartInfo->selItemRequest.reset();
    else
        shopCartInfo->selItemRequest = request;
    if (collectionView)
        collectionView->reloadData();
    // The QPointer is null once the screen is deleted, so only a live dish detail is told.
    if (auto *detail = qobject_cast<MenuFoodInfoViewCtl *>(controller.data()))
        detail->itemRequestSel(shopCartInfo);
}
