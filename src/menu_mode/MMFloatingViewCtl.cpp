/*
 * Builds and runs the floating dish picker: a panel with a back button, a search field and two
 * tables, with kinds on the left and dishes on the right, and this screen as the data source of
 * both tables. viewDidLoad gathers the kinds that have dishes on the page-mode pages, plus one
 * lowercased search key per dish, so it must run before the tables can show rows. A kind tap or a
 * search replaces searchPageArray and reloads the dish table. Dish rows and the full-screen
 * picture call back here to open the customisation pop-up, the set-meal chooser or the cart, each
 * through a QPointer so a picker that is gone ignores late calls.
 */
#include "menu_mode/MMFloatingViewCtl.h"

#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/ItemCell.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/TypeCell.h"
#include "model/MenuData.h"
#include "package/MMPackageViewCtl.h"
#include "platform/Alert.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QScopedValueRollback>

namespace {
// Reuse names for the two cell kinds: a cell is dequeued by its name, and a new cell is made with
// the same name so the table can hand it out again.
const QString kTypeCell = QStringLiteral("typecell");
const QString kItemCell = QStringLiteral("itemcell");
} // namespace

MMFloatingViewCtl::MMFloatingViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    // The design is 1024 x 768, stretched by the app's scale factors; layoutView scales every
    // frame from the screen's actual size.
    setFixedSize(qRound(1024 * MenuTools::scaleX()), qRound(768 * MenuTools::scaleY()));
    // The widgets must exist before layoutView, which buildView calls last, sets their frames.
    buildView();
}

MMFloatingViewCtl::~MMFloatingViewCtl() { appConsole(QStringLiteral("MMFloatingViewCtl release")); }

void MMFloatingViewCtl::buildView()
{
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("floatingPanel"));
    // A plain QWidget paints its style sheet background only with this attribute; without it the
    // panel's fill, border and rounded corners would not show.
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("QWidget#floatingPanel { background: rgb(253, 250, 244); border: 2px solid "
                                        "rgb(216, 200, 176); border-radius: 14px; }"));

    backButton = new QPushButton(QStringLiteral("返回"), panel);
    backButton->setObjectName(QStringLiteral("backButton"));
    // With no focus policy, a press on the button leaves the keyboard focus where it was, such as
    // in the search field.
    backButton->setFocusPolicy(Qt::NoFocus);
    backButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(131, 18, 10); color: white; border: none; border-radius: 8px; font-size: 20px; }"
        " QPushButton:pressed { background: rgb(90, 10, 5); }"));
    connect(backButton, &QPushButton::clicked, this, [this] { backClick(); });

    searchBar = new QLineEdit(panel);
    searchBar->setObjectName(QStringLiteral("searchBar"));
    searchBar->setPlaceholderText(QStringLiteral("菜品编码、简码或名称"));
    searchBar->setClearButtonEnabled(true);
    searchBar->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid rgb(200, 168, 120); border-radius: 8px; padding: 0 10px;"
        " font-size: 20px; }"));
    connect(searchBar, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A kind tap clears the field under m_emptyingSearch, so the resulting textChanged("")
        // runs no search and the kind's list it has just set stays.
        if (!m_emptyingSearch)
            searchBar_textDidChange(text);
    });

    typeTableView = new MMTableView(panel);
    typeTableView->setObjectName(QStringLiteral("typeTableView"));
    // Both tables share this data source; every data source method tells them apart by comparing
    // the table pointer.
    typeTableView->dataSource = this;
    itemTableView = new MMTableView(panel);
    itemTableView->setObjectName(QStringLiteral("itemTableView"));
    itemTableView->dataSource = this;
    layoutView();
}

void MMFloatingViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    // The frames are proportional to the screen's size, so every resize lays them out again.
    layoutView();
}

void MMFloatingViewCtl::layoutView()
{
    // Frames on the 1024 x 768 design.
    const float sx = width() > 0 ? width() / 1024.0f : 1.0f;
    const float sy = height() > 0 ? height() / 768.0f : 1.0f;
    // Each frame is given on the design and scaled per axis; a zero width or height keeps scale 1.
    auto frame = [&](QWidget *w, int x, int y, int wd, int ht) {
        w->setGeometry(qRound(x * sx), qRound(y * sy), qRound(wd * sx), qRound(ht * sy));
    };
    // On a 1280 x 800 screen sx is 1.25 and sy is about 1.042, so the panel lands at (115, 42) and
    // is 1050 x 717.
    frame(panel, 92, 40, 840, 688);
    frame(backButton, 16, 14, 96, 44);
    frame(searchBar, 128, 14, 696, 44);
    frame(typeTableView, 16, 72, 200, 600);
    frame(itemTableView, 228, 72, 596, 600);
}

FullImageView *MMFloatingViewCtl::fullImageView()
{
    // Made lazily and kept hidden; only foodImageClick fills it and shows it.
    if (!m_fullImageView) {
        m_fullImageView = new FullImageView(QRect(0, 0, width(), height()), this);
        m_fullImageView->hide();
    }
    return m_fullImageView;
}

void MMFloatingViewCtl::viewDidLoad()
{
    MenuData &menuData = MenuData::sharedInstance();
    // With no page manager the picker has no pages, so no kinds and no search keys.
    pageArray = menuData.mmPageManage ? menuData.mmPageManage->pageList : std::vector<MMPagePtr>();
    secondKindArray.clear();
    if (menuData.foodInfoOper) {
        // Kinds come in catalogue order. A kind collects the dishes of every page whose
        // secondKindCode equals its code, in page order, so a dish on two such pages appears
        // twice; a kind with no dishes is left out.
        for (const FirstKindPtr &first : menuData.foodInfoOper->firstKindArr) {
            if (!first)
                continue;
            for (const SecondKindPtr &second : first->secKindArr) {
                if (!second)
                    continue;
                KindEntry entry{second->code, second->name, {}};
                for (const MMPagePtr &page : pageArray) {
                    if (page && page->secondKindCode && *page->secondKindCode == second->code)
                        entry.dishes.insert(entry.dishes.end(), page->foodItemList.begin(), page->foodItemList.end());
                }
                if (!entry.dishes.empty())
                    secondKindArray.push_back(std::move(entry));
            }
        }
    }
    // The texts the search compares, lowercased once: the pages do not
    // change while the picker is open. Whether a dish matches depends on the
    // dish alone, so only its first place on the pages can be listed: the
    // keys hold the first places only.
    m_searchKeys.clear();
    // Dishes are deduplicated by address, so the same dish object on several pages gets a single
    // key at its first place.
    QSet<const FoodItem *> placed;
    for (const MMPagePtr &page : pageArray) {
        if (!page)
            continue;
        for (const FoodItemPtr &dish : page->foodItemList) {
            if (!dish || placed.contains(dish.get()))
                continue;
            placed.insert(dish.get());
            SearchKey key{dish, dish->code.toLower(), dish->briefCode.toLower(), dish->name.toLower(), QString()};
            // With code "A01", brief code "GB" and a name, all becomes "a01", the separator, "gb",
            // the separator, then the lowercased name.
            key.all = key.code + QChar(kSeparator) + key.briefCode + QChar(kSeparator) + key.name;
            m_searchKeys.push_back(std::move(key));
        }
    }
    // The dish table starts on the first kind, which matches the default selectTypeIndex of 0.
    if (!secondKindArray.empty())
        searchPageArray = secondKindArray.front().dishes;
    typeTableView->reloadData();
    itemTableView->reloadData();
}

int MMFloatingViewCtl::tableView_numberOfRowsInSection(MMTableView *table, int)
{
    if (table == typeTableView)
        return int(secondKindArray.size());
    if (table == itemTableView)
        return int(searchPageArray.size());
    return 0;
}

qreal MMFloatingViewCtl::tableView_heightForRowAtIndexPath(MMTableView *table, int, int)
{
    // Kind rows are 70 high and dish rows 87, whatever the row.
    return table == typeTableView ? 70 : 87;
}

MMTableViewCell *MMFloatingViewCtl::tableView_cellForRowAtIndexPath(MMTableView *table, int, int row)
{
    if (table == typeTableView) {
        auto *cell = qobject_cast<TypeCell *>(table->dequeueReusableCell(kTypeCell));
        if (!cell)
            cell = new TypeCell(kTypeCell);
        // The table draws no selection; each cell marks itself by comparing its row with the index
        // it is given.
        cell->selectionStyle = MMTableViewCell::SelectionStyle::None;
        const KindEntry &entry = secondKindArray[size_t(row)];
        cell->setTypeData(row, entry.code, entry.name, selectTypeIndex);
        return cell;
    }
    auto *cell = qobject_cast<ItemCell *>(table->dequeueReusableCell(kItemCell));
    if (!cell)
        cell = new ItemCell(kItemCell);
    cell->selectionStyle = MMTableViewCell::SelectionStyle::None;
    cell->setItemData(row, searchPageArray[size_t(row)], selectItemIndex);
    // The cell's callbacks can run after this screen is deleted; capturing a QPointer turns them
    // into no-ops then.
    const QPointer<MMFloatingViewCtl> self(this);
    cell->foodAddClick = [self](const FoodItemPtr &dish) {
        if (self && self->foodAddFloating)
            self->foodAddFloating(dish);
    };
    cell->openCustom = [self](const MMShopCartInfoPtr &line, bool hasItem) {
        if (self)
            self->showCustomViewCtl(line, self, hasItem);
    };
    cell->foodPackageClick = [self](const FoodItemPtr &dish) {
        if (self)
            self->showMMPackageViewCtl(dish);
    };
    return cell;
}

void MMFloatingViewCtl::tableView_didSelectRowAtIndexPath(MMTableView *table, int, int row)
{
    if (table == typeTableView) {
        // Rows outside the current lists are ignored.
        if (row < 0 || row >= int(secondKindArray.size()))
            return;
        selectTypeIndex = row;
        // Reloaded so the kind highlight moves to the tapped row.
        typeTableView->reloadData();
        {
            // Emptying the field is not a search. Its signals still go out:
            // the field hides its clear mark on them.
            const QScopedValueRollback emptying(m_emptyingSearch, true);
            searchBar->clear();
        }
        // Set after the field is emptied, so the list ends as the tapped kind's dishes and not as
        // a search result.
        searchPageArray = secondKindArray[size_t(selectTypeIndex)].dishes;
        // A kind opens at its first dish, wherever the list was dragged to.
        itemTableView->setContentOffset(0);
        reloadItems();
        return;
    }
    if (table == itemTableView) {
        if (row < 0 || row >= int(searchPageArray.size()))
            return;
        // Order matters: the index is set first so the reload marks the row, then the picture
        // opens, then the host is told.
        selectItemIndex = row;
        const FoodItemPtr dish = searchPageArray[size_t(row)];
        reloadItems();
        foodImageClick(dish);
        if (selectItemFloating)
            selectItemFloating();
    }
}

void MMFloatingViewCtl::reloadItems() { itemTableView->reloadData(); }

void MMFloatingViewCtl::searchBar_textDidChange(const QString &text)
{
    if (text.isEmpty()) {
        // An emptied field brings back the chosen kind's dishes; if that index is out of range,
        // the list is kept as it is.
        if (!secondKindArray.empty() && selectTypeIndex >= 0 && selectTypeIndex < int(secondKindArray.size()))
            searchPageArray = secondKindArray[size_t(selectTypeIndex)].dishes;
        reloadItems();
        return;
    }
    // Both sides are lowercased, so "GB" finds a brief code stored as "gb".
    const QString needle = text.toLower();
    searchPageArray.clear();
    // One look per dish in its three texts joined; a text holding the
    // separator itself is looked for in each text alone.
    const bool joined = !needle.contains(QChar(kSeparator));
    for (const SearchKey &key : m_searchKeys) {
        const bool match = joined ? key.all.contains(needle)
                                  : key.code.contains(needle) || key.briefCode.contains(needle)
                                        || key.name.contains(needle);
        // A dish on several pages is listed once, at its first place.
        if (match)
            searchPageArray.push_back(key.dish);
    }
    // Results always start at the top of the list.
    itemTableView->setContentOffset(0);
    reloadItems();
}

void MMFloatingViewCtl::foodImageClick(const FoodItemPtr &dish)
{
    if (!dish)
        return;
    // A dish marked isSelOff shows the alert instead of the picture.
    if (dish->isSelOff) {
        MenuTools::showAlertView(this, QStringLiteral("菜估清了"));
        return;
    }
    // A single picture view is reused for every dish, so its callbacks are reassigned on each open
    // to reach this screen.
    FullImageView *picture = fullImageView();
    picture->setFoodItem(dish);
    const QPointer<MMFloatingViewCtl> self(this);
    picture->foodFullImageAddClick = [self](const FoodItemPtr &) {
        if (self)
            self->reloadItems();
    };
    picture->foodFullImageReturnClick = [self] {
        if (!self)
            return;
        // The picture is reached through m_fullImageView, which is null once the view is deleted,
        // instead of through a captured raw pointer.
        if (self->m_fullImageView)
            self->m_fullImageView->removeFromSuperview();
        self->reloadItems();
    };
    picture->foodFullImageSelectedClick = [self] {
        if (!self)
            return;
        self->reloadItems();
        self->selectedClick();
    };
    picture->openCustom = [self](const MMShopCartInfoPtr &line, bool hasItem) {
        if (self)
            self->showCustomViewCtl(line, self, hasItem);
    };
    picture->foodPackageClick = [self](const FoodItemPtr &food) {
        if (self)
            self->showMMPackageViewCtl(food);
    };
    // Raised above the panel and given the focus so it takes the keys while shown.
    picture->show();
    picture->raise();
    picture->setFocus(Qt::OtherFocusReason);
}

void MMFloatingViewCtl::selectedClick()
{
    // The picture leaves the screen before the cart opens over the picker.
    if (m_fullImageView)
        m_fullImageView->removeFromSuperview();
    // The dish list and the picture follow the cart once it closes.
    const QPointer<MMFloatingViewCtl> self(this);
    // When the cart closes, the dish rows and the picture's counts are brought in line with any
    // cart changes.
    MMShopCartViewCtl::presentFrom(this, [self] {
        if (!self)
            return;
        self->reloadItems();
        self->fullImageView()->updateView();
        self->fullImageView()->updateAllItemCount();
    });
}

void MMFloatingViewCtl::showCustomViewCtl(const MMShopCartInfoPtr &line, platform::Screen *viewController,
                                          bool hasItem)
{
    const QPointer<MMFloatingViewCtl> self(this);
    // Kept as a QPointer, so customView() reads null once the pop-up is deleted.
    m_custom = MMCustomView::present(
        this, viewController, line, hasItem,
        [self](const QPointer<MMCustomView> &) {
            // After a close, the rows are reloaded so their counts show what the pop-up changed.
            if (self)
                self->reloadItems();
        },
        [self](const QPointer<MMCustomView> &custom, const FoodItemPtr &dish) {
            if (self)
                self->deleteDish(custom, dish);
        },
        true);
}

void MMFloatingViewCtl::deleteDish(MMCustomView *custom, const FoodItemPtr &dish)
{
    const QPointer<MMFloatingViewCtl> self(this);
    // The after step runs only when the delete is confirmed; it refreshes the rows and then lets
    // the host refresh through refreshFloating.
    MMCustomView::confirmDelete(this, custom, dish, [self] {
        if (!self)
            return;
        self->reloadItems();
        if (self->refreshFloating)
            self->refreshFloating();
    });
}

void MMFloatingViewCtl::showMMPackageViewCtl(const FoodItemPtr &dish)
{
    const QPointer<MMFloatingViewCtl> self(this);
    // Dish rows are reloaded once the set-meal chooser reports back.
    MMPackageViewCtl::presentFrom(this, dish, [self] {
        if (self)
            self->reloadItems();
    });
}

void MMFloatingViewCtl::backClick() { closeView(); }

void MMFloatingViewCtl::closeView()
{
    // The host is told before the screen dismisses itself.
    if (closeFloating)
        closeFloating();
    dismiss(true);
}

MMCustomView *MMFloatingViewCtl::customView() const { return m_custom.data(); }
