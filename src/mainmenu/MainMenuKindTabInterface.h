#pragma once
#include "mainmenu/MainMenuIndexPath.h"

// The receiver of a kind chosen in the kind table: the dish grid's layout
// delegate while the search view is closed, the result grid's while it is
// open. The index path names a grid section (KindSections) and row 0.
class MainMenuKindTabInterface
{
public:
    virtual ~MainMenuKindTabInterface() = default;
    virtual void didSelectKindCellForSecionWith(const MainMenuIndexPath &indexPath) {}
};
