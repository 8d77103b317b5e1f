/*
 * Adds a tapped memo to the line's selMemoInfoArr or takes it off again, then reloads the tiles so
 * their colours follow.
 */
#include "dish/MemoInfoCollFlowLyt.h"

#include <algorithm>

void MemoInfoCollFlowLyt::collectionView_didSelectItemAtIndexPath(CollectionView *collectionView, int, int item)
{
    // Taps are ignored when there is no line or kind, or when the index is out of range.
    if (!showCartInfo || !memoKind || item < 0 || item >= int(memoKind->memoInfoArr.size()))
        return;
    const MemoInfoPtr &memo = memoKind->memoInfoArr[size_t(item)];
    auto &chosen = showCartInfo->selMemoInfoArr;
    const auto found = std::find(chosen.begin(), chosen.end(), memo);
    if (found != chosen.end())
        chosen.erase(found);
    else
        chosen.push_back(memo);
    if (collectionView)
        collectionView->reloadData();
}
