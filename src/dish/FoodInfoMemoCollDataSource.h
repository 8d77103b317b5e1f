#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/CollectionView.h"

#include <QString>

// The chips of the dish's own requests (the line's dish's itemRequestList,
// in order); the line's selItemRequest is the picked chip.
class FoodInfoMemoCollDataSource : public CollectionViewDataSource
{
public:
    ShopCartInfoPtr shopCartInfo; // the cart line being edited

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override { return 1; }
    QWidget *collectionView_cellForItemAtIndexPath(CollectionView *collectionView, int section, int item) override;
    int collectionView_numberOfItemsInSection(CollectionView *collectionView, int section) override;

    // Chip r's text: the request's name, with a surcharge "+" (once per line)
    // or "*" (per portion) and the amount. Empty outside the list.
    QString itemText(int item) const;
    // Whether chip r is the line's picked request (the same record).
    bool isPicked(int item) const;
};
