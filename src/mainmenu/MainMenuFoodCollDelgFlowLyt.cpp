/*
 * Gives the main dish grid one fixed tile size and clears backgrounds before each tile shows; a
 * kind chosen in the kind table scrolls the attached grid so that place stands at the top.
 */
#include "mainmenu/MainMenuFoodCollDelgFlowLyt.h"

#include "model/MenuData.h"

MainMenuFoodCollDelgFlowLyt::MainMenuFoodCollDelgFlowLyt()
    : foodOper(MenuData::sharedInstance().foodInfoOper)
{
}

void MainMenuFoodCollDelgFlowLyt::didSelectKindCellForSecionWith(const MainMenuIndexPath &indexPath)
{
    // collectionView is a QPointer, so a grid that is already deleted reads as null here and
    // nothing scrolls.
    if (!collectionView)
        return;
    collectionView->scrollToItemAtTop(indexPath);
}

QSize MainMenuFoodCollDelgFlowLyt::collectionView_layout_sizeForItemAtIndexPath(MainMenuCollView *,
                                                                                const MainMenuIndexPath &)
{
    return QSize(250, 325);
}

void MainMenuFoodCollDelgFlowLyt::collectionView_willDisplayCell_forItemAtIndexPath(MainMenuCollView *grid,
                                                                                   QWidget *cell,
                                                                                   const MainMenuIndexPath &)
{
    MainMenuCollView::clearBackgrounds(grid, cell);
}
