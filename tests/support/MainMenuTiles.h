#pragma once
// For the tests that drive the kind-list menu (they link its library; the
// shared support library does not).
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/SecondKind.h"

#include <QString>

namespace testsupport {

// The main grid's tile of the dish (the grid scrolled to it first), or
// nullptr.
inline MainMenuFoodCollCell *menuTileOf(MainMenuViewCtl *menu, const QString &code)
{
    const auto &sections = menu->mainMenuFoodCollDataSource->sections();
    for (int s = 0; s < sections.count(); ++s) {
        const auto &dishes = sections.section(s)->kind->foodItemArr;
        for (int r = 0; r < int(dishes.size()); ++r) {
            if (dishes[size_t(r)]->code != code)
                continue;
            menu->foodCollView->scrollToItemAtTop({s, r});
            return qobject_cast<MainMenuFoodCollCell *>(menu->foodCollView->cellForItem({s, r}));
        }
    }
    return nullptr;
}

// The main grid's tile of the dish as the grid now shows it (no scrolling,
// which would fill the tile again), or nullptr when it is not in view.
inline MainMenuFoodCollCell *menuTileShown(MainMenuViewCtl *menu, const QString &code)
{
    const auto &sections = menu->mainMenuFoodCollDataSource->sections();
    for (const auto &[path, widget] : menu->foodCollView->visibleCells()) {
        if (path.section < 0 || path.section >= sections.count())
            continue;
        const auto &dishes = sections.section(path.section)->kind->foodItemArr;
        if (path.row >= 0 && size_t(path.row) < dishes.size() && dishes[size_t(path.row)]->code == code)
            return qobject_cast<MainMenuFoodCollCell *>(widget);
    }
    return nullptr;
}

} // namespace testsupport
