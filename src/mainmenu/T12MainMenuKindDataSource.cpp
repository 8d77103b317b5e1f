/*
 * Feeds the kind table from the shared menu data. Section count and titles come straight from the
 * catalogue's first kinds; rows and cells come from a section map that is rebuilt whenever the
 * table asks for its section count. The delegate, held weakly, can close a section, which then
 * reports no rows. Each cell shows its second kind's name and a badge counting the cart lines
 * whose dish belongs to that kind.
 */
#include "mainmenu/T12MainMenuKindDataSource.h"

#include "mainmenu/T12MainMenuKindCell.h"
#include "mainmenu/T12MainMenuKindDelg.h"
#include "model/MenuData.h"

#include <QLabel>

#include <algorithm>

T12MainMenuKindDataSource::T12MainMenuKindDataSource()
    : menuData(MenuData::sharedInstance())
{
}

int T12MainMenuKindDataSource::numberOfSectionsInTableView(MainMenuKindTableView *)
{
    if (!menuData.foodInfoOper) {
        // With no catalogue the map is emptied too, so later row and cell calls find nothing.
        m_sections = KindSections();
        return 0;
    }
    // The map is rebuilt only here, so the table must ask for sections before rows and cells.
    m_sections = KindSections::of(menuData.foodInfoOper->firstKindArr);
    return int(menuData.foodInfoOper->firstKindArr.size());
}

QString T12MainMenuKindDataSource::tableView_titleForHeaderInSection(MainMenuKindTableView *, int section)
{
    if (!menuData.foodInfoOper || section < 0 || section >= int(menuData.foodInfoOper->firstKindArr.size()))
        return {};
    const FirstKindPtr &first = menuData.foodInfoOper->firstKindArr[size_t(section)];
    return first ? first->name : QString();
}

int T12MainMenuKindDataSource::tableView_numberOfRowsInSection(MainMenuKindTableView *tableView, int section)
{
    const std::shared_ptr<T12MainMenuKindDelg> delegate = t12MainMenuKindDelg.lock();
    // A closed first kind shows only its header.
    if (delegate && delegate->tableView_section(tableView, section))
        return 0;
    return m_sections.rowsIn(section);
}

QWidget *T12MainMenuKindDataSource::tableView_cellForRowAtIndexPath(MainMenuKindTableView *tableView,
                                                                    const MainMenuIndexPath &indexPath)
{
    auto *cell = qobject_cast<T12MainMenuKindCell *>(tableView->dequeueReusableCell(QLatin1String(T12MainMenuKindCell::TAG)));
    if (!cell)
        return nullptr;
    // The row is turned into its grid section and that section's kind looked up; with no place the
    // reused cell keeps what it showed before.
    const KindSections::Section *place = m_sections.section(m_sections.sectionOfRow(indexPath.section, indexPath.row));
    if (!place || !place->kind)
        return cell;
    if (cell->itemName->text() != place->kind->name)
        cell->itemName->setText(place->kind->name);
    const int n = cartLinesOf(*place->kind);
    if (n == 0) {
        cell->txtShopCartNum->hide();
    } else {
        cell->txtShopCartNum->show();
        cell->txtShopCartNum->setText(QString::number(n));
    }
    return cell;
}

int T12MainMenuKindDataSource::cartLinesOf(const SecondKind &kind)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    if (!cart)
        return 0;
    int n = 0;
    for (const ShopCartInfoPtr &line : cart->shopCartArr) {
        if (!line || !line->foodItem)
            continue;
        // Lines match by the dish record itself, so a cart holding two lines of one dish of this
        // kind shows 2, whatever their quantities.
        if (std::find(kind.foodItemArr.begin(), kind.foodItemArr.end(), line->foodItem) != kind.foodItemArr.end())
            ++n;
    }
    return n;
}
