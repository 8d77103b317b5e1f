#pragma once
#include "mainmenu/MainMenuGridSource.h"

#include <vector>

// The search results' data source: one section per result group that is
// shown (skhidden not "2", the rule of the kind table and the main grid),
// one tile per dish of the group. Filling a tile tells the kind table the
// catalogue kind of the group; its tiles' actions run the menu's appearance
// routine after a change of the cart instead of posting "updateCount".
class MainMenuSearchCollDataSource : public MainMenuGridSource
{
public:
    MainMenuSearchCollDataSource() = default;

    std::vector<SecondKindPtr> secondKindArr; // the result groups, set by the menu
    QPointer<MainMenuCollView> collectionView;  // not used

    int numberOfSectionsInCollectionView(MainMenuCollView *collectionView) override;
    int collectionView_numberOfItemsInSection(MainMenuCollView *collectionView, int section) override;
    QWidget *collectionView_cellForItemAtIndexPath(MainMenuCollView *collectionView,
                                                   const MainMenuIndexPath &indexPath) override;

    // The position in secondKindArr of the group a section shows; -1 outside.
    int groupOfSection(int section) const;
    // The section of the first shown group with that kind code; -1 for none.
    int sectionOfKindCode(const QString &code) const;

protected:
    // indexSec: the group's position in secondKindArr.
    FoodItemPtr dishAt(int indexFrst, int indexSec, int indexItem) const override;
    void afterCartChange() override;

private:
    std::vector<int> m_shown; // positions in secondKindArr of the shown groups, made at each count
};
