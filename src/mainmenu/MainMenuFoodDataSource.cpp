/*
 * Fills the main dish grid from foodOper's catalogue. Counting sections rebuilds the KindSections
 * map, which the item count and every tile fill then read, so the grid must count before it asks
 * for tiles. Each tile fill reads its section's second kind and dish, writes texts and marks, then
 * uses MainMenuGridSource's shared helpers for the kind table, cart line and quick controls.
 * dishAt walks the catalogue by first, second and item index for tile taps.
 */
#include "mainmenu/MainMenuFoodDataSource.h"

#include "foundation/MenuTools.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuPictureView.h"
#include "model/SoldOutRule.h"
#include "platform/Notifier.h"

#include <QLabel>
#include <QPalette>

#include <charconv>
#include <cmath>

namespace {
void setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}
} // namespace

int MainMenuFoodDataSource::numberOfSectionsInCollectionView(MainMenuCollView *)
{
    // Without a catalogue the map is empty and the grid shows no sections.
    m_sections = foodOper ? KindSections::of(foodOper->firstKindArr) : KindSections();
    return m_sections.count();
}

int MainMenuFoodDataSource::collectionView_numberOfItemsInSection(MainMenuCollView *, int section)
{
    const KindSections::Section *place = m_sections.section(section);
    // A section missing from the map, or one without a kind, counts 0 items.
    return place && place->kind ? int(place->kind->foodItemArr.size()) : 0;
}

QString MainMenuFoodDataSource::remainingText(float count)
{
    // Whole counts use the shared formatter (3.0 gives the mark with 3); others use to_chars'
    // shortest form (2.5 gives 2.5), which fits well within 32 chars.
    if (std::fmod(count, 1.0f) == 0)
        return QStringLiteral("剩") + MenuTools::formatNumber("%.0f", count);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, count);
    return QStringLiteral("剩") + QString::fromLatin1(text, int(result.ptr - text));
}

QWidget *MainMenuFoodDataSource::collectionView_cellForItemAtIndexPath(MainMenuCollView *collectionView,
                                                                       const MainMenuIndexPath &indexPath)
{
    auto *cell = qobject_cast<MainMenuFoodCollCell *>(
        collectionView->dequeueReusableCell(QLatin1String(MainMenuFoodCollCell::TAG), indexPath));
    if (!cell)
        return nullptr;
    const KindSections::Section *place = m_sections.section(indexPath.section);
    // A place past the counted dishes returns the tile as dequeued, still holding what an earlier
    // dish left in it.
    if (!place || !place->kind || indexPath.row < 0 || indexPath.row >= int(place->kind->foodItemArr.size()))
        return cell;
    const FoodItemPtr dish = place->kind->foodItemArr[size_t(indexPath.row)];
    if (!dish)
        return cell;
    const FoodItemSpecPtr spec = dish->foodSpec.empty() ? nullptr : dish->foodSpec.front();

    // Name, second line and price line; under a second name the price is dark red.
    fillNameLines(cell, *dish);
    if (!dish->other_Name.isEmpty())
        setTextColor(cell->foodItemSpec, QColor(64, 0, 0));

    // Member price line, whatever member, order mode or switch.
    const QString vipPrice = spec ? spec->vipPrice : QString();
    if (!vipPrice.isEmpty()) {
        cell->vipPriceLable->setText(QStringLiteral("会员价:") + vipPrice + QStringLiteral("/") + spec->unit);
        cell->vipPriceLable->show();
        // With a second name the price line drops to 259, so the member price moves to 301 under
        // it; otherwise 280 sits under the middle line.
        cell->setTopMargin(dish->other_Name.isEmpty() ? 280 : 301);
    } else {
        cell->vipPriceLable->hide();
    }

    // Sold-out or remaining mark. A limited dish that has run out is sold
    // out in the catalogue from now on, until the next sold-out refresh.
    cell->foodSelloutLimitLabel->setText(SOLD_OUT_TEXT);
    // The mark is reset first for every tile, since a reused tile may still show another dish's
    // mark.
    cell->foodSelloutLimitLabel->setVisible(dish->isSelOff);
    if (SoldOutRule::isLimited(*dish)) {
        const float remaining = dish->canSelNum;
        cell->foodSelloutLimitLabel->show();
        if (remaining > 0) {
            cell->foodSelloutLimitLabel->setText(remainingText(remaining));
        } else {
            cell->foodSelloutLimitLabel->setText(SOLD_OUT_TEXT);
            // Written through the shared dish pointer, so the catalogue itself now holds the dish
            // as sold out.
            dish->isSelOff = true;
        }
    }

    cell->indexFirstKind = place->first;
    cell->indexSecondKind = place->second;
    cell->indexItem = indexPath.row;
    // The tile routes its button taps back here with the indexes set above; shared_from_this needs
    // this source to be owned by a shared_ptr.
    cell->mainMenuFoodCollInterface = std::static_pointer_cast<MainMenuFoodCollInteface>(shared_from_this());

    cell->foodItemImg->setPixmap(MainMenuImages::dishPicture(dish->name));

    followKind(place->kind, place->first, place->second);
    fillPriceVisibility(cell, *dish);
    // fillCartLine sets shopCartInfo, which the next line reads, so the two calls must keep this
    // order.
    const float quantity = fillCartLine(dish);
    fillQuickControls(cell, *dish, shopCartInfo ? shopCartInfo->num : 0, quantity, cell->foodItemAddImage,
                      cell->foodItemMulImage);
    return cell;
}

FoodItemPtr MainMenuFoodDataSource::dishAt(int indexFrst, int indexSec, int indexItem) const
{
    if (!foodOper || indexFrst < 0 || indexFrst >= int(foodOper->firstKindArr.size()))
        return {};
    const FirstKindPtr &first = foodOper->firstKindArr[size_t(indexFrst)];
    if (!first || indexSec < 0 || indexSec >= int(first->secKindArr.size()))
        return {};
    const SecondKindPtr &kind = first->secKindArr[size_t(indexSec)];
    if (!kind || indexItem < 0 || indexItem >= int(kind->foodItemArr.size()))
        return {};
    return kind->foodItemArr[size_t(indexItem)];
}

void MainMenuFoodDataSource::afterCartChange()
{
    // The only follow-up to a cart change from this grid; the tiles are not refilled here.
    platform::Notifier::instance().post(QLatin1String(UPDATE_COUNT));
}
