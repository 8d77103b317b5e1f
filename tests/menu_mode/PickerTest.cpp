// The floating dish picker over the page-mode menu with the sample
// restaurant: its kind list, its search, its dish rows and what they open.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/ItemCell.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/TypeCell.h"
#include "package/MMPackageViewCtl.h"
#include "platform/Alert.h"
#include "support/ScreenWaits.h"
#include "support/ScreenshotDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

using namespace menumodetest;

namespace {

class Picker : public MenuModeTest
{
protected:
    MMFloatingViewCtl *openPicker()
    {
        menu = openMenu();
        if (!menu)
            return nullptr;
        tap(menu->btnDirectory);
        waitFor([] { return qobject_cast<MMFloatingViewCtl *>(top()) != nullptr; });
        auto *picker = qobject_cast<MMFloatingViewCtl *>(top());
        if (picker) {
            picker->foodAddFloating = [this](const FoodItemPtr &) { ++added; };
            picker->selectItemFloating = [this] { ++selected; };
            picker->refreshFloating = [this] { ++refreshed; };
        }
        return picker;
    }
    static QStringList kindNames(const MMFloatingViewCtl *picker)
    {
        QStringList names;
        for (const auto &entry : picker->secondKindArray)
            names << entry.name;
        return names;
    }
    static QStringList listedCodes(const MMFloatingViewCtl *picker)
    {
        QStringList codes;
        for (const FoodItemPtr &d : picker->searchPageArray)
            codes << d->code;
        return codes;
    }
    static int kindRow(const MMFloatingViewCtl *picker, const QString &name)
    {
        for (size_t i = 0; i < picker->secondKindArray.size(); ++i) {
            if (picker->secondKindArray[i].name == name)
                return int(i);
        }
        return -1;
    }
    // The dish row of the code on screen (scrolled into view first).
    static ItemCell *rowOf(MMFloatingViewCtl *picker, const QString &code)
    {
        for (size_t i = 0; i < picker->searchPageArray.size(); ++i) {
            if (picker->searchPageArray[i]->code == code) {
                picker->itemTableView->scrollToRow(0, int(i));
                return qobject_cast<ItemCell *>(picker->itemTableView->cellForRowAtIndexPath(0, int(i)));
            }
        }
        return nullptr;
    }
    MMMainViewCtl *menu = nullptr;
    int added = 0;
    int selected = 0;
    int refreshed = 0;
};

} // namespace

TEST_F(Picker, KindsFollowTheCatalogueAndKeepPagePlaces)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    const QStringList kinds = kindNames(picker);
    EXPECT_EQ(kinds.value(0), QStringLiteral("饮品"));
    EXPECT_FALSE(kinds.contains(QStringLiteral("时令推荐"))) << "a kind without page";
    EXPECT_FALSE(kinds.contains(QStringLiteral("外卖小食"))) << "a kind without page";
    EXPECT_EQ(picker->typeTableView->numberOfRowsInSection(0), int(kinds.size()));
    auto *first = qobject_cast<TypeCell *>(picker->typeTableView->cellForRowAtIndexPath(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSelectedRow());
    EXPECT_EQ(first->showLable->text(), QStringLiteral("饮品"));
    EXPECT_EQ(listedCodes(picker).value(0), QStringLiteral("2011"));

    // 宫保鸡丁 stands on three pages of 热菜: listed at each place.
    const int hot = kindRow(picker, QStringLiteral("热菜"));
    ASSERT_GE(hot, 0);
    tap(picker->typeTableView->cellForRowAtIndexPath(0, hot));
    EXPECT_EQ(picker->selectTypeIndex, hot);
    EXPECT_EQ(listedCodes(picker).count(QStringLiteral("1021")), 3);
    EXPECT_TRUE(qobject_cast<TypeCell *>(picker->typeTableView->cellForRowAtIndexPath(0, hot))->isSelectedRow());
}

TEST_F(Picker, AKindChosenOpensAtItsFirstDish)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    MMTableView *list = picker->itemTableView;
    const int hot = kindRow(picker, QStringLiteral("热菜"));
    const int cold = kindRow(picker, QStringLiteral("凉菜"));
    ASSERT_GE(hot, 0);
    ASSERT_GE(cold, 0);
    tap(picker->typeTableView->cellForRowAtIndexPath(0, hot));
    ASSERT_GT(list->verticalScrollBar()->maximum(), 150) << "热菜 is longer than the list";

    // Dragged down 热菜, then a kind (热菜 itself again too): it opens at
    // its top.
    for (const int kind : {cold, hot}) {
        tap(picker->typeTableView->cellForRowAtIndexPath(0, hot));
        testsupport::fingerDrag(list->viewport(), list->viewport()->rect().center(), QPoint(0, -150));
        spin(20);
        ASSERT_GT(list->contentOffset(), 0);
        tap(picker->typeTableView->cellForRowAtIndexPath(0, kind));
        EXPECT_EQ(picker->selectTypeIndex, kind);
        EXPECT_EQ(list->contentOffset(), 0) << picker->secondKindArray[size_t(kind)].name.toStdString();
        auto *first = qobject_cast<ItemCell *>(list->cellForRowAtIndexPath(0, 0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->foodInfo, picker->searchPageArray.front());
        EXPECT_GE(first->geometry().top(), 0) << "the first dish stands whole in view";
    }

    // Through the window, while the guest types a search: the results
    // dragged, a finger's tap on a kind opens it at its first dish and
    // leaves the keyboard in the emptied search field.
    ASSERT_TRUE(testsupport::activateWindow());
    testsupport::fingerTap(picker->searchBar);
    testsupport::typeAtKeyboard(QStringLiteral("1"));
    ASSERT_GT(list->verticalScrollBar()->maximum(), 150) << "the results are longer than the list";
    testsupport::fingerDrag(list->viewport(), list->viewport()->rect().center(), QPoint(0, -150));
    spin(20);
    ASSERT_GT(list->contentOffset(), 0);
    const QRect coldRow = picker->typeTableView->rectForRowAtIndexPath(0, cold);
    int offsetAfterTap = -1;
    FoodItemPtr firstAfterTap;
    const auto tapCold = [&] {
        testsupport::fingerTapThroughWindow(
            picker->typeTableView->viewport(),
            QPoint(coldRow.center().x(), coldRow.center().y() - picker->typeTableView->contentOffset()));
        offsetAfterTap = list->contentOffset();
        if (auto *first = qobject_cast<ItemCell *>(list->cellForRowAtIndexPath(0, 0)))
            firstAfterTap = first->foodInfo;
    };
    EXPECT_TRUE(testsupport::keyboardStaysAfter(tapCold, picker->searchBar, QStringLiteral("x")));
    EXPECT_EQ(offsetAfterTap, 0);
    ASSERT_FALSE(picker->secondKindArray[size_t(cold)].dishes.empty());
    EXPECT_EQ(firstAfterTap, picker->secondKindArray[size_t(cold)].dishes.front());
    EXPECT_EQ(picker->searchBar->text(), QStringLiteral("x")) << "the search field was emptied, then typed in";
}

TEST_F(Picker, SearchIgnoresCaseFindsBriefCodesAndListsADishOnce)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    for (const QChar c : QStringLiteral("QhKY")) // one search per keystroke
        picker->searchBar->insert(QString(c));
    EXPECT_EQ(listedCodes(picker), QStringList{QStringLiteral("1011")});
    ItemCell *row = rowOf(picker, QStringLiteral("1011"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->labFeesName->text(), QStringLiteral("青禾烤鸭"));
    EXPECT_EQ(row->labfeesPice->text(), QStringLiteral("168"));
    EXPECT_EQ(row->labfeesd->text(), QStringLiteral("/整只"));

    // A dish on three pages is found once, at its first place.
    picker->searchBar->setText(QStringLiteral("1021"));
    EXPECT_EQ(listedCodes(picker), QStringList{QStringLiteral("1021")});
    picker->searchBar->setText(QStringLiteral("鸡"));
    EXPECT_EQ(listedCodes(picker), (QStringList{QStringLiteral("1021"), QStringLiteral("1033"),
                                                QStringLiteral("1043")}));

    // Emptying the field shows the highlighted kind again.
    picker->searchBar->clear();
    EXPECT_EQ(listedCodes(picker).value(0), QStringLiteral("2011"));

    // A kind tap while a result shows empties the field without searching.
    picker->searchBar->setText(QStringLiteral("qhky"));
    const int wine = kindRow(picker, QStringLiteral("酒类"));
    tap(picker->typeTableView->cellForRowAtIndexPath(0, wine));
    EXPECT_TRUE(picker->searchBar->text().isEmpty());
    EXPECT_EQ(listedCodes(picker).value(0), QStringLiteral("2021"));
}

// A kind tap empties the search field: its clear mark goes with the text,
// and the field looks as it did before anything was typed.
TEST_F(Picker, AKindTapTakesTheClearMarkAwayWithTheText)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    QLineEdit *field = picker->searchBar;
    const QList<QToolButton *> marks = field->findChildren<QToolButton *>();
    ASSERT_EQ(marks.size(), 1) << "the field's clear mark";
    QToolButton *mark = marks.front();
    // Where the mark is drawn, as the field shows it.
    const auto markArea = [field, mark] {
        spin(400); // the mark fades in and out
        return field->grab(mark->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage untouched = markArea();

    field->setText(QStringLiteral("qhky"));
    const QImage typed = markArea();
    ASSERT_TRUE(mark->isVisible()) << "the mark shows beside a text";
    ASSERT_NE(typed, untouched) << "the mark is drawn beside a text";

    const int wine = kindRow(picker, QStringLiteral("酒类"));
    ASSERT_GE(wine, 0);
    tap(picker->typeTableView->cellForRowAtIndexPath(0, wine));
    ASSERT_TRUE(field->text().isEmpty());
    const QImage emptied = markArea();
    EXPECT_FALSE(mark->isVisible()) << "the clear mark stays on the empty field";
    EXPECT_EQ(emptied, untouched) << "the clear mark is still drawn";
    picker->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-picker-kind-tapped.png"));
    EXPECT_EQ(listedCodes(picker).value(0), QStringLiteral("2021")) << "the kind's dishes, not a search";
}

TEST_F(Picker, DishRowsAddAndOpen)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);

    ItemCell *cola = rowOf(picker, QStringLiteral("2013"));
    ASSERT_NE(cola, nullptr);
    EXPECT_EQ(cola->clickButton->text(), QStringLiteral("点选"));
    tap(cola->clickButton);
    EXPECT_EQ(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("2013")))->num, 1.0f);
    EXPECT_EQ(cola->clickButton->text(), QStringLiteral("修改"));
    EXPECT_EQ(cola->aaLabel3->text(), QStringLiteral("1"));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(picker->customView(), nullptr);

    // Two sizes: added, then the pop-up on the new line over the picker.
    ItemCell *plum = rowOf(picker, QStringLiteral("2011"));
    tap(plum->clickButton);
    ASSERT_NE(picker->customView(), nullptr);
    EXPECT_FALSE(picker->customView()->hasItem);
    EXPECT_EQ(added, 2);
    MMCustomView *custom = picker->customView();

    // The pop-up's delete asks, then takes the line out and tells the menu.
    tap(custom->deleteButton);
    platform::Alerts::topAlert()->clickButton(QStringLiteral("确定"));
    EXPECT_TRUE(waitFor([picker] { return picker->customView() == nullptr; }));
    EXPECT_FALSE(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("2011"))));
    EXPECT_EQ(picker->customView(), nullptr);
    EXPECT_EQ(refreshed, 1);

    // A row tap shows the dish's picture over the picker.
    tap(rowOf(picker, QStringLiteral("2013")));
    EXPECT_EQ(selected, 1);
    ASSERT_TRUE(picker->fullImageView()->isVisible());
    EXPECT_EQ(picker->fullImageView()->foodItem(), dish(QStringLiteral("2013")));
    tap(picker->fullImageView()->returnButton);
    EXPECT_FALSE(picker->fullImageView()->isVisible());
}

TEST_F(Picker, SoldOutRowShowsTheNotice)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    const FoodItemPtr cola = dish(QStringLiteral("2013"));
    cola->isSelOff = true;
    picker->itemTableView->reloadData();
    ItemCell *row = rowOf(picker, QStringLiteral("2013"));
    EXPECT_EQ(row->clickButton->text(), QStringLiteral("卖完了"));
    EXPECT_FALSE(row->clickButton->isEnabled());
    tap(row);
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("菜估清了"));
    EXPECT_FALSE(picker->fullImageView()->isVisible());
    EXPECT_EQ(selected, 1);
}

TEST_F(Picker, CartOpensOverTheWholeScreenAndItsCloseRedrawsTheRows)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    tap(rowOf(picker, QStringLiteral("2013")));
    FullImageView *picture = picker->fullImageView();
    ASSERT_TRUE(picture->isVisible());
    tap(picture->clickButton);
    ASSERT_EQ(rowOf(picker, QStringLiteral("2013"))->clickButton->text(), QStringLiteral("修改"));

    // "已点": the picture goes, the cart screen comes over the whole screen.
    tap(picture->selectedButton);
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMShopCartViewCtl *>(top()) != nullptr; }));
    auto *cartScreen = qobject_cast<MMShopCartViewCtl *>(top());
    EXPECT_EQ(cartScreen->presentationStyle(), platform::PresentationStyle::FullScreen);
    EXPECT_FALSE(picker->isOnScreen());
    EXPECT_FALSE(picture->isVisible());

    cart()->clear(true);
    tap(cartScreen->btnBack);
    ASSERT_TRUE(waitFor([picker] { return top() == picker && picker->isOnScreen(); }));
    EXPECT_EQ(rowOf(picker, QStringLiteral("2013"))->clickButton->text(), QStringLiteral("点选"))
        << "the rows show the cart after it closed";
}

TEST_F(Picker, SetMealRowOpensTheChooserAndIsNeverAddedAsAPlainDish)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    picker->searchBar->setText(QStringLiteral("1071"));
    ItemCell *row = rowOf(picker, QStringLiteral("1071"));
    ASSERT_NE(row, nullptr);

    // Without a chooser to hand it to, the tap does nothing at all.
    row->foodPackageClick = {};
    tap(row->clickButton);
    spin(20);
    EXPECT_FALSE(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1071"))));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(top(), picker);

    // The row as the picker fills it opens the chooser.
    picker->itemTableView->reloadData();
    tap(rowOf(picker, QStringLiteral("1071"))->clickButton);
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMPackageViewCtl *>(top()) != nullptr; }));
    EXPECT_EQ(qobject_cast<MMPackageViewCtl *>(top())->foodInfo, dish(QStringLiteral("1071")));
    EXPECT_EQ(added, 0);
}

TEST_F(Picker, ClosingTellsTheMenuFirst)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    bool stillOnDisplay = false;
    const QPointer<MMFloatingViewCtl> guard(picker);
    picker->closeFloating = [guard, &stillOnDisplay] { stillOnDisplay = guard && guard->isOnScreen(); };
    tap(picker->backButton);
    EXPECT_TRUE(stillOnDisplay);
    ASSERT_TRUE(waitFor([this] { return top() == menu; }));
}

// While the guest types a search, "点选" on a plain dish and a tap on the
// list's empty space leave the keyboard in the search field.
TEST_F(Picker, TapsOnTheListLeaveTheKeyboardInTheSearchField)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(testsupport::activateWindow());
    const std::vector<testsupport::TapCase> cases = {
        {"点选", [&] { testsupport::fingerTap(rowOf(picker, QStringLiteral("2013"))->clickButton); }},
        {"the list's empty space",
         [&] { testsupport::fingerTapEmptySpot(picker->itemTableView->viewport()); }},
    };
    for (const auto &c : cases) {
        testsupport::fingerTap(picker->searchBar);
        picker->searchBar->clear();
        testsupport::typeAtKeyboard(QStringLiteral("2013"));
        ASSERT_EQ(listedCodes(picker), QStringList{"2013"}) << c.name;
        EXPECT_TRUE(testsupport::keyboardStaysAfter(c.tapIt, picker->searchBar, QStringLiteral("x"))) << c.name;
        EXPECT_EQ(picker->searchBar->text(), QStringLiteral("2013x")) << c.name;
    }
    EXPECT_EQ(added, 1);
}

// Through the window: a drag up that starts on a dish row scrolls the list
// with the finger, whether it starts on the row's "点选", its name or its
// picture, and neither adds the dish nor shows its picture; a tap on "点选"
// after adds it at once.
TEST_F(Picker, ADragFromAnyPartOfARowScrollsTheListAndATapOnTheButtonAdds)
{
    MMFloatingViewCtl *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    picker->searchBar->setText(QStringLiteral("1")); // a list longer than its view
    MMTableView *list = picker->itemTableView;
    ASSERT_GT(list->verticalScrollBar()->maximum(), 200);
    const int drag = 120;
    const struct
    {
        const char *name;
        std::function<QWidget *(ItemCell *)> part;
    } parts[] = {
        {"点选", [](ItemCell *row) -> QWidget * { return row->clickButton; }},
        {"the name", [](ItemCell *row) -> QWidget * { return row->labFeesName; }},
        {"the picture", [](ItemCell *row) -> QWidget * { return row->feesImg; }},
    };
    for (const auto &p : parts) {
        list->setContentOffset(0);
        spin(20);
        auto *row = qobject_cast<ItemCell *>(list->cellForRowAtIndexPath(0, 1));
        ASSERT_NE(row, nullptr) << p.name;
        QWidget *part = p.part(row);
        testsupport::fingerDrag(part, part->rect().center(), QPoint(0, -drag));
        spin(20);
        EXPECT_EQ(list->contentOffset(), drag) << p.name << ": the list follows the finger";
        EXPECT_EQ(added, 0) << p.name;
        EXPECT_FALSE(cart()->getShopCartInfoWithFoodItem(row->foodInfo)) << p.name;
        EXPECT_FALSE(picker->fullImageView()->isVisible()) << p.name << ": a drag is no tap on the row";
        EXPECT_FALSE(row->clickButton->isDown()) << p.name;
    }

    ItemCell *cola = rowOf(picker, QStringLiteral("2013"));
    ASSERT_NE(cola, nullptr);
    spin(20);
    testsupport::fingerTapThroughWindow(cola->clickButton, cola->clickButton->rect().center());
    EXPECT_EQ(added, 1) << "a tap on 点选 adds";
    const MMShopCartInfoPtr line = cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("2013")));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->num, 1.0f);
}
