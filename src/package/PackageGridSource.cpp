/*
 * Feeds a set-meal grid: one section per choice group of the set meal, one cell per item of the
 * group, and a header with the group's text. The set meal is held weakly and locked on each call,
 * so a set meal that no longer exists yields an empty grid. Each cell is bound to the line's
 * chosen entry for its item, or to a fresh entry at 0. A tap comes back through onCellBtnClick,
 * goes to PackageChoiceRules::apply on the same list, and ends with redraw.
 */
#include "package/PackageGridSource.h"

#include "foundation/BundleImages.h"
#include "foundation/MenuTools.h"
#include "package/PackageChoiceRules.h"
#include "package/PackageGridCell.h"
#include "package/PackageGridHeader.h"
#include "package/PackagePictureView.h"

#include <QImageReader>
#include <QLabel>
#include <cmath>

PackageGridSource::PackageGridSource(const char *cellTag, const char *headerTag)
    : m_cellTag(cellTag)
    , m_headerTag(headerTag)
{
}

PackageGroupPtr PackageGridSource::groupAt(int section) const
{
    const FoodItemPtr food = foodInfo.lock();
    // Negative or out-of-range sections give nothing, as does an item index past the group's end
    // in itemAt.
    if (!food || section < 0 || size_t(section) >= food->packGroupArr.size())
        return {};
    return food->packGroupArr[size_t(section)];
}

PackageItemPtr PackageGridSource::itemAt(int section, int item) const
{
    const PackageGroupPtr group = groupAt(section);
    if (!group || item < 0 || size_t(item) >= group->packageItemArr.size())
        return {};
    return group->packageItemArr[size_t(item)];
}

int PackageGridSource::numberOfSectionsInCollectionView(PackageGridView *)
{
    const FoodItemPtr food = foodInfo.lock();
    return food ? int(food->packGroupArr.size()) : 0;
}

int PackageGridSource::collectionView_numberOfItemsInSection(PackageGridView *, int section)
{
    const PackageGroupPtr group = groupAt(section);
    return group ? int(group->packageItemArr.size()) : 0;
}

QWidget *PackageGridSource::collectionView_cellForItemAtIndexPath(PackageGridView *collectionView, int section,
                                                                  int item)
{
    // The reused widget must be a PackageGridCell; any other widget under this tag yields no cell.
    auto *cell = qobject_cast<PackageGridCell *>(collectionView->dequeueReusableCell(QLatin1String(m_cellTag)));
    if (!cell)
        return nullptr;
    const PackageItemPtr packageItem = itemAt(section, item);
    const std::shared_ptr<std::vector<SelPkgItemInfoPtr>> chosen = chosenItems();
    if (!packageItem || !chosen) {
        // Nothing to stand for: an empty cell whose buttons do nothing.
        cell->txtFoodName->clear();
        cell->txtFoodOtherName->clear();
        cell->txtFoodSpec->clear();
        cell->txtNum->clear();
        cell->imgFoodInfo->setImage(QImage());
        cell->imgSel->hide();
        cell->setQuantityButtonsShown(false);
        // With the entry cleared, a tap reports a null entry, which apply ignores.
        cell->selPackageItem.reset();
        return cell;
    }

    cell->txtFoodName->setText(packageItem->foodItemName);
    cell->txtFoodOtherName->setText(packageItem->foodOtherName);
    cell->imgFoodInfo->setImage(pictureOf(*packageItem));
    cell->txtFoodSpec->setText(priceText(*packageItem));
    // Plus and minus appear only for items whose chgNumTag is "1".
    cell->setQuantityButtonsShown(packageItem->chgNumTag == QLatin1String("1"));

    bool isChosen = false;
    // A chosen item's cell gets the list's own entry, so apply later finds it by identity; a fresh
    // entry stays out of the list until a press adds it.
    const SelPkgItemInfoPtr entry = entryFor(packageItem, *chosen, &isChosen);
    cell->imgSel->setVisible(isChosen);
    cell->selPackageItem = entry;
    setInterface(cell);
    // entryFor never returns null, so the quantity text is always set here.
    cell->txtNum->setText(MenuTools::showNumStr(entry->getSelItemNum()));
    return cell;
}

QWidget *PackageGridSource::collectionView_viewForSupplementaryElementOfKind(PackageGridView *collectionView,
                                                                             const QString &kind, int section)
{
    auto *header = qobject_cast<PackageGridHeader *>(
        collectionView->dequeueReusableSupplementaryView(kind, QLatin1String(m_headerTag)));
    if (!header)
        return nullptr;
    const PackageGroupPtr group = groupAt(section);
    header->txtHeaderInfo->setText(group ? headerText(*group) : QString());
    return header;
}

QString PackageGridSource::headerText(const PackageGroup &group)
{
    if (!group.groupName.isEmpty())
        return group.groupName;
    // E.g. 5 items and canSelNum 2.9 give "5选2"; without a name, a limit of 0 or below falls back
    // to the generic text.
    if (group.canSelNum > 0.0f) {
        // The whole part, toward zero, however large.
        return QString::number(group.packageItemArr.size()) + QStringLiteral("选")
            + QString::number(double(std::trunc(group.canSelNum)), 'f', 0);
    }
    return QStringLiteral("可选项");
}

QString PackageGridSource::priceText(const PackageItem &item)
{
    return QStringLiteral("￥") + item.addPrice + QStringLiteral("/") + item.unitName;
}

QImage PackageGridSource::pictureOf(const PackageItem &item)
{
    const QString path = MenuTools::joinFileName(MenuTools::getConfigDir(), item.foodItemName + QStringLiteral(".jpg"));
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // Decoded at no more than twice the picture frame: the grid reads
        // every picture again at each redraw.
        const QSize bound(406, 272);
        const QSize full = reader.size();
        // Only a picture larger than the bound in some direction is scaled, to cover the bound
        // with its proportions kept: 1200 x 600 is decoded at 544 x 272.
        if (full.isValid() && (full.width() > bound.width() || full.height() > bound.height()))
            reader.setScaledSize(full.scaled(bound, Qt::KeepAspectRatioByExpanding));
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    // An empty path or an unreadable file falls back to the bundled error picture.
    return BundleImages::imageNamed(QStringLiteral("image_error.png"));
}

SelPkgItemInfoPtr PackageGridSource::entryFor(const PackageItemPtr &item, const std::vector<SelPkgItemInfoPtr> &chosen,
                                              bool *isChosen)
{
    for (const SelPkgItemInfoPtr &entry : chosen) {
        // Matches by the item object, not by its code; the first such entry wins.
        if (entry && item && entry->packageItem == item) {
            if (isChosen)
                *isChosen = true;
            return entry;
        }
    }
    if (isChosen)
        *isChosen = false;
    auto fresh = std::make_shared<SelPkgItemInfo>();
    fresh->packageItem = item;
    fresh->num = 0;
    return fresh;
}

void PackageGridSource::onCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem)
{
    const FoodItemPtr food = foodInfo.lock();
    const std::shared_ptr<std::vector<SelPkgItemInfoPtr>> chosen = chosenItems();
    // The press is dropped when the set meal or the list is gone, but the grid is still redrawn.
    if (food && chosen)
        PackageChoiceRules::apply(*food, *chosen, tag, selPackageItem);
    redraw();
}
