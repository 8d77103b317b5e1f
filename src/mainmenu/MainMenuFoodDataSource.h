#pragma once
#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuGridSource.h"

// The main dish grid's data source: one section per shown second kind
// (KindSections), one tile per dish. Filling a tile writes its texts, mark,
// picture, cart quantity and quick controls, tells the kind table which
// kind the grid has reached, and marks a limited dish whose remaining count
// has run out as sold out in the catalogue. Its tiles' actions post
// "updateCount" after a change of the cart.
class MainMenuFoodDataSource : public MainMenuGridSource
{
public:
    static constexpr const char *UPDATE_COUNT = "updateCount";

    MainMenuFoodDataSource() = default;

    int numberOfSectionsInCollectionView(MainMenuCollView *collectionView) override;
    int collectionView_numberOfItemsInSection(MainMenuCollView *collectionView, int section) override;
    QWidget *collectionView_cellForItemAtIndexPath(MainMenuCollView *collectionView,
                                                   const MainMenuIndexPath &indexPath) override;

    // The section map of the last count.
    const KindSections &sections() const { return m_sections; }

    // The remaining-count mark: "剩" and the count ("%.0f" for a whole one,
    // else its shortest decimal text).
    static QString remainingText(float count);

protected:
    FoodItemPtr dishAt(int indexFrst, int indexSec, int indexItem) const override;
    void afterCartChange() override;

private:
    KindSections m_sections;
};
