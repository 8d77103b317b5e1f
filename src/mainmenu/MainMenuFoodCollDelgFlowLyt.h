#pragma once
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuKindTabInterface.h"
#include "model/FoodInfoOper.h"
#include "model/SecondKind.h"

#include <QPointer>
#include <memory>

// The main dish grid's layout delegate: every tile 250 x 325 with 1 point
// between tiles and lines, tiles and grid transparent; a kind chosen in the
// kind table scrolls the grid at once so that its first dish stands at the
// top.
class MainMenuFoodCollDelgFlowLyt : public MainMenuKindTabInterface, public MainMenuCollView::Delegate
{
public:
    MainMenuFoodCollDelgFlowLyt();

    std::weak_ptr<SecondKind> loadSecondKind;
    const std::shared_ptr<FoodInfoOper> foodOper;
    QPointer<MainMenuCollView> collectionView;

    void didSelectKindCellForSecionWith(const MainMenuIndexPath &indexPath) override;

    QSize collectionView_layout_sizeForItemAtIndexPath(MainMenuCollView *collectionView,
                                                       const MainMenuIndexPath &indexPath) override;
    int collectionView_layout_minimumLineSpacingForSectionAtIndex(MainMenuCollView *, int) override { return 1; }
    int collectionView_layout_minimumInteritemSpacingForSectionAtIndex(MainMenuCollView *, int) override
    {
        return 1;
    }
    void collectionView_willDisplayCell_forItemAtIndexPath(MainMenuCollView *collectionView, QWidget *cell,
                                                           const MainMenuIndexPath &indexPath) override;
};
