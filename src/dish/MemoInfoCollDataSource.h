#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/CollectionView.h"
#include "model/MemoKind.h"

#include <QString>

// The memos of one practice kind (memoInfoArr, in order); the memos the
// line holds in selMemoInfoArr are the chosen ones.
class MemoInfoCollDataSource : public CollectionViewDataSource
{
public:
    ShopCartInfoPtr showCartInfo; // the cart line being edited
    MemoKindPtr memoKind;         // the kind whose memos are shown

    int collectionView_numberOfItemsInSection(CollectionView *collectionView, int section) override;
    QWidget *collectionView_cellForItemAtIndexPath(CollectionView *collectionView, int section, int item) override;

    // Item r's surcharge text: "+ " (once per line) or "* " (per portion)
    // and the amount ("%.0f" for a whole amount, else "%.1f"); empty without
    // a surcharge above 0.
    QString addPriceText(int item) const;
    bool isChosen(int item) const;
    MemoInfoPtr memoAt(int item) const;
};
