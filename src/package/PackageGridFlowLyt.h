#pragma once
#include "package/PackageGridView.h"

// The layout delegate of both set-meal grids: every item is 215 x 260 on
// the 1024 x 768 design.
class PackageGridFlowLyt : public PackageGridView::DelegateFlowLayout
{
public:
    QSize collectionView_layout_sizeForItemAtIndexPath(PackageGridView *collectionView, int section,
                                                       int item) override;
};
