/*
 * Answers the chip collection from the MenuData shared instance. Sections are foodMemoOper's memo
 * kinds, items are their memos, and a cell is drawn chosen when the cart's tableMemoArr holds that
 * same MemoInfoPtr. Each call reads the shared pointers afresh, so a missing catalogue gives no
 * sections and no items.
 */
#include "sendorder/CustSendPaperTabNoDataSource.h"

#include "cart/CustSendPaperTabNoCollCell.h"
#include "model/MenuData.h"
#include "sendorder/CustSendPaperTabNoColl.h"

#include <algorithm>

namespace {

// Gives a null pointer for a missing catalogue, a null kind or an index out of range, instead of
// indexing past the end.
MemoInfoPtr memoAt(int section, int item)
{
    const std::shared_ptr<FoodMemoOper> memos = MenuData::sharedInstance().foodMemoOper;
    if (!memos || section < 0 || size_t(section) >= memos->memoTableKind.size())
        return {};
    const MemoKindPtr &kind = memos->memoTableKind[size_t(section)];
    if (!kind || item < 0 || size_t(item) >= kind->memoInfoArr.size())
        return {};
    return kind->memoInfoArr[size_t(item)];
}

} // namespace

int CustSendPaperTabNoDataSource::numberOfSectionsInCollectionView(CustSendPaperTabNoColl *)
{
    const std::shared_ptr<FoodMemoOper> memos = MenuData::sharedInstance().foodMemoOper;
    return memos ? int(memos->memoTableKind.size()) : 0;
}

int CustSendPaperTabNoDataSource::collectionView_numberOfItemsInSection(CustSendPaperTabNoColl *, int section)
{
    const std::shared_ptr<FoodMemoOper> memos = MenuData::sharedInstance().foodMemoOper;
    // A null kind counts as an empty section.
    if (!memos || section < 0 || size_t(section) >= memos->memoTableKind.size() || !memos->memoTableKind[size_t(section)])
        return 0;
    return int(memos->memoTableKind[size_t(section)]->memoInfoArr.size());
}

CustSendPaperTabNoCollCell *CustSendPaperTabNoDataSource::collectionView_cellForItemAtIndexPath(
    CustSendPaperTabNoColl *collectionView, int section, int item)
{
    CustSendPaperTabNoCollCell *cell =
        collectionView->dequeueReusableCell(QLatin1String(CustSendPaperTabNoCollCell::TAG));
    const MemoInfoPtr memo = memoAt(section, item);
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    // The cell is returned undrawn when the memo or the cart is missing, so the collection still
    // gets one cell per item.
    if (!cell || !memo || !cart)
        return cell;
    // Compares pointers: another record with the same name does not count as chosen.
    const bool chosen =
        std::find(cart->tableMemoArr.begin(), cart->tableMemoArr.end(), memo) != cart->tableMemoArr.end();
    cell->showMemo(memo->memoInfoName, chosen);
    return cell;
}
