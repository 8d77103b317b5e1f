// The kind-list menu with every name of the base data 30 characters long:
// the kind list's groups and kinds, every dish tile (name, other name and
// price line) and the search results end their names in "…" and cut
// nothing at an edge. A member's card number or phone, turned on the
// narrow member title, always shows whole.
#include "MainMenuTestEnv.h"

#include "SimRestaurant.h"
#include "cart/ShopCartOper.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuLoginTitle.h"
#include "mainmenu/MainMenuSeachCollCell.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "mainmenu/T12MainMenuKindCell.h"
#include "mainmenu/T12MainMenuKindHeader.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/MainMenuTiles.h"
#include "support/ScreenshotDir.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSet>

using namespace mainmenutest;

namespace {

using testsupport::kEllipsis;

class MenuLongNames : public MainMenuTest
{
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(
            testsupport::loadBaseData(testsupport::longTextBaseData(possim::SimRestaurant::sampleBaseData())));
    }
};

// The rows of the white pixels of the image (the title's text), as
// [first, last]; an empty range when there are none.
std::pair<int, int> whiteRows(const QImage &image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 250 && c.red() > 250 && c.green() > 250 && c.blue() > 250) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

TEST_F(MenuLongNames, KindListTilesAndSearchEndLongNamesInAnEllipsis)
{
    const auto &firsts = MenuData::sharedInstance().foodInfoOper->firstKindArr;
    ASSERT_FALSE(firsts.empty());
    ASSERT_EQ(firsts.front()->name.size(), 30);
    // A line in the cart: the kind's badge and the cart bar's total show.
    const FoodItemPtr firstDish = firsts.front()->secKindArr.front()->foodItemArr.front();
    addLine(firstDish, 2);
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    // The kind list: each group's header and each kind's row.
    MainMenuKindTableView *kinds = menu->kindTabView;
    int headers = 0, rows = 0;
    for (int s = 0; s < kinds->numberOfSections(); ++s) {
        if (auto *header = qobject_cast<T12MainMenuKindHeader *>(kinds->headerView(s))) {
            EXPECT_TRUE(testsupport::drawnText(header->itemName).text.endsWith(kEllipsis))
                << header->itemName->text().toStdString();
            ++headers;
        }
        for (int r = 0; r < kinds->numberOfRows(s); ++r) {
            auto *row = qobject_cast<T12MainMenuKindCell *>(kinds->cellForRow({s, r}));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->itemName->text().size(), 30);
            EXPECT_TRUE(testsupport::drawnText(row->itemName).text.endsWith(kEllipsis))
                << row->itemName->text().toStdString();
            ++rows;
        }
    }
    EXPECT_GT(headers, 0);
    EXPECT_GT(rows, 4);
    EXPECT_GE(testsupport::expectNothingCut(kinds, "kind list"), headers + rows);
    EXPECT_TRUE(menu->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/menu-long-names.png")));

    // Every dish's tile, scrolled to its place.
    int tiles = 0;
    const auto &sections = menu->mainMenuFoodCollDataSource->sections();
    for (int s = 0; s < sections.count(); ++s) {
        for (const FoodItemPtr &food : sections.section(s)->kind->foodItemArr) {
            MainMenuFoodCollCell *tile = tileOf(menu, food->code);
            ASSERT_NE(tile, nullptr) << food->code.toStdString();
            flush();
            const std::string where = "tile " + food->code.toStdString();
            // Name, other name, price line and the picture's button at least.
            EXPECT_GE(testsupport::expectNothingCut(tile, where), 3) << where;
            EXPECT_TRUE(testsupport::drawnText(tile->foodItemName).text.endsWith(kEllipsis)) << where;
            // The other name ends in "…" in the line's font, as the name
            // above it does, rather than shrinking first.
            ASSERT_EQ(tile->foodItemMemPri->text(), food->other_Name) << where;
            EXPECT_TRUE(tile->foodItemMemPri->shownText().endsWith(kEllipsis)) << where;
            EXPECT_EQ(tile->foodItemMemPri->shownFont().pixelSize(), tile->foodItemMemPri->font().pixelSize())
                << where;
            ++tiles;
        }
    }
    EXPECT_GE(tiles, 50);
    // The bars, the title and the tiles now in view.
    EXPECT_GE(testsupport::expectNothingCut(menu, "menu"), 10);

    // The search results, from the top to the end of the list.
    tap(menu->btnSearch);
    ASSERT_FALSE(menu->viewOfSearch->isHidden());
    menu->searchBarOfSearchView->setText(QString());
    flush();
    MainMenuCollView *results = menu->collOfSearch;
    ASSERT_GT(results->numberOfSections(), 0);
    int swept = 0;
    QSet<QWidget *> seen;
    for (int y = 0;; y += results->viewport()->height() / 2) {
        results->setContentOffsetY(y);
        flush();
        for (const auto &[path, cell] : results->visibleCells()) {
            auto *tile = qobject_cast<MainMenuSeachCollCell *>(cell);
            ASSERT_NE(tile, nullptr);
            const std::string where = "search result " + std::to_string(path.section) + "/" + std::to_string(path.row);
            swept += testsupport::expectNothingCut(tile, where);
            EXPECT_TRUE(testsupport::drawnText(tile->foodItemName).text.endsWith(kEllipsis)) << where;
            EXPECT_TRUE(tile->foodItemMemPri->shownText().endsWith(kEllipsis)) << where;
            seen.insert(cell);
        }
        if (y + results->viewport()->height() >= results->contentHeight())
            break;
    }
    EXPECT_GE(seen.size(), 4);
    EXPECT_GE(swept, 3 * seen.size());
    EXPECT_GE(testsupport::expectNothingCut(menu->viewOfSearch, "search"), 3);
    EXPECT_TRUE(
        menu->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/menu-long-names-search.png")));
}

// The member title shows the card number (or the phone) a quarter turn
// round: a long one is drawn smaller, never cut at the title's ends. The
// sweep measures it along the title's height; the title's own pixels are
// read too: its white text stays clear of both ends.
TEST_F(MainMenuTest, ATurnedCardNumberOrPhoneShowsWhole)
{
    const auto member = UserInfoModel::shareInstance();
    struct Case
    {
        const char *name;
        QString cardNo, phone;
        bool keepsFont; // short enough for the title's own font
    };
    const Case cases[] = {
        {"a short card number", "8801", "", true},
        {"a phone", "8801", "13800000000", true},
        {"a 16-digit card number", "8800000000000030", "", false},
        {"a 24-digit card number", "880000000000000000000030", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        member->clearUserInfo();
        member->card_no = c.cardNo;
        member->phone = c.phone;
        member->seatInfo = cart().seatInfoSelected;
        MainMenuViewCtl *menu = openMenu();
        ASSERT_NE(menu, nullptr);
        MainMenuLoginTitle *title = menu->loginTitle;
        const QString number = c.phone.isEmpty() ? c.cardNo : c.phone;
        ASSERT_EQ(title->text(), number);
        ASSERT_NE(title->rotation(), 0);

        const QFont shown = title->shownFont();
        EXPECT_LE(QFontMetricsF(shown, title).horizontalAdvance(number), title->turnedRoom());
        if (c.keepsFont) {
            EXPECT_EQ(shown.pixelSize(), title->font().pixelSize());
        }

        const QImage image = title->grab().toImage();
        const auto [first, last] = whiteRows(image);
        ASSERT_GE(first, 0) << "the number is drawn";
        EXPECT_GT(first, 0) << "clear of the top end";
        EXPECT_LT(last, image.height() - 1) << "clear of the bottom end";
        // The text runs along the title: as long as its advance, about.
        EXPECT_GE(last - first + 1, int(QFontMetricsF(shown).horizontalAdvance(number) * 0.8));
        image.save(testsupport::screenshotDir()
                   + QStringLiteral("/menu-member-title-%1.png").arg(QString::fromLatin1(c.name).replace(' ', '-')));
        testsupport::expectNothingCut(menu, c.name);
    }
}
