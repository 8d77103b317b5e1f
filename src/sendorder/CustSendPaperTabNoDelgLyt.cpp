/*
 * Gives every chip its size and handles a tap by toggling the tapped memo in the cart's
 * tableMemoArr. It then reloads the collection so every chip is redrawn with its new state.
 */
#include "sendorder/CustSendPaperTabNoDelgLyt.h"

#include "model/MenuData.h"
#include "sendorder/CustSendPaperTabNoColl.h"

#include <algorithm>

CustSendPaperTabNoDelgLyt::CustSendPaperTabNoDelgLyt()
    : menuData(&MenuData::sharedInstance())
{
}

void CustSendPaperTabNoDelgLyt::collectionView_didSelectItemAtIndexPath(CustSendPaperTabNoColl *collectionView,
                                                                        int section, int item)
{
    // A tap with no catalogue or no cart does nothing.
    if (!menuData || !menuData->foodMemoOper || !menuData->shopCartOper)
        return;
    const auto &kinds = menuData->foodMemoOper->memoTableKind;
    if (section < 0 || size_t(section) >= kinds.size() || !kinds[size_t(section)])
        return;
    const auto &memos = kinds[size_t(section)]->memoInfoArr;
    if (item < 0 || size_t(item) >= memos.size())
        return;
    const MemoInfoPtr memo = memos[size_t(item)];
    auto &chosen = menuData->shopCartOper->tableMemoArr;
    const auto at = std::find(chosen.begin(), chosen.end(), memo);
    // erase removes only the first match, and a memo that is not there is appended at the end.
    if (at != chosen.end())
        chosen.erase(at);
    else
        chosen.push_back(memo);
    // This reload runs inside the tapped chip's release event; the collection deletes its old
    // chips later, so that chip survives the event.
    if (collectionView)
        collectionView->reloadData();
}

QSize CustSendPaperTabNoDelgLyt::collectionView_layout_sizeForItemAtIndexPath(CustSendPaperTabNoColl *, int, int)
{
    // Every chip has the same size, whatever its section and item.
    return {80, 40};
}
