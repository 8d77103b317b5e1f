/*
 * Feeds the search grid. Counting sections rebuilds the list of shown result groups, and every
 * later section index is mapped through that list into secondKindArr. Filling a tile looks up the
 * group's place in the catalogue, then writes the dish's texts, sold-out mark, picture, price and
 * quick controls through the shared grid-source helpers. It also stamps the tile's place and this
 * source as the tile's receiver. dishAt turns a stamped place back into a dish.
 */
#include "mainmenu/MainMenuSearchCollDataSource.h"

#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuPictureView.h"
#include "mainmenu/MainMenuSeachCollCell.h"
#include "model/SoldOutRule.h"
#include "platform/Screen.h"

#include <QLabel>

#include <algorithm>

int MainMenuSearchCollDataSource::numberOfSectionsInCollectionView(MainMenuCollView *)
{
    // Rebuilt on each count, so section numbers follow secondKindArr only as of the last count.
    // With groups 0 to 3 where group 1 is null or hidden, the list is {0, 2, 3}, and section 1
    // shows group 2.
    m_shown.clear();
    for (int i = 0; i < int(secondKindArr.size()); ++i) {
        if (secondKindArr[size_t(i)] && KindSections::isShown(*secondKindArr[size_t(i)]))
            m_shown.push_back(i);
    }
    return int(m_shown.size());
}

int MainMenuSearchCollDataSource::groupOfSection(int section) const
{
    if (section < 0 || section >= int(m_shown.size()))
        return -1;
    return m_shown[size_t(section)];
}

int MainMenuSearchCollDataSource::sectionOfKindCode(const QString &code) const
{
    for (int s = 0; s < int(m_shown.size()); ++s) {
        // Only positions kept at the last count are read, and those were non-null then. With
        // several groups sharing a code, the first shown one wins.
        if (secondKindArr[size_t(m_shown[size_t(s)])]->code == code)
            return s;
    }
    return -1;
}

int MainMenuSearchCollDataSource::collectionView_numberOfItemsInSection(MainMenuCollView *, int section)
{
    const int group = groupOfSection(section);
    // An unknown section has no items.
    return group < 0 ? 0 : int(secondKindArr[size_t(group)]->foodItemArr.size());
}

QWidget *MainMenuSearchCollDataSource::collectionView_cellForItemAtIndexPath(MainMenuCollView *view,
                                                                             const MainMenuIndexPath &indexPath)
{
    auto *cell = qobject_cast<MainMenuSeachCollCell *>(
        view->dequeueReusableCell(QLatin1String(MainMenuSeachCollCell::TAG), indexPath));
    // A tile of another class, or none, yields nullptr.
    if (!cell)
        return nullptr;
    const int group = groupOfSection(indexPath.section);
    // Places that no longer match the groups return the tile unfilled.
    if (group < 0)
        return cell;
    const SecondKindPtr &groupKind = secondKindArr[size_t(group)];
    if (indexPath.row < 0 || indexPath.row >= int(groupKind->foodItemArr.size()))
        return cell;
    const FoodItemPtr dish = groupKind->foodItemArr[size_t(indexPath.row)];
    if (!dish)
        return cell;

    // The catalogue kind of the group: the first second kind with its code.
    int fi = -1, si = -1;
    SecondKindPtr catalogueKind;
    // fi and si become the positions in foodOper->firstKindArr and in that first kind's
    // secKindArr. Without a catalogue, or if either position is not found, they stay -1 and
    // catalogueKind stays empty.
    if (foodOper) {
        if (const auto found = foodOper->findKindsBySecondKindCode(groupKind->code)) {
            const auto &firsts = foodOper->firstKindArr;
            const auto f = std::find(firsts.begin(), firsts.end(), found->firstKind);
            if (f != firsts.end() && *f) {
                const auto &seconds = (*f)->secKindArr;
                const auto k = std::find(seconds.begin(), seconds.end(), found->secondKind);
                if (k != seconds.end()) {
                    fi = int(f - firsts.begin());
                    si = int(k - seconds.begin());
                    catalogueKind = found->secondKind;
                }
            }
        }
    }

    fillNameLines(cell, *dish);

    cell->foodSelloutLimitLabel->setText(SOLD_OUT_TEXT);
    cell->foodSelloutLimitLabel->setVisible(SoldOutRule::isSoldOut(*dish));

    // A catalogue miss is clamped to 0. dishAt ignores this index anyway.
    cell->indexFirstKind = std::max(fi, 0);
    // The group's position in secondKindArr, not the catalogue's si: dishAt reads it back as
    // indexSec.
    cell->indexSecondKind = group;
    cell->indexItem = indexPath.row;
    // The tile holds this source only weakly. shared_from_this requires the source itself to be
    // owned by a shared_ptr.
    cell->mainMenuFoodCollInterface = std::static_pointer_cast<MainMenuFoodCollInteface>(shared_from_this());

    cell->foodItemImg->setPixmap(MainMenuImages::dishPicture(dish->name));

    // The kind table is told only when the group was found in the catalogue.
    if (catalogueKind)
        followKind(catalogueKind, fi, si);
    fillPriceVisibility(cell, *dish);
    const float quantity = fillCartLine(dish);
    // Without a cart summary, the cart count passed is 0.
    fillQuickControls(cell, *dish, shopCartInfo ? shopCartInfo->num : 0, quantity, nullptr, nullptr);
    return cell;
}

// The first index is ignored. A null group or an out-of-range index gives an empty pointer.
FoodItemPtr MainMenuSearchCollDataSource::dishAt(int, int indexSec, int indexItem) const
{
    if (indexSec < 0 || indexSec >= int(secondKindArr.size()) || !secondKindArr[size_t(indexSec)])
        return {};
    const auto &dishes = secondKindArr[size_t(indexSec)]->foodItemArr;
    if (indexItem < 0 || indexItem >= int(dishes.size()))
        return {};
    return dishes[size_t(indexItem)];
}

void MainMenuSearchCollDataSource::afterCartChange()
{
    // Does nothing once the menu is gone. Otherwise the menu reloads every grid, clears the search
    // text without searching again, refreshes sold-out states and updates the cart bar.
    if (platform::Screen *menu = superController)
        menu->viewWillAppear(false);
}
