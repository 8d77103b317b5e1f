#pragma once
#include "mainmenu/MainMenuIndexPath.h"

class QAbstractButton;

// How the kind table, the two dish grids and the dish tiles call each other:
// a grid tells the kind table which kind it has reached, and a tile tells
// its grid which of its buttons was pressed (by the button's "tag": 1
// details, 2 add one, 3 take one away). Both operations do nothing here.
class MainMenuFoodCollInteface
{
public:
    virtual ~MainMenuFoodCollInteface() = default;

    // A kind-table place: section = position of the first kind in the
    // catalogue, row = position of the second kind within that first kind.
    virtual void collectionViewScrollTo(const MainMenuIndexPath &indexPath) {}
    virtual void onBtnCollectionViewCellImgClick(QAbstractButton *button, int indexFrst, int indexSec, int indexItem) {}
};
