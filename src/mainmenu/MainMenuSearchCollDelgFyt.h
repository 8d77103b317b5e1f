#pragma once
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuKindTabInterface.h"

#include <QPointer>

class MainMenuViewCtl;

// The search results' delegate: tiles of 389 x 135 on the design screen,
// transparent tiles and grid; a kind chosen in the kind table shows every
// shown kind again (whatever the search bar holds) and scrolls to that
// kind's first result group.
class MainMenuSearchCollDelgFyt : public MainMenuKindTabInterface, public MainMenuCollView::Delegate
{
public:
    QPointer<MainMenuCollView> collectionView;
    QPointer<MainMenuViewCtl> superController;

    void didSelectKindCellForSecionWith(const MainMenuIndexPath &indexPath) override;

    QSize collectionView_layout_sizeForItemAtIndexPath(MainMenuCollView *collectionView,
                                                       const MainMenuIndexPath &indexPath) override;
    void collectionView_willDisplayCell_forItemAtIndexPath(MainMenuCollView *collectionView, QWidget *cell,
                                                           const MainMenuIndexPath &indexPath) override;
};
