#pragma once
#include "menu_mode/FeesItemView.h"
#include "menu_mode/MMMainViewCtl.h"
#include "menu_mode/PageView.h"
#include "model/MenuData.h"

#include <QString>

namespace menumodetest {

// The position of the page with that code in the menu's page order.
inline int pageIndex(const QString &pageCode)
{
    const auto &pages = MenuData::sharedInstance().mmPageManage->pageList;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->code == pageCode)
            return int(i);
    }
    return -1;
}

// Turns the menu to the page at that position, as a finished swipe does.
inline void showPage(MMMainViewCtl *menu, int index)
{
    menu->collectionView->setContentOffsetX(qreal(index) * menu->collectionView->width());
    menu->scrollViewDidEndDecelerating();
}

// The tile of the dish on the page on screen; nullptr when none shows it.
inline FeesItemView *tileOf(MMMainViewCtl *menu, const QString &dishCode)
{
    for (PageView *view : menu->visiblePageViews()) {
        for (FeesItemView *tile : view->tiles()) {
            if (tile->foodItem() && tile->foodItem()->code == dishCode && tile->isVisible())
                return tile;
        }
    }
    return nullptr;
}

inline std::shared_ptr<MMShopCartManage> cart() { return MenuData::sharedInstance().mmShopCartManage; }

} // namespace menumodetest
