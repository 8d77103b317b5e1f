/*
 * Builds the pop-up cart table's set-meal rows from the shared cart, which it reads afresh through
 * MenuData on every call and never stores. Two bounds-checked lookups, lineAt and itemAt, turn a
 * section and a row into a cart line or a chosen item. Both return empty pointers when out of
 * range. The row count, the row text and the row cell go through them, so an index past the cart's
 * end gives zero rows or empty text.
 */
#include "cart/ShopCartTabDataSource.h"

#include "cart/ShopCartOper.h"
#include "cart/ShopCartTabCell.h"
#include "cart/ShopCartTableView.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A section that is negative or at or past shopCartArr's end gives an empty pointer, as does a
// missing cart. The size_t casts are only reached once the negative test has passed.
ShopCartInfoPtr lineAt(int section)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    if (!cart || section < 0 || size_t(section) >= cart->shopCartArr.size())
        return {};
    return cart->shopCartArr[size_t(section)];
}

// Callers need only test the result: an empty pointer means there is no such line or no such item.
SelPkgItemInfoPtr itemAt(int section, int row)
{
    const ShopCartInfoPtr line = lineAt(section);
    if (!line || row < 0 || size_t(row) >= line->selPackageItemArr.size())
        return {};
    return line->selPackageItemArr[size_t(row)];
}

} // namespace

int ShopCartTabDataSource::numberOfSectionsInTableView(const ShopCartTableView *) const
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    // Sections are counted by getTotalRowNum, not by shopCartArr.size(). A section with no
    // matching line gets no rows through lineAt.
    return cart ? cart->getTotalRowNum() : 0;
}

int ShopCartTabDataSource::tableView_numberOfRowsInSection(const ShopCartTableView *, int section) const
{
    const ShopCartInfoPtr line = lineAt(section);
    return line ? int(line->selPackageItemArr.size()) : 0;
}

QString ShopCartTabDataSource::subLineName(int section, int row)
{
    const SelPkgItemInfoPtr item = itemAt(section, row);
    if (!item)
        return QString();
    // An item without packageItem still shows its marker and count, with no name between them.
    const QString name = item->packageItem ? item->packageItem->foodItemName : QString();
    return QStringLiteral("    ┣") + name + QStringLiteral(" x ") + MenuTools::showNumStr(item->getSelItemNum());
}

ShopCartTabCell *ShopCartTabDataSource::tableView_cellForRowAtIndexPath(ShopCartTableView *table, int section,
                                                                        int row) const
{
    ShopCartTabCell *cell = table ? table->dequeueReusableCell(QLatin1String(ShopCartTabCell::TAG)) : nullptr;
    if (!cell)
        return nullptr;
    cell->viewTop->setHidden(true);
    // The item's count stays whole after a long name.
    const QString line = subLineName(section, row);
    // lastIndexOf takes the final " x ", so a name that contains " x " itself still keeps only the
    // count whole. Example: "    ┣Tea x 2" is 12 long with " x " at 8, so keptEnd is 4 (" x 2").
    // An empty text gives -1 and keptEnd 0.
    const qsizetype count = line.lastIndexOf(QStringLiteral(" x "));
    cell->showItemLine(line, count < 0 ? 0 : line.size() - count);
    // Every header-only part is blanked or hidden. clearButton is a QPointer and may already be
    // gone, hence its test.
    cell->txtShopCartMemo->setText(QString());
    if (cell->clearButton)
        cell->clearButton->setHidden(true);
    cell->txtShopCartTotal->setText(QString());
    cell->btnShopCartAdd->setHidden(true);
    cell->btnShopCartMul->setHidden(true);
    cell->txtShopCartNum->setText(QString());
    return cell;
}
