#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/CollectionView.h"

// The chips' layout delegate: the collection stays clear behind its chips,
// and a tap picks a chip or drops the picked one.
class FoodInfoMemoCollFlwoLyt : public CollectionViewDelegate
{
public:
    ShopCartInfoPtr shopCartInfo; // the cart line being edited

    void collectionView_willDisplayCell_forItemAtIndexPath(CollectionView *collectionView, QWidget *cell,
                                                           int section, int item) override;
    // The picked request is dropped; any other becomes the line's one
    // request. The collection then reloads.
    void collectionView_didSelectItemAtIndexPath(CollectionView *collectionView, int section, int item) override;
};
