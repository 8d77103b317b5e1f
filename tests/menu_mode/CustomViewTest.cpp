// The customisation pop-up over the page-mode menu with the sample
// restaurant: its chooser, totals with surcharges, option tables, the save
// and its refusals, and the closing paths.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "cart/PropertyList.h"
#include "dish/SpecificationCountView.h"
#include "dish/SpecificationView.h"
#include "menu_mode/ButtonMeasure.h"
#include "menu_mode/HeaderView.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMOrderRequest.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/OptionCell.h"
#include "menu_mode/ScrollNavBar.h"
#include "platform/Alert.h"
#include "support/ScreenWaits.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <cmath>

using namespace menumodetest;

namespace {

class CustomView : public MenuModeTest
{
protected:
    // The pop-up on the menu for the dish's line (made with that quantity).
    MMCustomView *open(const QString &code, float num, bool hasItem, int sizeIndex = 0)
    {
        menu = openMenu();
        if (!menu)
            return nullptr;
        const FoodItemPtr food = dish(code);
        const MMShopCartInfoPtr line = cart()->updateShopCart(food, num, MMShopCartOperaction::Alert);
        line->selSpec = food->foodSpec[size_t(sizeIndex)];
        menu->showCustomViewCtl(line, menu, hasItem);
        return menu->customView();
    }
    // Taps the row of a table, as a finger on the row's empty part does.
    static void tapRow(MMTableView *table, int section, int row)
    {
        MMTableViewCell *cell = table->cellForRowAtIndexPath(section, row);
        ASSERT_NE(cell, nullptr) << "row " << row;
        tap(cell);
    }
    static QStringList lastNotices()
    {
        QStringList messages;
        for (const platform::AlertSpec &spec : platform::Alerts::history())
            messages << spec.message;
        return messages;
    }
    MMMainViewCtl *menu = nullptr;
};

} // namespace

TEST_F(CustomView, ShowsTheLineWithMemberRow)
{
    MMCustomView *custom = open(QStringLiteral("1028"), 2, true);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->foodNameLabel->text(), QStringLiteral("清炒时蔬"));
    EXPECT_EQ(custom->foodPriceUnitLabel->text(), QStringLiteral("¥26/例"));
    EXPECT_EQ(custom->foodNumberLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("¥52.0"));
    EXPECT_EQ(custom->vipPriceLable->text(), QStringLiteral("¥24/例"));
    EXPECT_EQ(custom->vipCount->text(), QStringLiteral("2"));
    EXPECT_EQ(custom->vipTotalPrice->text(), QStringLiteral("48.0"));
    EXPECT_TRUE(custom->modelExists);
    EXPECT_EQ(custom->foodItemNumber, 2.0f);
    EXPECT_EQ(custom->homeView->geometry(), QRect(150, 50, 724, 668));
    ASSERT_NE(custom->specView, nullptr);
    EXPECT_EQ(custom->specView->countLable->text(), QStringLiteral("2"));
}

TEST_F(CustomView, HalfPortionOnlyForDishesThatOfferOne)
{
    // 青禾烤鸭 comes whole or as its own half size and offers no half
    // portion (its enable_half is empty); 东坡肉 offers one.
    MMCustomView *custom = open(QStringLiteral("1011"), 1, false);
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(dish(QStringLiteral("1011"))->enable_half.isEmpty());
    ASSERT_NE(custom->specView, nullptr);
    EXPECT_FALSE(custom->specView->halfButton->isVisible());
    EXPECT_TRUE(custom->specView->minusButton->isVisible());
    tap(custom->backButton);
    ASSERT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));

    custom = open(QStringLiteral("1013"), 1, false);
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(dish(QStringLiteral("1013"))->enable_half, QStringLiteral("1"));
    ASSERT_TRUE(custom->specView->halfButton->isVisible());
    tap(custom->specView->halfButton);
    EXPECT_EQ(custom->shopCartInfo->num, 0.5f);
    EXPECT_EQ(custom->foodNumberLabel->text(), QStringLiteral("0.5"));
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("34.0"));
}

TEST_F(CustomView, TitleBarPagesAndMeasures)
{
    MMCustomView *custom = open(QStringLiteral("1028"), 1, true);
    ASSERT_NE(custom, nullptr);
    ScrollNavBar *bar = custom->topNavBar;
    ASSERT_EQ(bar->btnList.size(), 4);
    const int xs[] = {5, 155, 305, 455};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar->btnList[i]->geometry(), QRect(xs[i], 0, 145, 40)) << i;
    EXPECT_EQ(bar->titleScrollView->geometry(), QRect(4, 0, 620, 50));
    EXPECT_EQ(bar->titleColor(0), QColor(0, 174, 0));
    EXPECT_EQ(bar->titleColor(1), QColor(92, 92, 92));

    tap(bar->btnList[2]);
    EXPECT_EQ(bar->segmentScroll->contentOffsetX(), 1256);
    EXPECT_EQ(bar->nLastIndex, 2);
    EXPECT_EQ(bar->titleColor(2), QColor(0, 174, 0));
    EXPECT_EQ(bar->titleColor(0), QColor(Qt::black));
    EXPECT_EQ(bar->moveAnimation.toValue, QPointF(305 + 72.5, 45));

    // A swipe of the pages marks the title of the page reached.
    drag(bar->segmentScroll, QPoint(500, 300), QPoint(200, 300));
    EXPECT_EQ(bar->segmentScroll->contentOffsetX(), 1884);
    EXPECT_EQ(bar->nLastIndex, 3);
    EXPECT_EQ(bar->titleColor(3), QColor(0, 174, 0));

    // A title of 200 points at size 15 gets a button 210 wide.
    const QFont small = MMViews::systemFont(15);
    EXPECT_EQ(ButtonMeasure::getWidthWithTitle(QStringLiteral("规格数量"), small),
              std::ceil(QFontMetricsF(small).horizontalAdvance(QStringLiteral("规格数量"))));
    EXPECT_GT(ButtonMeasure::getHeightByWidth(10, QStringLiteral("很长的标题很长的标题"), small), 0);
}

TEST_F(CustomView, PracticeKindsOpenAndSurchargesCount)
{
    MMCustomView *custom = open(QStringLiteral("1028"), 2, true);
    ASSERT_NE(custom, nullptr);
    MMTableView *table = custom->zuofaTableView;
    ASSERT_FALSE(custom->iszhanshuzuofa);
    ASSERT_EQ(table->numberOfSections(), 2);
    auto *header = qobject_cast<HeaderView *>(table->headerViewForSection(1));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->headerName->text(), QStringLiteral("加料[4]"));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);

    // Open 加料: the return row, then its memos.
    tap(header);
    ASSERT_EQ(table->numberOfSections(), 1);
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    auto *egg = qobject_cast<MultiCell *>(table->cellForRowAtIndexPath(0, 1));
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->multiNameLabel->text(), QStringLiteral("加蛋"));
    EXPECT_EQ(egg->describeTextLabel->text(), QStringLiteral("每例加价¥2"));
    tapRow(table, 0, 1); // 加蛋: 2 a portion
    tapRow(table, 0, 3); // 加饭: 2 a line
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("58.0")); // 26 x 2 + 2 x 2 + 2
    tapRow(table, 0, 3);
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("56.0"));
    tapRow(table, 0, 3);

    // The return row leads back to the kinds; a reused return row has one picture.
    tapRow(table, 0, 0);
    EXPECT_EQ(table->numberOfSections(), 2);
    tap(qobject_cast<HeaderView *>(table->headerViewForSection(0)));
    MMTableViewCell *returnRow = table->cellForRowAtIndexPath(0, 0);
    ASSERT_NE(returnRow, nullptr);
    const auto images = [returnRow] {
        int shown = 0;
        for (MMImageView *image : returnRow->findChildren<MMImageView *>()) {
            if (!image->isHidden())
                ++shown;
        }
        return shown;
    };
    waitFor([&] { return images() == 1; });
    EXPECT_EQ(images(), 1);

    // Serving modes: exactly one chosen.
    MMTableView *modes = custom->qicaifangshiTableView;
    ASSERT_EQ(modes->numberOfRowsInSection(0), 3);
    tapRow(modes, 0, 2);
    tapRow(modes, 0, 2);
    int chosen = 0;
    for (int r = 0; r < 3; ++r)
        chosen += qobject_cast<RadioCell *>(modes->cellForRowAtIndexPath(0, r))->isChosen() ? 1 : 0;
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("58.0")) << "serving modes add nothing";

    // Save keeps the memos, the text and the serving mode on the line and in the saved cart.
    custom->zuofaTextView->setPlainText(QStringLiteral("少放盐"));
    const MMShopCartInfoPtr line = custom->shopCartInfo;
    tap(custom->saveButton);
    EXPECT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));
    ASSERT_EQ(line->selMemoInfoArr.size(), 2u);
    EXPECT_EQ(line->selMemoInfoArr[0]->memoInfoName, QStringLiteral("加蛋"));
    EXPECT_EQ(line->selMemoInfoArr[1]->memoInfoName, QStringLiteral("加饭"));
    EXPECT_EQ(line->inputMemo, QStringLiteral("少放盐"));
    EXPECT_EQ(line->qcfs->name, QStringLiteral("*加急"));
    // A restart finds the customisation in the saved cart.
    MMShopCartManage restored;
    restored.readPList();
    const MMShopCartInfoPtr back = restored.getShopCartInfoWithFoodItem(dish(QStringLiteral("1028")));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->selMemoInfoArr.size(), 2u);
    EXPECT_EQ(back->selMemoInfoArr[1]->memoInfoName, QStringLiteral("加饭"));
    EXPECT_EQ(back->inputMemo, QStringLiteral("少放盐"));
    EXPECT_EQ(back->qcfs->name, QStringLiteral("*加急"));
}

TEST_F(CustomView, SavingALineWithMemosReplacesItsMemos)
{
    // A line of 清炒时蔬 (26) x 2 saved with 加蛋 (2 a portion) and 加饭 (2 a line).
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const FoodItemPtr greens = dish(QStringLiteral("1028"));
    const MMShopCartInfoPtr line = cart()->updateShopCart(greens, 2, MMShopCartOperaction::Alert);
    const MemoKindPtr extras = MenuData::sharedInstance().foodMemoOper->memoPracKind.at(1);
    ASSERT_EQ(extras->kindName, QStringLiteral("加料"));
    const MemoInfoPtr egg = extras->memoInfoArr.at(0);
    const MemoInfoPtr rice = extras->memoInfoArr.at(2);
    ASSERT_EQ(egg->memoInfoName, QStringLiteral("加蛋"));
    ASSERT_EQ(rice->memoInfoName, QStringLiteral("加饭"));
    line->selMemoInfoArr = {egg, rice};
    cart()->writePList();
    ASSERT_EQ(line->getSelfTotal(), 58.0f);

    // Open it again, untick 加饭, save.
    menu->showCustomViewCtl(line, menu, true);
    MMCustomView *custom = menu->customView();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("¥58.0"));
    MMTableView *table = custom->zuofaTableView;
    tap(qobject_cast<HeaderView *>(table->headerViewForSection(1)));
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_TRUE(qobject_cast<MultiCell *>(table->cellForRowAtIndexPath(0, 1))->isChosen());
    EXPECT_TRUE(qobject_cast<MultiCell *>(table->cellForRowAtIndexPath(0, 3))->isChosen());
    tapRow(table, 0, 3);
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("56.0"));
    tap(custom->saveButton);
    EXPECT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));

    // The line, its total, the order and the saved cart hold 加蛋 once.
    ASSERT_EQ(line->selMemoInfoArr.size(), 1u);
    EXPECT_EQ(line->selMemoInfoArr[0], egg);
    EXPECT_EQ(line->getSelfTotal(), 56.0f);
    EXPECT_EQ(cart()->getShopCartAllTotal(), 56.0f);
    const QString order =
        MMOrderRequest::buildRequest(RequestIdentity{QStringLiteral("DC"), QStringLiteral("001"),
                                                     QStringLiteral("0000ABC345")},
                                     *cart(), QString())
            .join(QLatin1Char('\n'));
    EXPECT_EQ(order.count(QStringLiteral("\"no\":\"") + egg->memoInfoCode + QLatin1Char('"')), 1) << order.toStdString();
    EXPECT_EQ(order.count(QStringLiteral("\"no\":\"") + rice->memoInfoCode + QLatin1Char('"')), 0);
    MMShopCartManage restored;
    restored.readPList();
    const MMShopCartInfoPtr back = restored.getShopCartInfoWithFoodItem(greens);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->selMemoInfoArr.size(), 1u);
    EXPECT_EQ(back->selMemoInfoArr[0]->memoInfoCode, egg->memoInfoCode);
    EXPECT_EQ(back->getSelfTotal(), 56.0f);
}

TEST_F(CustomView, ExclusiveMethodsChooseOne)
{
    // 麻婆豆腐 has methods of its own: 微辣, 中辣, 特辣 and 加肉 (6 a portion).
    MMCustomView *custom = open(QStringLiteral("1023"), 2, true);
    ASSERT_NE(custom, nullptr);
    MMTableView *table = custom->zuofaTableView;
    ASSERT_TRUE(custom->iszhanshuzuofa);
    ASSERT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    ASSERT_EQ(table->numberOfRowsInSection(0), 4);
    tapRow(table, 0, 3);
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("68.0")); // 28 x 2 + 6 x 2
    tapRow(table, 0, 0);
    tapRow(table, 0, 0);
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("56.0"));
    int chosen = 0;
    for (int r = 0; r < 4; ++r)
        chosen += qobject_cast<RadioCell *>(table->cellForRowAtIndexPath(0, r))->isChosen() ? 1 : 0;
    EXPECT_EQ(chosen, 1);
    tap(custom->saveButton);
    ASSERT_TRUE(custom->shopCartInfo->selItemRequest);
    EXPECT_EQ(custom->shopCartInfo->selItemRequest->memoInfoName, QStringLiteral("微辣"));
}

TEST_F(CustomView, TheMemberTotalFollowsEveryPracticeTap)
{
    // A tap on a practice row, the return row included, rewrites the member
    // total with the line total: the same surcharges at the member price.
    const auto tapNamed = [](MMTableView *table, const QString &name) {
        for (MMTableViewCell *cell : table->visibleCells()) {
            auto *option = qobject_cast<OptionCell *>(cell);
            if (option && option->nameLabel()->text() == name) {
                testsupport::fingerTap(cell);
                return true;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return false;
    };
    const auto totals = [](MMCustomView *custom) {
        return std::make_pair(custom->foodPriceLabel->text(), custom->vipTotalPrice->text());
    };
    using Totals = std::pair<QString, QString>;

    // 扬州炒饭 (22, member 20), its own practice 加蛋 at 3 a portion.
    MMCustomView *custom = open(QStringLiteral("1061"), 1, true);
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(custom->iszhanshuzuofa);
    ASSERT_TRUE(tapNamed(custom->zuofaTableView, QStringLiteral("加蛋")));
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("25.0"), QStringLiteral("23.0")));
    tap(custom->backButton);
    ASSERT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));

    // 酸菜鱼 大份 (88, member 80): 加肉 (12 a portion), two portions, then
    // 微辣 in its place.
    custom = open(QStringLiteral("1032"), 1, true, 1);
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(tapNamed(custom->zuofaTableView, QStringLiteral("加肉")));
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("100.0"), QStringLiteral("92.0")));
    custom->specView->addButtonClick();
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("200.0"), QStringLiteral("184.0")));
    ASSERT_TRUE(tapNamed(custom->zuofaTableView, QStringLiteral("微辣")));
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("176.0"), QStringLiteral("160.0")));
    EXPECT_TRUE(custom->vipTotalPrice->isVisible());
    tap(custom->backButton);
    ASSERT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));

    // 清炒时蔬 (26, member 24) x 2, an ordinary practice: 加料's 加蛋 at 2 a
    // portion, then the return row.
    custom = open(QStringLiteral("1028"), 2, true);
    ASSERT_NE(custom, nullptr);
    MMTableView *table = custom->zuofaTableView;
    tap(qobject_cast<HeaderView *>(table->headerViewForSection(1)));
    ASSERT_TRUE(tapNamed(table, QStringLiteral("加蛋")));
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("56.0"), QStringLiteral("52.0")));
    ASSERT_TRUE(tapNamed(table, QStringLiteral("加蛋")));
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("52.0"), QStringLiteral("48.0")));
    ASSERT_TRUE(tapNamed(table, QStringLiteral("加蛋")));
    tapRow(table, 0, 0);
    EXPECT_EQ(totals(custom), Totals(QStringLiteral("56.0"), QStringLiteral("52.0")));
    tap(custom->backButton);
    ASSERT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));

    // A member price that is no number shows no member total, before or
    // after a tap.
    dish(QStringLiteral("1061"))->foodSpec.at(0)->vipPrice = QStringLiteral("时价");
    custom = open(QStringLiteral("1061"), 1, true);
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->vipTotalPrice->isHidden());
    ASSERT_TRUE(tapNamed(custom->zuofaTableView, QStringLiteral("加蛋")));
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("25.0"));
    EXPECT_TRUE(custom->vipTotalPrice->isHidden());
    EXPECT_TRUE(custom->vipTotalPrice->text().isEmpty());
}

TEST_F(CustomView, MemoDescriptions)
{
    struct Case
    {
        const char *price;
        const char *type;
        const char *text;
    };
    const Case cases[] = {
        {"2", "1", "加价¥2"}, {"2.50", "0", "每例加价¥2.50"}, {"0", "1", ""},
        {"-1", "1", ""},      {"x", "1", ""},                 {"2", "", ""},
        {"2 ", "1", ""},
    };
    for (const Case &c : cases) {
        MemoInfo memo;
        memo.memoInfoPrice = QLatin1String(c.price);
        memo.addPriceType = QLatin1String(c.type);
        EXPECT_EQ(MMCustomView::memoDescription(memo), QString::fromUtf8(c.text)) << c.price << "/" << c.type;
    }
}

TEST_F(CustomView, SaveRefusals)
{
    // A new line of a dish with two sizes: no size chosen yet.
    MMCustomView *custom = open(QStringLiteral("1028"), 1, false);
    ASSERT_NE(custom, nullptr);
    EXPECT_FALSE(custom->modelExists);
    tap(custom->saveButton);
    EXPECT_EQ(platform::Alerts::topAlert()->title(), QStringLiteral("通知"));
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("请选择菜品规格"));
    platform::Alerts::dismissAll();
    EXPECT_TRUE(custom->isVisible());

    const FoodItemPtr greens = dish(QStringLiteral("1028"));
    custom->specCallBack(QStringLiteral("0"), greens->foodSpec[1], true);
    tap(custom->saveButton);
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("菜品数量不能为0"));
    platform::Alerts::dismissAll();

    custom->specCallBack(QStringLiteral("1000000"), greens->foodSpec[1], true);
    tap(custom->saveButton);
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("输入的数量中有特殊符号"));
    platform::Alerts::dismissAll();

    // A good report: the line follows at once, the save then passes.
    custom->specCallBack(QStringLiteral("2.50"), greens->foodSpec[1], true);
    EXPECT_EQ(custom->foodNumberLabel->text(), QStringLiteral("2.5"));
    EXPECT_EQ(custom->shopCartInfo->selSpec, greens->foodSpec[1]);
    EXPECT_EQ(custom->foodPriceUnitLabel->text(), QStringLiteral("¥36/大例"));
    EXPECT_EQ(custom->foodPriceLabel->text(), QStringLiteral("90.0"));
    EXPECT_EQ(custom->vipTotalPrice->text(), QStringLiteral("82.5"));
    tap(custom->saveButton);
    EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty());
    EXPECT_EQ(custom->shopCartInfo->num, 2.5f);
}

TEST_F(CustomView, TheSizeShownIsTheSizeHeld)
{
    const FoodItemPtr greens = dish(QStringLiteral("1028"));
    auto checked = [](MMCustomView *custom) {
        QStringList units;
        for (QPushButton *b : custom->specView->specView->buttons()) {
            if (b->isChecked())
                units << b->text();
        }
        return units;
    };

    // A new line of a dish with two sizes: no size is shown as chosen, and
    // save asks for one.
    MMCustomView *custom = open(QStringLiteral("1028"), 1, false);
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(custom->specView->specView->buttons().size(), 2);
    EXPECT_TRUE(checked(custom).isEmpty());
    custom->specView->addButtonClick();
    EXPECT_TRUE(checked(custom).isEmpty()) << "a quantity chooses no size";
    tap(custom->saveButton);
    ASSERT_TRUE(platform::Alerts::topAlert());
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("请选择菜品规格"));
    platform::Alerts::dismissAll();

    // A tap shows the size and chooses it.
    tap(custom->specView->specView->buttons().at(0));
    EXPECT_EQ(checked(custom), QStringList{QStringLiteral("例")});
    EXPECT_TRUE(custom->modelExists);
    const MMShopCartInfoPtr line = custom->shopCartInfo;
    tap(custom->saveButton);
    EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty()) << lastNotices().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(waitFor([this] { return menu->customView() == nullptr; })) << "saved and closed";
    EXPECT_EQ(line->selSpec, greens->foodSpec[0]);
    EXPECT_EQ(line->num, 2.0f);

    // The line in the cart opens on its size, shown and held.
    menu->showCustomViewCtl(line, menu, true);
    custom = menu->customView();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(checked(custom), QStringList{QStringLiteral("例")});
    EXPECT_TRUE(custom->modelExists);
}

TEST_F(CustomView, EditingKeepsTheLinesOwnSize)
{
    // The line was saved with the second size; the chooser starts there, so a
    // plus keeps that size and the save passes.
    MMCustomView *custom = open(QStringLiteral("1028"), 1, true, 1);
    ASSERT_NE(custom, nullptr);
    const FoodItemPtr greens = dish(QStringLiteral("1028"));
    ASSERT_NE(custom->specView, nullptr);
    EXPECT_EQ(custom->specView->selectedIndex, 1);
    custom->specView->addButtonClick();
    EXPECT_EQ(custom->shopCartInfo->selSpec, greens->foodSpec[1]);
    EXPECT_EQ(custom->shopCartInfo->num, 2.0f);
    EXPECT_TRUE(custom->modelExists);
    tap(custom->saveButton);
    EXPECT_TRUE(platform::Alerts::history().isEmpty()) << lastNotices().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(custom->shopCartInfo->selSpec, greens->foodSpec[1]);
}

TEST_F(CustomView, ClosingWithoutSaving)
{
    // Back on an existing line: the chooser's quantity stays, the memo ticks do not.
    MMCustomView *custom = open(QStringLiteral("1028"), 1, true);
    ASSERT_NE(custom, nullptr);
    const MMShopCartInfoPtr line = custom->shopCartInfo;
    custom->specView->addButtonClick();
    custom->specView->addButtonClick();
    tap(qobject_cast<HeaderView *>(custom->zuofaTableView->headerViewForSection(0)));
    tap(custom->zuofaTableView->cellForRowAtIndexPath(0, 1));
    tap(custom->backButton);
    EXPECT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));
    EXPECT_EQ(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1028"))), line);
    EXPECT_EQ(line->num, 3.0f);
    EXPECT_TRUE(line->selMemoInfoArr.empty());

    // A tap beside the panel on a new line: the line leaves the cart and the saved cart.
    custom = open(QStringLiteral("1032"), 1, false);
    ASSERT_NE(custom, nullptr);
    tap(custom->homeView);
    EXPECT_TRUE(custom->isVisible()) << "a tap on the panel does not close";
    tap(custom->backView);
    EXPECT_TRUE(waitFor([this] { return !cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("1032"))); }));
    const std::optional<QVariantList> saved = MMShopCartManage::savedEntries();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), 1);
}

TEST(ScrollNavBarAlone, FixedModeAndEmptyLists)
{
    ScrollNavBar bar(QRectF(0, 0, 628, 400));
    bar.initTitle({}, false);
    bar.initSegmentView({});
    EXPECT_TRUE(bar.btnList.isEmpty());
    EXPECT_EQ(bar.segmentScroll, nullptr);

    bar.initTitle({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")}, false);
    ASSERT_EQ(bar.btnList.size(), 4);
    const int xs[] = {0, 157, 314, 471};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar.btnList[i]->geometry(), QRect(xs[i], 0, 157, 40)) << i;
    EXPECT_EQ(bar.titleScrollView->geometry(), QRect(0, 0, 628, 50));
    QWidget *pages[4];
    QList<QWidget *> views;
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        pages[i]->setGeometry(i * 628, 0, 628, 350);
        views << pages[i];
    }
    bar.initSegmentView(views);
    EXPECT_EQ(bar.segmentScroll->contentSize(), QSize(4 * 628, 350));
    EXPECT_EQ(bar.segmentScroll->geometry().topLeft(), QPoint(0, 49)); // 48.5 on the design
    bar.onClickListener(bar.btnList[3]);
    bar.onClickListener(bar.btnList[3]); // the selected title again repeats every step
    EXPECT_EQ(bar.segmentScroll->contentOffsetX(), 1884);
    EXPECT_EQ(bar.moveAnimation.fromValue, QPointF(3 * 157 + 78.5, 45));
    EXPECT_EQ(bar.moveAnimation.toValue, QPointF(3 * 157 + 78.5, 45));
    EXPECT_EQ(bar.titleColor(3), QColor(0, 174, 0));
}

// While the guest types the practice text, a tap on the page around it or
// on its title leaves the keyboard in the text; once the pop-up closes, the
// pages have the keys again.
TEST_F(CustomView, TapsAroundThePracticeTextLeaveItTheKeyboardAndClosingGivesThePagesTheKeys)
{
    MMCustomView *custom = open(QStringLiteral("1028"), 1, true);
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(testsupport::activateWindow());
    ScrollNavBar *bar = custom->topNavBar;
    tap(bar->btnList[2]);
    testsupport::fingerTap(custom->zuofaTextView);
    testsupport::typeAtKeyboard(QStringLiteral("a"));
    const std::vector<testsupport::TapCase> cases = {
        {"the page around the text",
         [&] { testsupport::fingerTapEmptySpot(custom->zuofaTextView->parentWidget()); }},
        {"the page's title", [&] { testsupport::fingerTap(bar->btnList[2]); }},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(testsupport::keyboardStaysAfter(c.tapIt, custom->zuofaTextView, QStringLiteral("b"))) << c.name;
    EXPECT_TRUE(custom->zuofaTextView->toPlainText().endsWith(QStringLiteral("abb")))
        << custom->zuofaTextView->toPlainText().toStdString();

    testsupport::fingerTap(custom->backButton);
    ASSERT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("1/15"));
    QTest::keyClick(platform::ScreenHost::window()->windowHandle(), Qt::Key_Right);
    EXPECT_EQ(menu->labPageNumber->text(), QStringLiteral("2/15")) << "the pages have the keys again";
}

// The practice text paged out of view gives up the keyboard, whether a title
// or a swipe turns the page: a letter typed on another page reaches it not,
// the pop-up has the keys, and paged back the text waits for a tap. The
// saved line asks for what was typed while the text showed, and only that.
TEST_F(CustomView, ThePracticeTextPagedOutOfViewTakesNoKeys)
{
    MMCustomView *custom = open(QStringLiteral("1028"), 1, true);
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(testsupport::activateWindow());
    const MMShopCartInfoPtr line = custom->shopCartInfo;
    ScrollNavBar *bar = custom->topNavBar;
    struct Case
    {
        const char *name;
        QString typed; // on the practice text's page
        std::function<void()> away;
    };
    const Case cases[] = {
        {"the title 做法", QStringLiteral("bc"), [&] { testsupport::fingerTap(bar->btnList[1]); }},
        {"the title 规格数量", QStringLiteral("d"), [&] { testsupport::fingerTap(bar->btnList[0]); }},
        {"a swipe on to 上菜方式", QStringLiteral("e"),
         [&] { drag(bar->segmentScroll, QPoint(500, 200), QPoint(200, 200)); }},
    };
    QString typed;
    for (const Case &c : cases) {
        testsupport::fingerTap(bar->btnList[2]);
        ASSERT_EQ(bar->segmentScroll->contentOffsetX(), 1256) << c.name;
        EXPECT_NE(testsupport::keyboardHolder(), custom->zuofaTextView) << c.name << ": paged back, no keyboard";
        testsupport::fingerTap(custom->zuofaTextView);
        testsupport::typeAtKeyboard(c.typed);
        typed += c.typed;
        c.away();
        EXPECT_NE(bar->segmentScroll->contentOffsetX(), 1256) << c.name;
        EXPECT_EQ(testsupport::keyboardHolder(), custom) << c.name;
        testsupport::typeAtKeyboard(QStringLiteral("Z"));
        EXPECT_EQ(custom->zuofaTextView->toPlainText(), typed) << c.name;
    }
    testsupport::fingerTap(custom->saveButton);
    ASSERT_TRUE(waitFor([this] { return menu->customView() == nullptr; }));
    EXPECT_EQ(line->inputMemo, QStringLiteral("bcde"));
}
