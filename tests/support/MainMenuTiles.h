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

} // namespace testsupport
