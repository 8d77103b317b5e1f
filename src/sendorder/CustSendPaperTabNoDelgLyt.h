#pragma once
#include "model/MemoInfo.h"

#include <QSize>
#include <vector>

class CustSendPaperTabNoColl;
class MenuData;

// The chips' size (80 x 40) and what a tap does: the memo joins the cart's
// whole-order memos at their end, or leaves them when they hold it already
// (that very record); the change is in the cart at once.
class CustSendPaperTabNoDelgLyt
{
public:
    CustSendPaperTabNoDelgLyt();

    MenuData *menuData = nullptr;
    std::vector<MemoInfoPtr> tableMemoArr; // not used: the choice lives in the cart

    void collectionView_didSelectItemAtIndexPath(CustSendPaperTabNoColl *collectionView, int section, int item);
    QSize collectionView_layout_sizeForItemAtIndexPath(CustSendPaperTabNoColl *collectionView, int section, int item);
};
