/*
 * Drives the kind table's look and ties it to the dish grids. Header rows are reused widgets that
 * get their name, their section as a button tag and their arrow on each hand-out; a tap toggles
 * the section in closeSectionArr and reloads. The chosen row lives in selIndexPath: a tapped row
 * sets it and passes the matching grid section to the receiver, while a grid reaching a kind maps
 * it back through KindSections and redraws only the rows concerned.
 */
#include "mainmenu/T12MainMenuKindDelg.h"

#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuKindTabInterface.h"
#include "mainmenu/T12MainMenuKindCell.h"
#include "mainmenu/T12MainMenuKindHeader.h"
#include "model/MenuData.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace {

const std::vector<FirstKindPtr> &catalogue()
{
    // A static empty list lets callers hold a reference even when no catalogue is loaded.
    static const std::vector<FirstKindPtr> none;
    const std::shared_ptr<FoodInfoOper> oper = MenuData::sharedInstance().foodInfoOper;
    return oper ? oper->firstKindArr : none;
}

void setTextColor(QLabel *label, const QColor &color)
{
    // Skips an unchanged colour so redrawn rows don't reset their palette.
    if (label->palette().color(QPalette::WindowText) == color)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

} // namespace

bool T12MainMenuKindDelg::isUngrouped()
{
    const std::vector<FirstKindPtr> &firsts = catalogue();
    // True only for exactly one first kind with the default code; an empty catalogue or two groups
    // count as grouped.
    return firsts.size() == 1 && firsts.front() && firsts.front()->code == FirstKind::DEFAULT_FIRSTKIND_CODE;
}

void T12MainMenuKindDelg::reload()
{
    if (tableView)
        tableView->reloadData();
}

QWidget *T12MainMenuKindDelg::tableView_viewForHeaderInSection(MainMenuKindTableView *table, int section)
{
    auto *header = qobject_cast<T12MainMenuKindHeader *>(table->dequeueReusableCell(HEADER_ID));
    if (!header)
        return nullptr;
    const std::vector<FirstKindPtr> &firsts = catalogue();
    if (section >= 0 && section < int(firsts.size()) && firsts[size_t(section)])
        header->itemName->setText(firsts[size_t(section)]->name);
    if (QPushButton *button = header->itemBtn) {
        // Rewritten on every hand-out, because a reused header may have served another section
        // before.
        button->setProperty("tag", section);
        // Wired once however often the header is handed out again.
        if (!button->property("kindDelgWired").toBool()) {
            button->setProperty("kindDelgWired", true);
            QAbstractButton *sender = button;
            QObject::connect(button, &QPushButton::clicked, button, [this, sender] { tapped(sender); });
        }
    }
    const bool closed = tableView_section(table, section);
    // The arrow follows the closed state; its image name is kept as a property beside the picture.
    header->stateImg->setPixmap(MainMenuImages::named(closed ? CLOSED_ARROW : OPEN_ARROW));
    header->stateImg->setProperty("imageName", closed ? CLOSED_ARROW : OPEN_ARROW);
    return header;
}

void T12MainMenuKindDelg::tapped(QAbstractButton *sender)
{
    if (!sender)
        return;
    const int section = sender->property("tag").toInt();
    // A toggle: a second tap on the same header opens the section again.
    if (closeSectionArr.contains(section))
        closeSectionArr.removeOne(section);
    else
        closeSectionArr.append(section);
    reload();
}

bool T12MainMenuKindDelg::tableView_section(MainMenuKindTableView *, int section) const
{
    return closeSectionArr.contains(section);
}

void T12MainMenuKindDelg::tableView_willDisplayCell_forRowAtIndexPath(MainMenuKindTableView *, QWidget *view,
                                                                     const MainMenuIndexPath &indexPath)
{
    auto *cell = qobject_cast<T12MainMenuKindCell *>(view);
    if (!cell)
        return;
    // The background is cleared on every display, chosen row or not.
    cell->setBackgroundColor(Qt::transparent);
    if (indexPath == selIndexPath) {
        setTextColor(cell->itemName, QColor(201, 164, 92));
        // In the grouped list the chosen row keeps whatever its pictures showed.
        if (isUngrouped()) {
            cell->imgBg->show();
            cell->imgLeft->show();
        }
    } else {
        setTextColor(cell->itemName, Qt::white);
        cell->imgBg->hide();
        cell->imgLeft->hide();
    }
}

void T12MainMenuKindDelg::tableView_willDisplayHeaderView_forSection(MainMenuKindTableView *, QWidget *view, int)
{
    if (!view)
        return;
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, Qt::transparent);
    view->setPalette(pal);
}

void T12MainMenuKindDelg::tableView_didSelectRowAtIndexPath(MainMenuKindTableView *, const MainMenuIndexPath &indexPath)
{
    selIndexPath = indexPath;
    if (const std::shared_ptr<MainMenuKindTabInterface> receiver = mainMenuKindTabInterface.lock()) {
        // The grid section that shows this row's kind, by the one section map.
        const int section = KindSections::of(catalogue()).sectionOfRow(indexPath.section, indexPath.row);
        // A negative section means the row maps to no grid section; the receiver is not told, but
        // the row is still chosen.
        if (section >= 0)
            receiver->didSelectKindCellForSecionWith({section, 0});
    }
    reload();
}

int T12MainMenuKindDelg::tableView_heightForHeaderInSection(MainMenuKindTableView *, int)
{
    // Ungrouped, headers get zero height, so the list reads as plain rows.
    return isUngrouped() ? 0 : 50;
}

int T12MainMenuKindDelg::tableView_heightForRowAtIndexPath(MainMenuKindTableView *, const MainMenuIndexPath &)
{
    return 60;
}

void T12MainMenuKindDelg::collectionViewScrollTo(const MainMenuIndexPath &indexPath)
{
    // The grids name the kind by its catalogue place; the table shows it in
    // the row the section map gives it.
    const int row = KindSections::of(catalogue()).rowOf(indexPath.section, indexPath.row);
    const MainMenuIndexPath before = selIndexPath;
    // When the map has no row for the place, the grid's own row index is kept.
    selIndexPath = {indexPath.section, row >= 0 ? row : indexPath.row};
    if (!tableView)
        return;
    // Only the chosen row's look changes: the rows that lose and gain it
    // are drawn again (the grids report a kind at every few tiles they fill).
    tableView->redisplayRows({before, selIndexPath});
    // In a closed first kind the chosen row is set but not scrolled to, since its rows aren't
    // shown.
    if (closeSectionArr.contains(indexPath.section))
        return;
    tableView->scrollToRowAtMiddle(selIndexPath, true);
}
