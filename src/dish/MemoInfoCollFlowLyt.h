#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/CollectionView.h"
#include "model/MemoKind.h"

// The memo picker's layout delegate: every memo 155 x 80 (not scaled); a tap
// adds the memo to the line or takes it off again.
class MemoInfoCollFlowLyt : public CollectionViewDelegate
{
public:
    ShopCartInfoPtr showCartInfo;
    MemoKindPtr memoKind;

    QSize collectionView_layout_sizeForItemAtIndexPath(CollectionView *collectionView, int section,
                                                       int item) override
    {
        return QSize(155, 80);
    }
    // The first entry that is this memo is removed from the line's memos;
    // a memo not among them is appended. The collection then reloads.
    void collectionView_didSelectItemAtIndexPath(CollectionView *collectionView, int section, int item) override;
};
