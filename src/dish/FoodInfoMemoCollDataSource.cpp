/*
 * Serves the request chips of a cart line's dish to a collection view, with one section and one
 * chip per entry of the dish's itemRequestList. Every lookup goes through requestAt, so a missing
 * line, a missing dish or a bad index gives a null request, and that chip shows blank and
 * unpicked. A chip counts as picked when it holds the very record in the line's selItemRequest.
 */
#include "dish/FoodInfoMemoCollDataSource.h"

#include "dish/FoodInfoMemoCollCell.h"
#include "cart/MemoLabel.h"

namespace {

MemoInfoPtr requestAt(const ShopCartInfoPtr &line, int item)
{
    // The index is compared with the size as an int, so a negative item is refused and is never
    // turned into a huge size_t.
    if (!line || !line->foodItem || item < 0 || item >= int(line->foodItem->itemRequestList.size()))
        return {};
    return line->foodItem->itemRequestList[size_t(item)];
}

} // namespace

int FoodInfoMemoCollDataSource::collectionView_numberOfItemsInSection(CollectionView *, int)
{
    return shopCartInfo && shopCartInfo->foodItem ? int(shopCartInfo->foodItem->itemRequestList.size()) : 0;
}

QString FoodInfoMemoCollDataSource::itemText(int item) const
{
    const MemoInfoPtr request = requestAt(shopCartInfo, item);
    return request ? MemoLabel::piece(*request) : QString();
}

bool FoodInfoMemoCollDataSource::isPicked(int item) const
{
    const MemoInfoPtr request = requestAt(shopCartInfo, item);
    // The shared pointers are compared, so a copy with the same text is not picked. A null request
    // is never picked, even when selItemRequest is null as well.
    return request && shopCartInfo->selItemRequest == request;
}

QWidget *FoodInfoMemoCollDataSource::collectionView_cellForItemAtIndexPath(CollectionView *collectionView, int,
                                                                           int item)
{
    auto *cell = qobject_cast<FoodInfoMemoCollCell *>(
        collectionView->dequeueReusableCell(QLatin1String(FoodInfoMemoCollCell::TAG)));
    // When no chip of this tag can be dequeued, nothing is returned.
    if (!cell)
        return nullptr;
    // The piece is the name followed by its surcharge, if any: the name may
    // end in "…" on a narrow chip, the surcharge stays whole.
    const MemoInfoPtr request = requestAt(shopCartInfo, item);
    cell->showRequest(request ? request->memoInfoName : QString(), request ? MemoLabel::surchargeText(*request) : QString(),
                      isPicked(item));
    return cell;
}
