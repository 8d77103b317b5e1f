// The page-mode main screen with the sample restaurant: the page list, the
// paged pages laid out by their layouts, the page number, the cart badge,
// the tiles and their texts, the dish actions and the back button.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "menu_mode/FeesItemView.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/MenuModeImages.h"
#include "menu_mode/PageTypeCell.h"
#include "model/MMPageModeManage.h"
#include "package/MMPackageViewCtl.h"
#include "platform/Alert.h"
#include "platform/KineticScroll.h"
#include "support/ScreenWaits.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QThreadPool>
#include <QTest>
#include <QWindow>
#include <QLineEdit>

using namespace menumodetest;

namespace {

QStringList listedKindNames(const MMMainViewCtl *menu)
{
    QStringList names;
    for (const auto &[code, name, index] : menu->secondKindArray)
        names << name;
    return names;
}

class MainScreen : public MenuModeTest
{
};

} // namespace

TEST_F(MainScreen, PageListShowsKindsWithPagesButNotTheHiddenKind)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Catalogue order; 员工餐 is hidden although a page names it; 时令推荐 and
    // 外卖小食 have no page.
    EXPECT_EQ(listedKindNames(menu), (QStringList{QStringLiteral("饮品"), QStringLiteral("酒类"),
                                                  QStringLiteral("招牌菜"), QStringLiteral("热菜"),
                                                  QStringLiteral("凉菜"), QStringLiteral("汤羹"),
                                                  QStringLiteral("主食点心"), QStringLiteral("套餐")}));
    // A kind with several pages points at its first page.
    for (const auto &[code, name, index] : menu->secondKindArray) {
        if (code == QLatin1String("102")) {
            EXPECT_EQ(index, 4);
        }
    }
    EXPECT_EQ(menu->pageTableView->numberOfRowsInSection(0), 8);
    auto *row = qobject_cast<PageTypeCell *>(menu->pageTableView->cellForRowAtIndexPath(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isSelectedRow()) << "page 1 is of 招牌菜";
    EXPECT_TRUE(qobject_cast<PageTypeCell *>(menu->pageTableView->cellForRowAtIndexPath(0, 2))->isSelectedRow());
    menu->tableView_didSelectRowAtIndexPath(menu->pageTableView, 0, 0);
    row = qobject_cast<PageTypeCell *>(menu->pageTableView->cellForRowAtIndexPath(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isSelectedRow());
    EXPECT_EQ(row->showLable->text(), QStringLiteral("饮品"));
    EXPECT_EQ(row->backImage->geometry(), QRect(0, 2, 39, 88));
    EXPECT_EQ(row->showLable->geometry(), QRect(9, 3, 30, 85));
    auto *other = qobject_cast<PageTypeCell *>(menu->pageTableView->cellForRowAtIndexPath(0, 6));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isSelectedRow());
    EXPECT_EQ(other->backImage->geometry(), QRect(0, 2, 33, 88));
    EXPECT_EQ(other->showLable->geometry(), QRect(9, 3, 24, 85)); // 主食点心: four characters
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("12/15")) << "饮品's page";
}

TEST_F(MainScreen, PageListRowsHaveTheirHeightFromTheFirstOpening)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    MMTableView *list = menu->pageTableView;
    ASSERT_EQ(list->geometry(), QRect(980, 62, 44, 678));
    ASSERT_EQ(list->numberOfRowsInSection(0), 8);

    // Seven and a half rows fill the list: 678 / 7.5 gives rows of 90, the
    // eighth cut by the list's edge. No page has been turned.
    auto expectRows = [list](int height) {
        const int row = qRound(height / 7.5);
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(list->rectForRowAtIndexPath(0, r), QRect(0, r * row, 44, row)) << "row " << r;
        const QList<MMTableViewCell *> cells = list->visibleCells();
        ASSERT_EQ(cells.size(), 8);
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(cells[r]->geometry(), QRect(0, r * row, 44, row)) << "row " << r;
            EXPECT_TRUE(cells[r]->isVisible());
        }
    };
    expectRows(678);

    // As drawn: the tab of the second row (饮品 is the first) stands 2
    // points below the row's top and is 88 high, so its middle is no longer
    // the screen's background.
    QImage shot;
    waitFor([&shot] {
        shot = platform::ScreenHost::window()->grab().toImage();
        return shot.pixelColor(985, 62 + 90 + 45) != shot.pixelColor(1020, 767);
    });
    // A check picture, not one of the docs: always in the build folder.
    const QString shots = QStringLiteral(MENU_BINARY_DIR "/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(shot.save(shots + QStringLiteral("/menu-first-opening.png")));
    const QColor background = shot.pixelColor(1020, 767);
    const QColor secondTab = shot.pixelColor(985, 62 + 90 + 45);
    EXPECT_NE(secondTab, background) << "the second tab is drawn at its row";
    EXPECT_NE(shot.pixelColor(985, 62 + 7 * 90 + 30), background) << "the eighth tab shows its top";

    // A list that changes its size works its rows out again.
    list->setGeometry(980, 62, 44, 600);
    waitFor([list] { return list->rectForRowAtIndexPath(0, 1).y() == qRound(600 / 7.5); });
    expectRows(600);
    EXPECT_EQ(list->contentHeight(), 8 * 80);
}

TEST_F(MainScreen, ThePageListDrawsTheKindOfThePageOnScreenWholeInView)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    MMTableView *list = menu->pageTableView;
    ASSERT_EQ(list->numberOfRowsInSection(0), 8);
    const auto chosenRows = [list] {
        QList<int> rows;
        for (int r = 0; r < list->numberOfRowsInSection(0); ++r) {
            auto *cell = qobject_cast<PageTypeCell *>(list->cellForRowAtIndexPath(0, r));
            if (cell && cell->isSelectedRow())
                rows << r;
        }
        return rows;
    };
    const auto expectWholeInView = [list](int row, const std::string &where) {
        const QRect r = list->rectForRowAtIndexPath(0, row);
        EXPECT_GE(r.top(), list->contentOffset()) << where;
        EXPECT_LE(r.bottom(), list->contentOffset() + list->viewport()->height() - 1) << where;
        MMTableViewCell *cell = list->cellForRowAtIndexPath(0, row);
        ASSERT_NE(cell, nullptr) << where;
        EXPECT_TRUE(list->viewport()->rect().contains(cell->geometry())) << where;
    };
    const auto turn = [menu](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(menu->collectionView, &press);
    };

    // On entry page 1 (青禾烤鸭) is on screen: its kind, 招牌菜, is chosen.
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("1/15"));
    EXPECT_EQ(menu->visiblePageViews().front()->getPage()->code, QStringLiteral("P01"));
    EXPECT_EQ(menu->selectTag, 2);
    EXPECT_EQ(chosenRows(), QList<int>{2});
    expectWholeInView(2, "on entry");

    // Turning from 主食点心 to the 套餐 page chooses the last row, which
    // stood half outside the list: the list brings it whole into view.
    menu->tableView_didSelectRowAtIndexPath(list, 0, 6);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("10/15"));
    list->setContentOffset(0);
    ASSERT_LT(list->rectForRowAtIndexPath(0, 7).bottom(), list->contentHeight());
    ASSERT_GT(list->rectForRowAtIndexPath(0, 7).bottom(), list->viewport()->height() - 1) << "the last row starts cut";
    turn(Qt::Key_Right);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("11/15"));
    EXPECT_EQ(chosenRows(), QList<int>{7});
    expectWholeInView(7, "on the set-meal page");

    // Back to the first page: 饮品 would now stand cut at the top; a tap
    // on the list's first row shows it whole again.
    menu->tableView_didSelectRowAtIndexPath(list, 0, 0);
    EXPECT_EQ(chosenRows(), QList<int>{0});
    expectWholeInView(0, "after a tap on 饮品");
    for (int i = 0; i < 12; ++i)
        turn(Qt::Key_Left);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("1/15"));
    EXPECT_EQ(chosenRows(), QList<int>{2});
    expectWholeInView(2, "back on page 1");

    // A drag of the list alone keeps where the finger left it.
    list->setContentOffset(list->verticalScrollBar()->maximum());
    const int dragged = list->contentOffset();
    menu->scrollViewDidEndDecelerating();
    EXPECT_EQ(list->contentOffset(), dragged);
}

// Under a finger through the window: a swipe on to the set-meal pages
// draws their kind, the last row, chosen and whole in view; a drag of the
// list leaves it where the finger let go, also after it comes to rest; a
// tap on a row turns to its kind and shows the row whole.
TEST_F(MainScreen, UnderAFingerThePageListFollowsThePagesAndStaysWhereDragged)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    MMTableView *list = menu->pageTableView;
    ASSERT_EQ(list->numberOfRowsInSection(0), 8);
    const auto wholeInView = [list](int row) {
        const QRect r = list->rectForRowAtIndexPath(0, row);
        return r.top() >= list->contentOffset() && r.bottom() <= list->contentOffset() + list->viewport()->height() - 1;
    };
    const auto chosen = [list](int row) {
        auto *cell = qobject_cast<PageTypeCell *>(list->cellForRowAtIndexPath(0, row));
        return cell && cell->isSelectedRow();
    };

    showPage(menu, pageIndex(QStringLiteral("P10")));
    ASSERT_EQ(menu->labPageNumber->text(), QStringLiteral("10/15"));
    list->setContentOffset(0);
    ASSERT_FALSE(wholeInView(7)) << "the set meals' row starts cut";
    const QRect area = menu->collectionView->rect();
    testsupport::fingerDrag(menu->collectionView, QPoint(area.width() - 100, 300), QPoint(-400, 0), 0);
    ASSERT_TRUE(waitFor([menu] { return menu->labPageNumber->text() == QStringLiteral("11/15"); }));
    EXPECT_TRUE(chosen(7));
    EXPECT_TRUE(wholeInView(7)) << "offset " << list->contentOffset();

    // Dragged back to its top, the list rests there: the chosen row may
    // stand out of view until the choice changes.
    testsupport::fingerDrag(list->viewport(), list->viewport()->rect().center(), QPoint(0, 300));
    ASSERT_TRUE(waitFor([list] { return list->contentOffset() == 0; }));
    spin(600);
    EXPECT_EQ(list->contentOffset(), 0);
    EXPECT_TRUE(chosen(7));

    // A tap on 饮品's row turns to its first page and shows the row whole.
    const QRect drinks = list->rectForRowAtIndexPath(0, 0);
    testsupport::fingerTapThroughWindow(list->viewport(),
                                        QPoint(drinks.center().x(), drinks.center().y() - list->contentOffset()));
    ASSERT_TRUE(waitFor([menu] { return menu->labPageNumber->text() == QStringLiteral("12/15"); }));
    EXPECT_TRUE(chosen(0));
    EXPECT_FALSE(chosen(7));
    EXPECT_TRUE(wholeInView(0));
}

TEST_F(MainScreen, PagesUseTheCatalogueFramesAsGiven)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->collectionView->geometry(), QRect(5, 62, 973, 678));

    struct Case
    {
        const char *page;
        int tiles;
    };
    // P02: 左一右二 (3 frames); P07: 九图 with 8 dishes; P10: 列表 rows; P14: 3
    // frames holding 5 dishes; P01: one picture.
    const Case cases[] = {{"P01", 1}, {"P02", 3}, {"P07", 8}, {"P10", 8}, {"P14", 3}};
    for (const Case &c : cases) {
        const int index = pageIndex(QLatin1String(c.page));
        ASSERT_GE(index, 0) << c.page;
        showPage(menu, index);
        const QList<PageView *> views = menu->visiblePageViews();
        ASSERT_EQ(views.size(), 1) << c.page;
        const MMPagePtr page = views.front()->getPage();
        ASSERT_EQ(page->code, QLatin1String(c.page));
        const QList<FeesItemView *> tiles = views.front()->tiles();
        ASSERT_EQ(tiles.size(), c.tiles) << c.page;
        for (int i = 0; i < tiles.size(); ++i) {
            const QRectF frame = page->pageMode->frameList[i];
            EXPECT_EQ(tiles[i]->geometry(), QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()),
                                                  qRound(frame.height())))
                << c.page << " tile " << i;
            EXPECT_EQ(tiles[i]->foodItem(), page->foodItemList[size_t(i)]);
            EXPECT_EQ(tiles[i]->isRowTile(), page->pageMode->name == QStringLiteral("列表"));
        }
        EXPECT_EQ(menu->labPageNumber->text(), QString::number(index + 1) + QStringLiteral("/15"));
    }
}

TEST_F(MainScreen, TileTextsAndPictures)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);

    showPage(menu, pageIndex(QStringLiteral("P04")));
    FeesItemView *withMember = tileOf(menu, QStringLiteral("1022"));
    ASSERT_NE(withMember, nullptr);
    EXPECT_EQ(withMember->nameLabel->text(), QStringLiteral("鱼香肉丝"));
    EXPECT_EQ(withMember->priceLabel->text(), QStringLiteral("原价38/份"));
    EXPECT_TRUE(withMember->vipPriceLable->isVisible());
    EXPECT_EQ(withMember->vipPriceLable->text(), QStringLiteral("会员价 35/份"));
    EXPECT_EQ(withMember->clickLabel->text(), QStringLiteral("点选"));
    EXPECT_EQ(withMember->picturePath(), MenuTools::getConfigDir() + QStringLiteral("鱼香肉丝.jpg"));

    // A one-picture page shows the landscape picture named in full.
    showPage(menu, pageIndex(QStringLiteral("P01")));
    FeesItemView *onePicture = tileOf(menu, QStringLiteral("1011"));
    ASSERT_NE(onePicture, nullptr);
    EXPECT_EQ(onePicture->picturePath(), MenuTools::getConfigDir() + QStringLiteral("1011.jpg"));

    // The list layout gives rows without picture; a dish without member price.
    showPage(menu, pageIndex(QStringLiteral("P10")));
    FeesItemView *row = tileOf(menu, QStringLiteral("1062"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isRowTile());
    EXPECT_TRUE(row->rootImageView->isHidden());
    EXPECT_EQ(row->priceLabel->text(), QStringLiteral("2/碗"));
    EXPECT_TRUE(row->vipPriceLable->isHidden());
    EXPECT_TRUE(row->picturePath().isEmpty());
}

TEST_F(MainScreen, TileStatesFromCartAndMarks)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showPage(menu, pageIndex(QStringLiteral("P04")));
    const FoodItemPtr chicken = dish(QStringLiteral("1021"));
    const FoodItemPtr pork = dish(QStringLiteral("1022"));
    const FoodItemPtr tofu = dish(QStringLiteral("1023"));
    const FoodItemPtr beef = dish(QStringLiteral("1025"));

    cart()->updateShopCart(chicken, 1.5f, MMShopCartOperaction::Alert);
    pork->state = QStringLiteral("1");
    pork->canSelNum = 2.5f;
    tofu->state = QStringLiteral("1");
    tofu->canSelNum = 3;
    beef->isSelOff = true;
    cart()->updateShopCart(beef, 2, MMShopCartOperaction::Alert);
    for (PageView *view : menu->visiblePageViews())
        view->updateFeesItemView();

    FeesItemView *inCart = tileOf(menu, QStringLiteral("1021"));
    EXPECT_EQ(inCart->clickLabel->text(), QStringLiteral("修改"));
    EXPECT_EQ(inCart->aaLabel3->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(inCart->aaImageView3->isVisible());
    EXPECT_EQ(inCart->clickImage->imageName(), QStringLiteral("clickFeesImageChange.png"));
    EXPECT_EQ(tileOf(menu, QStringLiteral("1022"))->clickLabel->text(), QStringLiteral("剩2.5"));
    EXPECT_EQ(tileOf(menu, QStringLiteral("1023"))->clickLabel->text(), QStringLiteral("剩3"));
    FeesItemView *soldOut = tileOf(menu, QStringLiteral("1025"));
    EXPECT_EQ(soldOut->clickLabel->text(), QStringLiteral("卖完了"));
    EXPECT_FALSE(soldOut->aaImageView3->isVisible()) << "a sold-out dish shows no badge";
    EXPECT_EQ(soldOut->clickImage->imageName(), QStringLiteral("clickFeesImage_.png"));
    // 13 points left of the button, as the tablet places the grey circle.
    EXPECT_EQ(soldOut->clickImage->geometry().translated(-soldOut->clickButton->pos()), QRect(-13, 0, 80, 80));
    const float before = cart()->getShopCartInfoWithFoodItem(beef)->num;
    tap(soldOut->clickButton);
    EXPECT_EQ(cart()->getShopCartInfoWithFoodItem(beef)->num, before);
}

TEST_F(MainScreen, TileTapAddsOrOpensThePopUp)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showPage(menu, pageIndex(QStringLiteral("P04")));

    // One size: one portion in, the tile and the badge follow, no pop-up.
    FeesItemView *single = tileOf(menu, QStringLiteral("1022"));
    tap(single->clickButton);
    MMShopCartInfoPtr line = cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1022")));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->num, 1.0f);
    EXPECT_EQ(single->clickLabel->text(), QStringLiteral("修改"));
    EXPECT_EQ(single->aaLabel3->text(), QStringLiteral("1"));
    EXPECT_EQ(menu->customView(), nullptr);
    EXPECT_TRUE(menu->allItemCountLabel->isVisible());
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("1"));

    // Already in the cart: the pop-up opens on the existing line, nothing added.
    tap(single->clickButton);
    ASSERT_NE(menu->customView(), nullptr);
    EXPECT_TRUE(menu->customView()->hasItem);
    EXPECT_EQ(menu->customView()->shopCartInfo, line);
    EXPECT_EQ(line->num, 1.0f);
    menu->customView()->backButtonClick();
    spin(10);
    EXPECT_EQ(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1022"))), line) << "Back keeps an existing line";

    // Two sizes: the line is added and saved, then the pop-up opens on it.
    showPage(menu, pageIndex(QStringLiteral("P01")));
    FeesItemView *duck = tileOf(menu, QStringLiteral("1011"));
    ASSERT_NE(duck, nullptr);
    tap(duck->clickButton);
    const MMShopCartInfoPtr duckLine = cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1011")));
    ASSERT_TRUE(duckLine);
    ASSERT_NE(menu->customView(), nullptr);
    EXPECT_FALSE(menu->customView()->hasItem);
    EXPECT_EQ(menu->customView()->shopCartInfo, duckLine);
    const std::optional<QVariantList> saved = MMShopCartManage::savedEntries();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), 2);
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("2"));

    // Back on the new line takes it out again and rewrites the saved cart.
    menu->customView()->backButtonClick();
    EXPECT_FALSE(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1011"))));
    EXPECT_EQ(MMShopCartManage::savedEntries()->size(), 1);
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("1"));
}

TEST_F(MainScreen, BadgeCountsLinesNotPortions)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->allItemCountImageView->isVisible());
    cart()->updateShopCart(dish(QStringLiteral("1013")), 4, MMShopCartOperaction::Alert);
    menu->foodAddClick(nullptr);
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("1"));
    cart()->updateShopCart(dish(QStringLiteral("1024")), 1, MMShopCartOperaction::AddOne);
    menu->foodAddClick(nullptr);
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("2"));
    cart()->clear(true);
    menu->foodAddClick(nullptr);
    EXPECT_FALSE(menu->allItemCountImageView->isVisible());
    EXPECT_FALSE(menu->allItemCountLabel->isVisible());
}

TEST_F(MainScreen, PageListRowsDragsAndKeysTurnPages)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The row of 热菜 (fourth) jumps to its first page, the fourth.
    menu->tableView_didSelectRowAtIndexPath(menu->pageTableView, 0, 3);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("4/15"));
    EXPECT_EQ(menu->selectTag, 3);
    EXPECT_EQ(menu->visiblePageViews().front()->getPage()->code, QStringLiteral("P04"));

    // A drag to the left turns to the next page; its kind stays selected.
    const QRect area = menu->collectionView->rect();
    drag(menu->collectionView, QPoint(area.width() - 100, 300), QPoint(area.width() - 500, 300));
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("5/15"));
    EXPECT_EQ(menu->selectTag, 3);
    // A short drag springs back.
    drag(menu->collectionView, QPoint(600, 300), QPoint(560, 300));
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("5/15"));

    // The arrow keys turn pages too; a page of another kind selects its row.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(menu->collectionView, &right);
    }
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("7/15"));
    EXPECT_EQ(menu->selectTag, 4); // 凉菜
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(menu->collectionView, &left);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("6/15"));
    EXPECT_EQ(menu->selectTag, 3);

    // A drag that starts on a tile's picture still turns the page.
    FeesItemView *tile = menu->visiblePageViews().front()->tiles().front();
    const QPoint start = tile->rootImageView->rect().center();
    drag(tile->rootImageView, start, start - QPoint(300, 0));
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("7/15"));
    EXPECT_FALSE(menu->fullImageView()->isVisible()) << "a drag is no picture tap";
}

TEST_F(MainScreen, DeleteDialogFromThePopUp)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const FoodItemPtr pork = dish(QStringLiteral("1022"));
    const MMShopCartInfoPtr line = cart()->updateShopCart(pork, 2, MMShopCartOperaction::Alert);
    menu->showCustomViewCtl(line, menu, true);
    MMCustomView *custom = menu->customView();
    ASSERT_NE(custom, nullptr);

    tap(custom->deleteButton);
    platform::AlertView *alert = platform::Alerts::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("删除"));
    EXPECT_EQ(alert->message(), QStringLiteral("确定要删除所选的菜品吗"));
    EXPECT_EQ(alert->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    alert->clickButton(QStringLiteral("取消"));
    EXPECT_EQ(cart()->getShopCartInfoWithFoodItem(pork), line);
    EXPECT_TRUE(custom->isVisible());

    tap(custom->deleteButton);
    platform::Alerts::topAlert()->clickButton(QStringLiteral("确定"));
    EXPECT_TRUE(waitFor([menu] { return menu->customView() == nullptr; }));
    EXPECT_FALSE(cart()->getShopCartInfoWithFoodItem(pork));
    EXPECT_EQ(menu->customView(), nullptr);
    EXPECT_FALSE(menu->allItemCountImageView->isVisible());
    EXPECT_TRUE(MMShopCartManage::savedEntries()->isEmpty());
}

TEST_F(MainScreen, FullPictureAndCartScreen)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showPage(menu, pageIndex(QStringLiteral("P04")));
    FeesItemView *tile = tileOf(menu, QStringLiteral("1022"));
    tap(tile->rootImageView);
    FullImageView *picture = menu->fullImageView();
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->foodItem(), dish(QStringLiteral("1022")));
    EXPECT_EQ(picture->priceLabel->text(), QStringLiteral("原价 38"));
    EXPECT_EQ(picture->vipLable->text(), QStringLiteral("会员价 35/份"));
    EXPECT_EQ(picture->picturePath(), MenuTools::getConfigDir() + QStringLiteral("1022.jpg"));

    // Its add button adds; the picture's badges and the screen's follow.
    tap(picture->clickButton);
    EXPECT_EQ(picture->clickLabel->text(), QStringLiteral("修改"));
    EXPECT_EQ(picture->aaLabel3->text(), QStringLiteral("1"));
    EXPECT_EQ(picture->allItemCountLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("1"));

    // "已点" opens the cart screen over the menu, the picture stays beneath.
    tap(picture->selectedButton);
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMShopCartViewCtl *>(top()) != nullptr; }));
    EXPECT_EQ(top()->presentationStyle(), platform::PresentationStyle::FullScreen);
    cart()->clear(true);
    tap(qobject_cast<MMShopCartViewCtl *>(top())->btnBack);
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    ASSERT_TRUE(waitFor([menu] { return !menu->allItemCountImageView->isVisible(); }));
    EXPECT_EQ(picture->clickLabel->text(), QStringLiteral("点选")) << "the picture shows the cart after it closed";
    EXPECT_FALSE(picture->allItemCountImageView->isVisible());

    tap(picture->returnButton);
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(MainScreen, SetMealTileOpensTheChooser)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showPage(menu, pageIndex(QStringLiteral("P11")));
    FeesItemView *tile = tileOf(menu, QStringLiteral("1071"));
    ASSERT_NE(tile, nullptr);
    tap(tile->clickButton);
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMPackageViewCtl *>(top()) != nullptr; }));
    auto *chooser = qobject_cast<MMPackageViewCtl *>(top());
    EXPECT_EQ(chooser->foodInfo, dish(QStringLiteral("1071")));
    // The chooser's Save brings the menu back with the line on its tile.
    chooser->onSaveShopCartClick();
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    waitFor([menu] {
        FeesItemView *tile = tileOf(menu, QStringLiteral("1071"));
        return tile && tile->aaLabel3->text() == QStringLiteral("1");
    });
    FeesItemView *after = tileOf(menu, QStringLiteral("1071"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->clickLabel->text(), QStringLiteral("点选"));
    EXPECT_EQ(after->aaLabel3->text(), QStringLiteral("1"));
    EXPECT_EQ(menu->allItemCountLabel->text(), QStringLiteral("1"));
}

TEST_F(MainScreen, BackKeepsTheCart)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Constance::setNOW_Controller(1);
    cart()->updateShopCart(dish(QStringLiteral("1013")), 1, MMShopCartOperaction::AddOne);
    tap(menu->btnBack);
    ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    EXPECT_EQ(Constance::NOW_Controller, 0);
    EXPECT_EQ(cart()->getShopCartTotal(), 1.0f);
}

TEST_F(MainScreen, ArrowKeysStayWithThePopUpAndThePicture)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    if (!testsupport::activateWindow(1000))
        GTEST_SKIP() << "the offscreen platform did not activate the window, so no widget has the keyboard";
    auto pressRight = [] {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(focus, &right);
    };
    const MMShopCartInfoPtr line =
        cart()->updateShopCart(dish(QStringLiteral("1022")), 1, MMShopCartOperaction::Alert);
    menu->showCustomViewCtl(line, menu, true);
    pressRight();
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("1/15")) << "no page turns under the pop-up";
    menu->customView()->backButtonClick();
    pressRight();
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("2/15")) << "the pages have the keys again";

    menu->foodImageClick(dish(QStringLiteral("1022")));
    pressRight();
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("2/15")) << "no page turns under the picture";
}

// While a page shows, the pictures of the pages beside it are decoded and
// scaled on a worker thread and kept; turning to one of them shows them as
// a page laid out from its files does.
TEST_F(MainScreen, PicturesOfThePagesBesideAreReadBeforeTheyShow)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const int shown = pageIndex(QStringLiteral("P04"));
    ASSERT_GT(shown, 0);
    const MMPagePtr next = MenuData::sharedInstance().mmPageManage->pageList[size_t(shown + 1)];
    const QList<MenuModeImages::PictureRequest> requests = FeesItemView::pictureRequests(next);
    ASSERT_FALSE(requests.isEmpty()) << "the next page shows pictures";
    const QString file = requests.first().candidates.last(); // "<name>.jpg"
    ASSERT_TRUE(QFileInfo(file).isFile());
    const QString dishCode = next->foodItemList.front()->code;

    // The picture a tile shows: the colour at its middle.
    const auto shownColour = [&] {
        FeesItemView *tile = tileOf(menu, dishCode);
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return QColor();
        const QImage image = tile->rootImageView->grab().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    // Writes a one-colour picture over the file and gives it back its time
    // of change: a kept picture of the file still counts as current.
    const QDateTime changed = QFileInfo(file).lastModified();
    const qint64 size = QFileInfo(file).size();
    const auto overwrite = [&](const QColor &colour) {
        QImage picture(QImageReader(file).size(), QImage::Format_RGB32);
        picture.fill(colour);
        // A whole picture that fits in the file's size: a cut-off one would
        // be decoded with rows of whatever memory held before.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
        ASSERT_LE(bytes.size(), size);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes.left(size).leftJustified(size, '\0'));
        out.close();
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        out.setFileTime(changed, QFileDevice::FileModificationTime);
    };

    // The picture as its file gives it, laid out without a prefetch.
    MenuModeImages::waitForPrefetch();
    MenuModeImages::clearPictureCache();
    showPage(menu, shown + 1);
    spin(20);
    const QColor fromFile = shownColour();
    ASSERT_TRUE(fromFile.isValid());
    const QImage fromFileTile = tileOf(menu, dishCode)->grab().toImage();

    // Shown from the prefetch: the same pixels.
    showPage(menu, shown);
    MenuModeImages::waitForPrefetch();
    MenuModeImages::clearPictureCache();
    showPage(menu, shown - 1);
    showPage(menu, shown);
    MenuModeImages::waitForPrefetch(); // P04 shown: its neighbours are read
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray kept = original.readAll();
    original.close();
    overwrite(Qt::green); // the file now holds another picture, same size and time
    showPage(menu, shown + 1);
    spin(20);
    EXPECT_EQ(tileOf(menu, dishCode)->grab().toImage(), fromFileTile) << "the prefetched picture shows";

    // Without the prefetch the file is read at the showing.
    MenuModeImages::clearPictureCache();
    showPage(menu, shown);
    MenuModeImages::waitForPrefetch();
    MenuModeImages::clearPictureCache();
    showPage(menu, shown + 1);
    spin(20);
    EXPECT_NE(shownColour(), fromFile) << "read from the file at the showing";

    QFile restore(file);
    ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
    restore.write(kept);
}

// The pictures asked for pages beside the one shown are passed over where
// their decoding has not started when the menu closes: nothing is decoded
// for pages that are gone, and the pictures can be asked for again.
TEST_F(MainScreen, PicturesAskedForAClosedMenuAreNotDecoded)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    MenuModeImages::waitForPrefetch();
    MenuModeImages::clearPictureCache();
    // The pictures of pages that are not on display.
    QList<MenuModeImages::PictureRequest> requests;
    QStringList files;
    const auto &pages = MenuData::sharedInstance().mmPageManage->pageList;
    for (size_t i = pages.size(); i-- > 2 && files.size() < 4;) {
        for (const MenuModeImages::PictureRequest &request : FeesItemView::pictureRequests(pages[i])) {
            const QString file = request.candidates.last();
            if (QFileInfo(file).isFile() && !files.contains(file)) {
                requests.append(request);
                files.append(file);
            }
        }
    }
    ASSERT_GE(files.size(), 2);

    // The worker is busy while they are asked for and the menu closes.
    QSemaphore go;
    MenuModeImages::prefetchThread().start([&go] { go.acquire(); });
    MenuModeImages::prefetchPictures(requests);
    const QPointer<MMMainViewCtl> guard(menu);
    menu->dismiss(false);
    ASSERT_TRUE(waitFor([guard] { return guard.isNull(); }));
    go.release();
    MenuModeImages::waitForPrefetch();
    for (const QString &file : std::as_const(files))
        EXPECT_FALSE(MenuModeImages::isPictureKept(file)) << qPrintable(file);

    // Asked again, they are decoded.
    MenuModeImages::prefetchPictures(requests);
    MenuModeImages::waitForPrefetch();
    for (const QString &file : std::as_const(files))
        EXPECT_TRUE(MenuModeImages::isPictureKept(file)) << qPrintable(file);
}

// Whatever closes over the menu, an alert or the cart with the keyboard in
// its head-count field, the arrow keys typed next turn the pages; over the
// picture or the pop-up, they stay with these.
TEST_F(MainScreen, ThePagesHaveTheKeysAgainWhenAnAlertOrTheCartCloses)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testsupport::activateWindow());
    cart()->updateShopCart(dish(QStringLiteral("1022")), 1, MMShopCartOperaction::Alert);
    struct Case
    {
        const char *name;
        std::function<void()> openAndClose;
    };
    const std::vector<Case> cases = {
        {"an alert",
         [] {
             platform::AlertView *alert = platform::Alerts::notice(QStringLiteral("通知"));
             testsupport::fingerTap(alert->findChild<QPushButton *>(QStringLiteral("alertButton0")));
         }},
        {"the cart, typed in",
         [&] {
             testsupport::fingerTap(menu->btnSelected);
             MMShopCartViewCtl *cartScreen = nullptr;
             ASSERT_TRUE(waitFor([&] { return (cartScreen = qobject_cast<MMShopCartViewCtl *>(top())) != nullptr; }));
             testsupport::fingerTap(cartScreen->manCountTextField);
             testsupport::typeAtKeyboard(QStringLiteral("3"));
             testsupport::fingerTap(cartScreen->btnBack);
             ASSERT_TRUE(waitFor([&] { return top() == menu; }));
         }},
    };
    int page = 1;
    for (const Case &c : cases) {
        c.openAndClose();
        testsupport::flush();
        QTest::keyClick(platform::ScreenHost::window()->windowHandle(), Qt::Key_Right);
        ++page;
        EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("%1/15").arg(page)) << c.name;
    }

    // Over the dish picture or the customisation pop-up, the keys stay with
    // them when an alert closes: no page turns beneath.
    const MMShopCartInfoPtr line = cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1022")));
    const std::vector<Case> covers = {
        {"the picture", [&] { menu->foodImageClick(dish(QStringLiteral("1022"))); }},
        {"the pop-up", [&] { menu->showCustomViewCtl(line, menu, true); }},
    };
    for (const Case &c : covers) {
        c.openAndClose();
        platform::AlertView *alert = platform::Alerts::notice(QStringLiteral("通知"));
        testsupport::fingerTap(alert->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        testsupport::flush();
        EXPECT_NE(testsupport::keyboardHolder(), menu->collectionView) << c.name;
        QTest::keyClick(platform::ScreenHost::window()->windowHandle(), Qt::Key_Right);
        EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("%1/15").arg(page)) << c.name;
    }
}

// The page-mode menu keeps its own gestures under a finger delivered through
// the window: a swipe turns the page, a short one springs back, a drag on the
// page list scrolls it, and a tap on a tile's button still adds at once.
TEST_F(MainScreen, UnderAFingerThePagesTurnAsPagesAndATapStillAdds)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    showPage(menu, pageIndex(QStringLiteral("P04")));
    ASSERT_EQ(menu->labPageNumber->text(), QStringLiteral("4/15"));
    EXPECT_FALSE(platform::KineticScroll::isKinetic(menu->pageTableView)) << "the page list drags its own way";

    const QRect area = menu->collectionView->rect();
    testsupport::fingerDrag(menu->collectionView, QPoint(area.width() - 100, 300), QPoint(-400, 0), 0);
    spin(50);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("5/15")) << "a swipe turns the page";
    testsupport::fingerDrag(menu->collectionView, QPoint(600, 300), QPoint(-40, 0), 0);
    spin(50);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("5/15")) << "a short drag springs back";
    testsupport::fingerDrag(menu->collectionView, QPoint(200, 300), QPoint(400, 0), 0);
    spin(50);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("4/15")) << "and back";

    FeesItemView *single = tileOf(menu, QStringLiteral("1022"));
    ASSERT_NE(single, nullptr);
    testsupport::fingerTapThroughWindow(single->clickButton, single->clickButton->rect().center());
    const MMShopCartInfoPtr line = cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1022")));
    ASSERT_TRUE(line) << "a tap adds at once";
    EXPECT_EQ(line->num, 1.0f);

    // The page list scrolls under a drag when it holds more than it shows.
    QScrollBar *down = menu->pageTableView->verticalScrollBar();
    if (down->maximum() > 0) {
        const int before = down->value();
        const QPoint inList = menu->pageTableView->viewport()->rect().center();
        testsupport::fingerDrag(menu->pageTableView->viewport(), inList, QPoint(0, -60));
        EXPECT_GT(down->value(), before) << "a drag on the page list scrolls it";
    }
}
