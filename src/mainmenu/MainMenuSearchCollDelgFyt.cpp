/*
 * Delegates the search grid. Tiles are sized from the 389 x 135 design size and the screen scale,
 * and their backgrounds are cleared before display. A choice in the kind table while the search
 * panel is open refills the results with an empty search, reloads the grid, and scrolls to the
 * first shown result group carrying the chosen kind's code.
 */
#include "mainmenu/MainMenuSearchCollDelgFyt.h"

#include "foundation/MenuTools.h"
#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuSearchCollDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/MenuData.h"

#include <QtMath>

void MainMenuSearchCollDelgFyt::didSelectKindCellForSecionWith(const MainMenuIndexPath &indexPath)
{
    MainMenuViewCtl *menu = superController;
    // Every step is skipped once the menu is gone, or while it has no search source or catalogue.
    if (!menu)
        return;
    const std::shared_ptr<MainMenuSearchCollDataSource> source = menu->mainMenuSearchCollDataSource;
    const std::shared_ptr<FoodInfoOper> catalogue = menu->menuData.foodInfoOper;
    if (!source || !catalogue)
        return;
    // The same empty search the panel makes when it opens; the text in the search bar is not used.
    source->secondKindArr = catalogue->searchFoodItemBy(QString());
    if (!collectionView)
        return;
    // The results are reloaded before the section lookup, which reads the section list built at
    // the grid's count.
    collectionView->reloadData();
    // The tapped row names a kind by its grid section; its place among the
    // results is its first result group.
    // The sections are kept in a named object: a section points into it.
    const KindSections sections = KindSections::of(catalogue->firstKindArr);
    // A section outside the grid's kinds gives null, and then nothing scrolls.
    const KindSections::Section *place = sections.section(indexPath.section);
    if (!place || !place->kind)
        return;
    // -1 when none of the kind's result groups is shown; the grid then stays where it is.
    const int section = source->sectionOfKindCode(place->kind->code);
    if (section >= 0)
        collectionView->scrollToItemAtTop({section, 0});
}

QSize MainMenuSearchCollDelgFyt::collectionView_layout_sizeForItemAtIndexPath(MainMenuCollView *,
                                                                              const MainMenuIndexPath &)
{
    // At scale 1 this gives 389 x 135. At a horizontal scale of 1.5, 583.5 rounds to 584.
    return QSize(qRound(389 * MenuTools::scaleX()), qRound(135 * MenuTools::scaleY()));
}

void MainMenuSearchCollDelgFyt::collectionView_willDisplayCell_forItemAtIndexPath(MainMenuCollView *grid,
                                                                                 QWidget *cell,
                                                                                 const MainMenuIndexPath &)
{
    MainMenuCollView::clearBackgrounds(grid, cell);
}
