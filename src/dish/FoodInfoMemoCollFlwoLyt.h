#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/CollectionView.h"

#include <QPointer>

namespace platform {
class Screen;
}

// The chips' layout delegate: the collection stays clear behind its chips,
// and a tap picks a chip or drops the picked one.
class FoodInfoMemoCollFlwoLyt : public CollectionViewDelegate
{
public:
    ShopCartInfoPtr shopCartInfo;          // the cart line being edited
    QPointer<platform::Screen> controller; // told through itemRequestSel when it is the dish detail

    void collectionView_willDisplayCell_forItemAtIndexPath(CollectionView *collectionView, QWidget *cell,
                                                           int section, int item) override;
    // The picked request is dropped; any other becomes the line's one
    // request. The collection then reloads and the dish detail redraws
    // its cart summary.
    void collectionView_didSelectItemAtIndexPath(CollectionView *collectionView, int section, int item) override;
};
