// Names of 30 characters, as a restaurant may really have them, on every
// screen of the page-mode menu and the guest's cart: each label or button
// that shows one ends it in "…" inside its room, none cuts it at an edge.
// The base data of the sample restaurant with every name made long is
// loaded into the app and served by the simulator (the table states).
#include "CartScreenEnv.h"
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "dish/SpecificationCountView.h"
#include "dish/SpecificationView.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/HeaderView.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/MMShopCartHCell.h"
#include "menu_mode/MMShopCartPkgHCell.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/PageTypeCell.h"
#include "menu_mode/ScrollNavBar.h"
#include "menu_mode/SeatGroupCell.h"
#include "menu_mode/SeatGroupHeadView.h"
#include "model/FoodMemoOper.h"
#include "model/QcfsOper.h"
#include "model/SeatInfoOper.h"
#include "platform/Alert.h"
#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "platform/ProgressOverlay.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/ScreenshotDir.h"
#include "support/ShownText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

using namespace menumodetest;

namespace {

using testsupport::kEllipsis;

// What the sweeps of one screen looked at: labels and buttons checked, and
// how many of them ended a text in "…" (so the long names were on display).
struct Tally
{
    int checked = 0;
    int elided = 0;
};

bool onDisplay(const QWidget *widget) { return widget->isVisible() && !widget->size().isEmpty(); }

// Labels and buttons on display under root that show a "…".
int elidedUnder(const QWidget *root)
{
    int n = 0;
    for (const QLabel *label : root->findChildren<QLabel *>())
        n += onDisplay(label) && testsupport::drawnText(label).text.contains(kEllipsis) ? 1 : 0;
    for (const auto *button : root->findChildren<platform::ElidingButton *>())
        n += onDisplay(button) && button->shownText().contains(kEllipsis) ? 1 : 0;
    return n;
}

// A name that ends in "…" must end there, not under the number beside it:
// no eliding label on display lies over a sibling label showing a number.
void expectNamesClearOfNumbers(const QWidget *root, const std::string &where)
{
    for (const auto *name : root->findChildren<platform::ElidingLabel *>()) {
        if (!onDisplay(name) || name->text().isEmpty())
            continue;
        for (const auto *number : name->parentWidget()->findChildren<platform::FittingLabel *>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (!onDisplay(number) || number->text().isEmpty())
                continue;
            EXPECT_FALSE(name->geometry().intersects(number->geometry()))
                << where << ": " << name->objectName().toStdString() << " \"" << name->text().toStdString()
                << "\" lies over " << number->objectName().toStdString() << " \""
                << number->text().toStdString() << "\"";
        }
    }
}

class LongNames : public MenuModeTest
{
protected:
    void SetUp() override
    {
        MenuModeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(useLongNames());
        ASSERT_EQ(dish(QStringLiteral("1011"))->name.size(), 30);
    }

    // expectNothingCut on root, counted for the screen.
    void sweep(const std::string &screen, QWidget *root, const std::string &where)
    {
        ASSERT_NE(root, nullptr) << where;
        spin(10);
        Tally &t = tallies[screen];
        t.checked += testsupport::expectNothingCut(root, screen + ": " + where);
        t.elided += elidedUnder(root);
    }

    std::map<std::string, Tally> tallies;
};

// Taps the pop-up's title of the page and waits until its pages stand still there.
void showCustomPage(MMCustomView *custom, int page)
{
    ScrollNavBar *bar = custom->topNavBar;
    tap(bar->btnList[page]);
    testsupport::spin(20);
}

} // namespace

// The menu's pages and kind tabs, the customisation pop-up of a dish with
// sizes, one with its own practices and one with the practice kinds (every
// page, every kind opened), the full picture, and the dish picker (every
// kind, every dish row, a search).
TEST_F(LongNames, TheMenuItsPopUpsAndThePickerEndEveryLongNameInAnEllipsis)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    struct Screen
    {
        std::string name;
        std::function<void()> walk;
        int minimumElided;
    };
    const std::vector<Screen> screens = {
        {"pages",
         [&] {
             const auto &pages = MenuData::sharedInstance().mmPageManage->pageList;
             ASSERT_GE(pages.size(), 15u);
             for (size_t i = 0; i < pages.size(); ++i) {
                 showPage(menu, int(i));
                 sweep("pages", menu, "page " + pages[i]->code.toStdString());
             }
             showPage(menu, 0);
             spin(20);
             menu->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-long-names-page.png"));
         },
         15},
        {"kind tabs",
         [&] {
             MMTableView *tabs = menu->pageTableView;
             const int rows = tabs->numberOfRowsInSection(0);
             ASSERT_GE(rows, 8);
             for (int selected : {0, rows - 1}) {
                 menu->tableView_didSelectRowAtIndexPath(tabs, 0, selected);
                 for (int row = 0; row < rows; ++row) {
                     tabs->scrollToRow(0, row);
                     auto *tab = qobject_cast<PageTypeCell *>(tabs->cellForRowAtIndexPath(0, row));
                     ASSERT_NE(tab, nullptr) << row;
                     const std::string where = "tab " + tab->name.value_or(QString()).toStdString();
                     sweep("kind tabs", tabs, where);
                     // A character a line, down to "…" at the tab's foot.
                     EXPECT_TRUE(testsupport::shownText(tab->showLable).endsWith(kEllipsis)) << where;
                 }
             }
         },
         8},
        {"customisation pop-up",
         [&] {
             // 1011 has two sizes, 1012 its own practices, 1028 the practice kinds.
             for (const char *code : {"1011", "1012", "1028"}) {
                 const std::string where = code;
                 const FoodItemPtr food = dish(QLatin1String(code));
                 const MMShopCartInfoPtr line = cart()->updateShopCart(food, 1, MMShopCartOperaction::Alert);
                 ASSERT_TRUE(line) << where;
                 line->selSpec = food->foodSpec.back();
                 menu->showCustomViewCtl(line, menu, true);
                 const QPointer<MMCustomView> custom = menu->customView();
                 ASSERT_TRUE(custom) << where;
                 ASSERT_TRUE(custom->specView && custom->specView->specView) << where;
                 sweep("customisation pop-up", custom, where + " sizes");
                 if (QLatin1String(code) == QLatin1String("1011")) {
                     custom->window()->grab().save(testsupport::screenshotDir()
                                                   + QStringLiteral("/mm-long-names-custom.png"));
                 }
                 // The other pages stand beside the one on display: each is
                 // swept on its own while it is there.
                 showCustomPage(custom, 1);
                 MMTableView *practices = custom->zuofaTableView;
                 sweep("customisation pop-up", practices, where + " practices");
                 for (int kind = 0; kind < practices->numberOfSections(); ++kind) {
                     auto *header = qobject_cast<HeaderView *>(practices->headerViewForSection(kind));
                     if (!header)
                         continue; // the dish's own practices: one list, no kinds
                     const QString shown = testsupport::shownText(header->headerName);
                     EXPECT_TRUE(shown.contains(kEllipsis) && shown.endsWith(QLatin1Char(']')))
                         << where << ": the kind's name ends in \"…\" before its number of memos, "
                         << shown.toStdString();
                     tap(header);
                     sweep("customisation pop-up", practices, where + " practice kind " + std::to_string(kind));
                     tap(practices->cellForRowAtIndexPath(0, 0)); // back to the kinds
                 }
                 showCustomPage(custom, 3);
                 sweep("customisation pop-up", custom->qicaifangshiTableView, where + " serving modes");
                 custom->removeFromSuperview();
                 cart()->updateShopCart(food, 0, MMShopCartOperaction::Delete, false);
             }
         },
         10},
        {"full picture",
         [&] {
             for (const char *code : {"1011", "1012", "1071"}) {
                 menu->foodImageClick(dish(QLatin1String(code)));
                 FullImageView *picture = menu->fullImageView();
                 ASSERT_TRUE(picture && picture->isVisible()) << code;
                 sweep("full picture", picture, code);
                 picture->removeFromSuperview();
             }
         },
         3},
        {"dish picker",
         [&] {
             tap(menu->btnDirectory);
             ASSERT_TRUE(waitFor([] { return qobject_cast<MMFloatingViewCtl *>(top()) != nullptr; }));
             auto *picker = qobject_cast<MMFloatingViewCtl *>(top());
             ASSERT_TRUE(waitFor([picker] { return picker->isOnScreen(); }));
             int rows = 0;
             for (size_t kind = 0; kind < picker->secondKindArray.size(); ++kind) {
                 picker->tableView_didSelectRowAtIndexPath(picker->typeTableView, 0, int(kind));
                 const std::string where = "kind " + picker->secondKindArray[kind].name.toStdString();
                 sweep("dish picker", picker, where);
                 for (size_t i = 0; i < picker->searchPageArray.size(); ++i) {
                     picker->itemTableView->scrollToRow(0, int(i));
                     sweep("dish picker", picker->itemTableView,
                           where + " dish " + picker->searchPageArray[i]->code.toStdString());
                     ++rows;
                 }
             }
             EXPECT_GE(rows, 50);
             // A search by the start of a long name.
             picker->searchBar->setText(dish(QStringLiteral("1011"))->name.left(2));
             spin(20);
             ASSERT_FALSE(picker->searchPageArray.empty());
             sweep("dish picker", picker, "search");
             picker->window()->grab().save(testsupport::screenshotDir()
                                           + QStringLiteral("/mm-long-names-picker.png"));
             picker->closeView();
             ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
         },
         20},
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.walk();
        const Tally &t = tallies[screen.name];
        EXPECT_GT(t.checked, 0) << screen.name;
        EXPECT_GE(t.elided, screen.minimumElided) << screen.name << ": the long names were not on display";
    }
}

// The guest's cart with dishes of long names, sizes, memos and serving
// modes and a set meal of long item names, folded and unfolded; the serving
// mode chooser; the whole-order memo panel and a typed memo of 60
// characters; the table picker with the POS's table states and a chosen
// table of a long name.
TEST_F(LongNames, TheGuestCartAndTheTablePickerEndEveryLongNameInAnEllipsis)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    MenuData &data = MenuData::sharedInstance();
    const auto &practices = data.foodMemoOper->memoPracKind;
    ASSERT_FALSE(practices.empty());
    ASSERT_GE(practices.front()->memoInfoArr.size(), 2u);
    const auto &modes = data.qcfsQper->qcfsArr;
    ASSERT_GE(modes.size(), 2u);

    const MMShopCartInfoPtr duck = cart()->updateShopCart(dish(QStringLiteral("1011")), 1, MMShopCartOperaction::AddOne);
    ASSERT_TRUE(duck);
    duck->selSpec = duck->foodItem->foodSpec.back();
    duck->selMemoInfoArr = {practices.front()->memoInfoArr[0], practices.front()->memoInfoArr[1]};
    duck->inputMemo = testsupport::longText(QStringLiteral("不要香菜"));
    duck->qcfs = modes[1];
    const MMShopCartInfoPtr own = cart()->updateShopCart(dish(QStringLiteral("1012")), 1, MMShopCartOperaction::AddOne);
    ASSERT_TRUE(own);
    own->selItemRequest = own->foodItem->itemRequestList.front();
    const MMShopCartInfoPtr meal = cart()->updateShopCart(dish(QStringLiteral("1071")), 1, MMShopCartOperaction::AddOne);
    ASSERT_TRUE(meal);
    ASSERT_GE(meal->selPackageItemArr.size(), 2u);
    meal->num = 12; // a count of two digits beside each item's name
    meal->inputMemo = testsupport::longText(QStringLiteral("分开装"));
    // One kind's name and one table group's of 60 characters: longer than
    // the section header and the picker's group header hold.
    ASSERT_FALSE(data.mmShopCartManage->shopCartKindArray.empty());
    const SecondKindPtr longKind = data.mmShopCartManage->shopCartKindArray.front().secondKind;
    ASSERT_TRUE(longKind);
    longKind->name = testsupport::longText(longKind->name, 60);
    SeatGroupPtr longGroup; // 大厅, the picker's first group
    for (const SeatGroupPtr &group : data.seatInfoOper->seatGroupArr) {
        if (group && group->groupName.startsWith(QStringLiteral("大厅")))
            longGroup = group;
    }
    ASSERT_TRUE(longGroup);
    longGroup->groupName = testsupport::longText(longGroup->groupName, 60);

    tap(menu->btnSelected);
    MMShopCartViewCtl *screen = nullptr;
    ASSERT_TRUE(waitFor([&] {
        screen = qobject_cast<MMShopCartViewCtl *>(top());
        return screen && screen->isOnScreen();
    }));
    const std::string cartScreen = "guest cart";
    sweep(cartScreen, screen, "folded");
    expectNamesClearOfNumbers(screen, "folded");
    int longTitles = 0;
    for (int s = 0; s < screen->tableView->numberOfSections(); ++s) {
        auto *title = screen->tableView->headerView(s)->findChild<QLabel *>(QStringLiteral("sectionTitle"));
        ASSERT_TRUE(title);
        if (title->text() == longKind->name) {
            ++longTitles;
            EXPECT_TRUE(testsupport::shownText(title).endsWith(kEllipsis)) << "the kind of section " << s;
        } else {
            testsupport::expectShowsWhole(title, "the kind of section " + std::to_string(s));
        }
    }
    EXPECT_EQ(longTitles, 1);

    // Each line unfolded in turn: its edit buttons, the serving mode's
    // name on its button, a set meal's items beside their counts.
    int unfolded = 0;
    for (int s = 0; s < screen->tableView->numberOfSections(); ++s) {
        for (int r = 0; r < screen->tableView->numberOfRows(s); ++r) {
            tap(screen->tableView->cellForRow({s, r}));
            QWidget *row = screen->tableView->cellForRow({s, r});
            ASSERT_TRUE(qobject_cast<MMShopCartHCell *>(row)) << s << " " << r;
            const std::string where = "unfolded " + std::to_string(s) + "/" + std::to_string(r);
            sweep(cartScreen, screen, where);
            expectNamesClearOfNumbers(row, where);
            auto *modeButton = qobject_cast<MMShopCartHCell *>(row)->servingModeButton;
            EXPECT_TRUE(qobject_cast<platform::ElidingButton *>(modeButton)) << where;
            if (qobject_cast<MMShopCartPkgHCell *>(row)) {
                screen->window()->grab().save(testsupport::screenshotDir()
                                              + QStringLiteral("/mm-long-names-cart-set-meal.png"));
            }
            ++unfolded;
        }
    }
    EXPECT_EQ(unfolded, 3);

    // The serving mode of the whole order, from the chooser's buttons.
    tap(screen->btnMode);
    platform::AlertView *chooser = platform::Alerts::topAlert();
    ASSERT_TRUE(chooser);
    sweep(cartScreen, chooser, "serving mode chooser");
    chooser->clickButton(1);
    spin(20);
    EXPECT_EQ(duck->qcfs, modes[0]);
    sweep(cartScreen, screen, "serving mode chosen");

    // The whole-order memos: long chips, two chosen and a typed memo of 60
    // characters. The summary ends in "…"; the cart keeps every character.
    tap(screen->btnMemo);
    ASSERT_FALSE(screen->memoView->isHidden());
    ASSERT_GE(screen->tableMemoColl->numberOfItems(0), 2);
    sweep(cartScreen, screen->memoView, "memo panel");
    tap(screen->tableMemoColl->cellForItem(0, 0));
    tap(screen->tableMemoColl->cellForItem(0, 1));
    const QString typed = testsupport::longText(QStringLiteral("请先上凉菜，热菜等人齐了再上，汤最后上"), 60);
    mmcarttest::typeText(screen->editCustInputMemo, typed);
    ASSERT_EQ(screen->editCustInputMemo->text(), typed);
    sweep(cartScreen, screen->memoView, "memo panel, memo typed");
    tap(screen->btnMemoSubmit);
    ASSERT_TRUE(screen->memoView->isHidden());
    EXPECT_EQ(data.mmShopCartManage->custInputMemo, typed);
    ASSERT_EQ(data.mmShopCartManage->tableMemoArr.size(), 2u);
    const QString summary = typed + QLatin1Char(',') + data.mmShopCartManage->tableMemoArr[0]->memoInfoName
                            + QLatin1Char(',') + data.mmShopCartManage->tableMemoArr[1]->memoInfoName;
    EXPECT_EQ(screen->selectMemoLabel->text(), summary);
    const QString shownMemo = testsupport::shownText(screen->selectMemoLabel);
    EXPECT_TRUE(shownMemo.endsWith(kEllipsis)) << shownMemo.toStdString();
    EXPECT_TRUE(summary.startsWith(QString(shownMemo).remove(QLatin1Char('\n')).chopped(1)))
        << shownMemo.toStdString();
    sweep(cartScreen, screen, "whole-order memo");

    // The table picker: groups of long names, tiles of long table names on
    // their states' colours from the POS.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    tap(screen->btnDesk);
    ASSERT_TRUE(waitFor([screen] { return !screen->seatGroupView->isHidden() && !screen->hud; }));
    MMShopCartCollView *picker = screen->seatGroupColl;
    ASSERT_GE(picker->numberOfSections(), 2);
    int longHeaders = 0;
    for (int s = 0; s < picker->numberOfSections(); ++s) {
        auto *header = qobject_cast<SeatGroupHeadView *>(picker->headerView(s));
        ASSERT_TRUE(header) << s;
        if (header->nameLabel->text() == longGroup->groupName) {
            EXPECT_TRUE(testsupport::shownText(header->nameLabel).endsWith(kEllipsis)) << s;
            ++longHeaders;
        } else
            testsupport::expectShowsWhole(header->nameLabel, "table group " + std::to_string(s));
        ASSERT_GE(picker->numberOfItems(s), 1) << s;
        auto *tile = qobject_cast<SeatGroupCell *>(picker->cellForItem(s, 0));
        ASSERT_TRUE(tile) << s;
        EXPECT_TRUE(testsupport::shownText(tile->nameLabel).endsWith(kEllipsis)) << s;
    }
    EXPECT_EQ(longHeaders, 1);
    sweep(cartScreen, screen->seatGroupView, "table picker");
    screen->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-long-names-tables.png"));
    auto *first = qobject_cast<SeatGroupCell *>(picker->cellForItem(0, 0));
    const QString tableName = first->nameLabel->text();
    tap(first);
    ASSERT_TRUE(screen->seatGroupView->isHidden());
    EXPECT_EQ(screen->selectDeskLabel->text(), tableName);
    EXPECT_TRUE(testsupport::shownText(screen->selectDeskLabel).endsWith(kEllipsis));
    sweep(cartScreen, screen, "table chosen");
    screen->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-long-names-cart.png"));

    const Tally &t = tallies[cartScreen];
    EXPECT_GT(t.checked, 100);
    EXPECT_GE(t.elided, 30);
}
