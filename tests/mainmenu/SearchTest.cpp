// The kind-list menu's search view with the sample restaurant: what a text
// finds, the kind table moving the results, and the result tiles' buttons.
#include "MainMenuTestEnv.h"

#include "cart/ShopCartOper.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "foundation/Constance.h"
#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollDelgFlowLyt.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuSeachCollCell.h"
#include "mainmenu/MainMenuSearchCollDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "mainmenu/T12MainMenuKindDelg.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "support/ScreenWaits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainmenutest;

namespace {

// The codes of the dishes the result grid lists, section by section.
QStringList listed(MainMenuViewCtl *menu)
{
    QStringList codes;
    MainMenuCollView *grid = menu->collOfSearch;
    const auto &groups = menu->mainMenuSearchCollDataSource->secondKindArr;
    for (int s = 0; s < grid->numberOfSections(); ++s) {
        const int group = menu->mainMenuSearchCollDataSource->groupOfSection(s);
        for (int r = 0; r < grid->numberOfItems(s); ++r)
            codes << groups[size_t(group)]->foodItemArr[size_t(r)]->code;
    }
    return codes;
}

// The number of dishes of the shown kinds.
int shownDishes(const std::vector<SecondKindPtr> &kinds)
{
    int n = 0;
    for (const SecondKindPtr &kind : kinds)
        n += int(kind->foodItemArr.size());
    return n;
}

// Every shown kind of the catalogue, with its dishes, in order.
std::vector<SecondKindPtr> shownKinds()
{
    std::vector<SecondKindPtr> kinds;
    const KindSections map = KindSections::of(MenuData::sharedInstance().foodInfoOper->firstKindArr);
    for (int s = 0; s < map.count(); ++s)
        kinds.push_back(map.section(s)->kind);
    return kinds;
}

} // namespace

TEST_F(MainMenuTest, SearchFindsByBriefCodeAndClearsBackToEveryShownKind)
{
    dish("1013")->briefCode = QStringLiteral("ABC");
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    menu->searchBarOfSearchView->setText(QStringLiteral("stale")); // before the view opens: only stored
    EXPECT_EQ(menu->searchStr, "stale");
    tap(menu->btnSearch);
    ASSERT_FALSE(menu->viewOfSearch->isHidden());
    EXPECT_EQ(menu->btnSearch->property("tag").toInt(), 1);

    // Opening shows every shown kind, whatever the bar still holds.
    const std::vector<SecondKindPtr> kinds = shownKinds();
    ASSERT_EQ(kinds.size(), 9u) << "the kind without a mark (饮品) is shown too";
    const auto &groups = menu->mainMenuSearchCollDataSource->secondKindArr;
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(groups[i], kinds[i]) << i;
    const int allDishes = int(listed(menu).size());
    EXPECT_EQ(allDishes, shownDishes(kinds)) << "every dish of the shown kinds";
    EXPECT_FALSE(listed(menu).contains("1081")) << "the staff meals' kind is hidden";

    struct Case
    {
        const char *text;
        QStringList found;
    };
    const Case cases[] = {
        {"ab", {"1013"}},   // brief code, letter case ignored
        {"AB", {"1013"}},
        {"东坡", {"1013"}}, // name
        {"1013", {"1013"}}, // code
        {"zz", {}},
    };
    for (const Case &c : cases) {
        menu->searchBarOfSearchView->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(listed(menu), c.found) << c.text;
    }
    menu->searchBarOfSearchView->setText(QStringLiteral("ab"));
    EXPECT_NE(searchTileOf(menu, "1013"), nullptr);
    EXPECT_EQ(searchTileOf(menu, "1013")->foodItemName->text(), "东坡肉");

    menu->searchBarOfSearchView->clear();
    EXPECT_EQ(int(listed(menu).size()), allDishes);
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(menu->mainMenuSearchCollDataSource->secondKindArr[i], kinds[i]) << i;

    // Closing keeps the results; the kind table drives the main grid again.
    tap(menu->btnSearch);
    EXPECT_TRUE(menu->viewOfSearch->isHidden());
    EXPECT_EQ(menu->mainMenuKindDelg->mainMenuKindTabInterface.lock(),
              std::static_pointer_cast<MainMenuKindTabInterface>(menu->mainMenuFoodCollDelgFlowLyt));
}

TEST_F(MainMenuTest, AKindRowMovesTheResultsWhileTheSearchIsOpen)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(menu->btnSearch);
    menu->searchBarOfSearchView->setText(QStringLiteral("tang")); // nothing
    ASSERT_TRUE(listed(menu).isEmpty());
    const int mainOffset = menu->foodCollView->contentOffsetY();

    // 汤羹 (104) is row 3 of 中餐, the second first kind.
    const int first = 1;
    ASSERT_EQ(MenuData::sharedInstance().foodInfoOper->firstKindArr[first]->secKindArr[3]->code, "104");
    menu->kindTabView->selectRow({first, 3});
    EXPECT_EQ(menu->searchBarOfSearchView->text(), "tang") << "the text stays";
    EXPECT_EQ(int(listed(menu).size()), shownDishes(shownKinds())) << "every shown kind again";
    const int section = menu->mainMenuSearchCollDataSource->sectionOfKindCode("104");
    ASSERT_GE(section, 0);
    EXPECT_EQ(menu->mainMenuSearchCollDataSource->secondKindArr[size_t(menu->mainMenuSearchCollDataSource->groupOfSection(section))],
              kind("104"));
    const QRect target = menu->collOfSearch->rectForItem({section, 0});
    EXPECT_EQ(menu->collOfSearch->contentOffsetY(), target.top()) << "its first result group at the top";
    EXPECT_EQ(menu->foodCollView->contentOffsetY(), mainOffset) << "the main grid stays";

    // With the search closed the same row moves the main grid.
    tap(menu->btnSearch);
    menu->kindTabView->selectRow({first, 3});
    EXPECT_EQ(menu->foodCollView->contentOffsetY(), menu->foodCollView->rectForItem({5, 0}).top());
}

TEST_F(MainMenuTest, ASearchTileOpensItsDish)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(menu->btnSearch);
    menu->searchBarOfSearchView->setText(QStringLiteral("东坡"));
    MainMenuSeachCollCell *tile = searchTileOf(menu, "1013");
    ASSERT_NE(tile, nullptr);
    tap(tile->btnFoodInfo);
    auto *detail = qobject_cast<MenuFoodInfoViewCtl *>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->foodInfo, dish("1013"));
    EXPECT_EQ(detail->presentingScreen(), menu);
    ASSERT_TRUE(detail->callBack);

    // Its send leads on as the main grid's details do: 0.4 s later, the
    // send-order screen over the dimmed menu (the road began at the waiter
    // main screen).
    addLine(dish("1013"), 1);
    cart().waiter_mode = QStringLiteral("1");
    tap(detail->btnSendPaper);
    ASSERT_TRUE(waitFor([] { return topIs("SenderPaperViewCtl"); }));
    EXPECT_EQ(top()->presentingScreen(), menu);
    EXPECT_EQ(top()->presentationStyle(), platform::PresentationStyle::Custom);
    EXPECT_TRUE(menu->isOnScreen());
}

TEST_F(MainMenuTest, AChangeFromASearchTileRunsTheMenusAppearance)
{
    Constance::setQUICK_PLUS(true);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(menu->btnSearch);
    menu->searchBarOfSearchView->setText(QStringLiteral("东坡"));
    const int refreshes = requestCount("PXZT");
    MainMenuSeachCollCell *tile = searchTileOf(menu, "1013");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->foodItemMul->isHidden());
    tap(tile->foodItemAdd);
    ASSERT_EQ(cart().getTotalRowNum(), 1);
    EXPECT_EQ(cart().shopCartArr.front()->num, 1);
    EXPECT_EQ(updateCounts(), 0) << "no notification from the search";
    EXPECT_TRUE(menu->searchBarOfSearchView->text().isEmpty());
    EXPECT_TRUE(menu->searchStr.isEmpty());
    EXPECT_EQ(listed(menu), QStringList{"1013"}) << "the results of the text typed before";
    EXPECT_EQ(menu->txtShopCartNum->text(), "1");
    ASSERT_TRUE(waitFor([&] { return requestCount("PXZT") == refreshes + 1; }));
    tile = searchTileOf(menu, "1013");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->foodItemNum->text(), "1");
    EXPECT_FALSE(tile->foodItemMul->isHidden());

    tap(tile->foodItemMul);
    EXPECT_EQ(cart().getTotalRowNum(), 0);

    // A sold-out dish in the results: its mark and no quick control.
    menu->searchBarOfSearchView->setText(QStringLiteral("剁椒"));
    tile = searchTileOf(menu, "1014");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->foodSelloutLimitLabel->isHidden());
    EXPECT_EQ(tile->foodSelloutLimitLabel->text(), "售完");
    EXPECT_TRUE(tile->foodItemAdd->isHidden());
    EXPECT_TRUE(tile->foodItemMultiSpecification->isHidden()) << "sold out before its sizes count";
}

TEST_F(MainMenuTest, ALimitedDishRunOutIsSoldOutInTheResultsToo)
{
    // 宫保鸡丁 limited to a count that has run out, its tile never shown in
    // the main grid: the results mark it, and its details are refused.
    answerSoldOut({{"1021", "1", "-1"}});
    Constance::setQUICK_PLUS(true);
    platform::Alerts::setRecordHistory(true);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(dish("1021")->isSelOff);
    tap(menu->btnSearch);
    menu->searchBarOfSearchView->setText(QStringLiteral("宫保"));
    MainMenuSeachCollCell *tile = searchTileOf(menu, "1021");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->foodSelloutLimitLabel->isHidden());
    EXPECT_EQ(tile->foodSelloutLimitLabel->text(), "售完");
    EXPECT_TRUE(tile->foodItemAdd->isHidden());
    tap(tile->btnFoodInfo);
    ASSERT_EQ(platform::Alerts::history().size(), 1);
    EXPECT_EQ(platform::Alerts::history().front().message, " 宫保鸡丁 已沽清！");
    EXPECT_EQ(top(), menu);
}

// While the guest types a search, a tap on the results (a tile's add
// button, its name, the grid between tiles) leaves the keyboard in the
// search field: the next letter typed goes on into it.
TEST_F(MainMenuTest, TapsOnTheResultsLeaveTheKeyboardInTheSearchField)
{
    Constance::setQUICK_PLUS(true);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testsupport::activateWindow());
    tap(menu->btnSearch);
    QLineEdit *field = menu->searchBarOfSearchView;
    const std::vector<testsupport::TapCase> cases = {
        {"a result's add button", [&] { testsupport::fingerTap(searchTileOf(menu, "1013")->foodItemAdd); }},
        {"a result's name", [&] { testsupport::fingerTap(searchTileOf(menu, "1013")->foodItemName); }},
        {"the grid between tiles",
         [&] { testsupport::fingerTapEmptySpot(menu->collOfSearch->widget()); }},
    };
    for (const auto &c : cases) {
        testsupport::fingerTap(field);
        field->clear();
        testsupport::typeAtKeyboard(QStringLiteral("1013"));
        ASSERT_EQ(listed(menu), QStringList{"1013"}) << c.name;
        ASSERT_NE(searchTileOf(menu, "1013"), nullptr) << c.name;
        EXPECT_TRUE(testsupport::keyboardStaysAfter(c.tapIt, field, QStringLiteral("b"))) << c.name;
        EXPECT_TRUE(field->text().endsWith(QLatin1Char('b'))) << c.name << ": " << field->text().toStdString();
    }
    EXPECT_EQ(cart().getTotalRowNum(), 1) << "the add button added its dish";
}

// A result refused with a notice (its dish has run out, as the sold-out
// request said), the notice tapped away gives the search field its keyboard
// back: the search typed on narrows the results.
TEST_F(MainMenuTest, ANoticeFromTheResultsGivesTheSearchFieldItsKeyboardBack)
{
    answerSoldOut({{"1021", "1", "-1"}});
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testsupport::activateWindow());
    tap(menu->btnSearch);
    QLineEdit *field = menu->searchBarOfSearchView;
    testsupport::fingerTap(field);
    testsupport::typeAtKeyboard(QStringLiteral("102"));
    MainMenuSeachCollCell *tile = searchTileOf(menu, "1021");
    ASSERT_NE(tile, nullptr);
    testsupport::fingerTap(tile->btnFoodInfo);
    platform::AlertView *notice = testsupport::waitForAlert(QStringLiteral(" 宫保鸡丁 已沽清！"));
    ASSERT_NE(notice, nullptr);
    testsupport::fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(testsupport::keyboardHolder(), field);
    testsupport::typeAtKeyboard(QStringLiteral("1"));
    EXPECT_EQ(field->text(), QStringLiteral("1021"));
    EXPECT_EQ(listed(menu), QStringList{"1021"});
    EXPECT_EQ(top(), menu);
}
