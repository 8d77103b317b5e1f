#pragma once

class CustSendPaperTabNoColl;
class CustSendPaperTabNoCollCell;

// The chips of the whole-order memo screen: one section per whole-order
// memo kind of the catalogue, one chip per memo, drawn chosen (white on
// dark red) when the cart's whole-order memos hold that very memo.
class CustSendPaperTabNoDataSource
{
public:
    int numberOfSectionsInCollectionView(CustSendPaperTabNoColl *collectionView);
    int collectionView_numberOfItemsInSection(CustSendPaperTabNoColl *collectionView, int section);
    CustSendPaperTabNoCollCell *collectionView_cellForItemAtIndexPath(CustSendPaperTabNoColl *collectionView,
                                                                      int section, int item);
};
