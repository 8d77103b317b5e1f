// The page-mode cart's rows, the table picker's tile and the memo text
// view's centring, filled from lines of the sample restaurant.
#include "CartScreenEnv.h"

#include "foundation/BundleImages.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartCell.h"
#include "menu_mode/MMShopCartHCell.h"
#include "menu_mode/MMShopCartPkgCell.h"
#include "menu_mode/MMShopCartPkgHCell.h"
#include "menu_mode/SeatGroupCell.h"
#include "menu_mode/TextViewVertical.h"
#include "model/FoodMemoOper.h"
#include "model/UserInfoModel.h"
#include "support/ShownText.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace mmcarttest;

namespace {

// Helpers for reading a set-meal list and for logging a member in, on top of the cart screen's own
// set-up.
class CartRows : public CartScreenTest
{
protected:
    // Turns a set-meal list into one "name|quantity|unit" string per chosen item by reading its
    // direct child labels in threes; labels inside deeper widgets are not read, and a last group
    // short of three is dropped.
    static QStringList packageTexts(QWidget *packageView)
    {
        QStringList lines;
        const auto labels = packageView->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i + 2 < labels.size(); i += 3)
            lines << labels[i]->text() + QLatin1Char('|') + labels[i + 1]->text() + QLatin1Char('|')
                         + labels[i + 2]->text();
        return lines;
    }
    // Any card number makes the rows price lines at the member price, as the first row test shows.
    static void logMemberIn() { UserInfoModel::shareInstance()->card_no = QStringLiteral("8800123"); }
};

} // namespace

TEST_F(CartRows, CollapsedDishRowShowsQuantityUnitAndTheTotalOfWhoeverIsLoggedIn)
{
    // Two at 68 give ¥136.0; logged in as a member, two at 62 give ¥124.0.
    const MMShopCartInfoPtr line = add(QStringLiteral("1013"), 2); // 东坡肉 68, member 62
    MMShopCartCell row;
    row.resize(1024, 50);
    row.setMyShopCartInfo(line);
    EXPECT_EQ(row.nameLabel->text(), QStringLiteral("东坡肉"));
    EXPECT_EQ(row.amountLabel->text(), QStringLiteral("2.0"));
    EXPECT_EQ(row.unitLabel->text(), QStringLiteral("份"));
    EXPECT_EQ(row.moneyLabel->text(), QStringLiteral("¥136.0"));
    EXPECT_EQ(row.servingModeLabel->text(), QStringLiteral("!即起"));

    // The row is filled again after each login change, and its total follows whoever is logged in
    // at that fill.
    logMemberIn();
    row.setMyShopCartInfo(line);
    EXPECT_EQ(row.moneyLabel->text(), QStringLiteral("¥124.0"));
    UserInfoModel::shareInstance()->clearUserInfo();
    row.setMyShopCartInfo(line);
    EXPECT_EQ(row.moneyLabel->text(), QStringLiteral("¥136.0"));

    // The quantity keeps one decimal, so half a portion reads 0.5 just as two read 2.0.
    line->num = 0.5f;
    row.setMyShopCartInfo(line);
    EXPECT_EQ(row.amountLabel->text(), QStringLiteral("0.5"));
}

// A guest who picks several of the sample's practices and tastes and types
// a wish of their own fills more than the memo column: both rows end the
// memos in "…" within it.
TEST_F(CartRows, MemosTooLongForTheirColumnEndInAnEllipsis)
{
    // Two practices and four tastes from the catalogue's memos; each lookup must find its memo
    // before the rows are filled.
    const MMShopCartInfoPtr line = add(QStringLiteral("1021")); // 宫保鸡丁: the catalogue's memos
    const FoodMemoOper &memos = *menu().foodMemoOper;
    for (const char *code : {"0103", "0104"})
        line->selMemoInfoArr.push_back(FoodMemoOper::findMemo(memos.memoPracKind, QLatin1String(code)));
    for (const char *code : {"0202", "0205", "0206", "0207"})
        line->selMemoInfoArr.push_back(FoodMemoOper::findMemo(memos.memoTasteKind, QLatin1String(code)));
    for (const MemoInfoPtr &memo : line->selMemoInfoArr)
        ASSERT_TRUE(memo);
    line->inputMemo = QStringLiteral("花生米多放");
    // The full memo text: practices, then tastes, then the guest's own wish, joined by single
    // spaces.
    const QString remark = QStringLiteral("干煸 少油 微辣 少盐 免葱 免蒜 花生米多放");

    MMShopCartCell collapsed;
    collapsed.resize(1024, 50);
    collapsed.setMyShopCartInfo(line);
    MMShopCartHCell expanded;
    expanded.resize(1024, 100);
    expanded.setMyShopCartInfo(line);
    for (MMShopCartTableCell *row : {static_cast<MMShopCartTableCell *>(&collapsed),
                                     static_cast<MMShopCartTableCell *>(&expanded)}) {
        // Failures name the row class, since both rows run the same checks.
        SCOPED_TRACE(row->metaObject()->className());
        row->layoutIfNeeded();
        EXPECT_EQ(row->remarkLabel->text(), remark);
        // What the label actually paints; text() keeps the whole memo while the painted text is
        // cut to end in U+2026.
        const QString shown = testsupport::shownText(row->remarkLabel);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
        // The cut text is the start of the memo less its ellipsis, keeps at least five of its
        // characters and is no wider than the label.
        EXPECT_TRUE(remark.startsWith(shown.chopped(1))) << qPrintable(shown);
        EXPECT_GE(shown.size(), 6) << qPrintable(shown);
        EXPECT_LE(row->remarkLabel->fontMetrics().horizontalAdvance(shown), row->remarkLabel->width());
        // The name and the other columns fit.
        for (QLabel *label : std::initializer_list<QLabel *>{row->nameLabel, row->amountLabel, row->unitLabel,
                                                             row->moneyLabel, row->servingModeLabel})
            EXPECT_EQ(testsupport::shownText(label), label->text());
    }
}

TEST_F(CartRows, CollapsedRowFramesFollowTheScreenWidth)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1013"));
    MenuTools::setScaleSource([] { return QSizeF(2048, 1536); });
    {
        MMShopCartCell row;
        row.resize(2048, 100);
        row.setMyShopCartInfo(line);
        row.layoutIfNeeded();
        EXPECT_EQ(row.nameLabel->geometry(), QRect(10 + 120, 10, 600, 80));
        // The memo column ends at the inset's right edge, not 20 points past it.
        EXPECT_EQ(row.remarkLabel->geometry(), QRect(10 + 1600, 10, 2048 - 10 - 1610, 80));
        EXPECT_EQ(row.feesImg->geometry(), QRect(10, 10, 80, 80));
    }
    MenuTools::setScaleSource({});
}

// The design's memo column runs past the row's right edge; in every row,
// on a screen of the design's size or twice it, the memo label starts where
// the design puts it and ends inside the row (the collapsed single-dish
// row inside its inset, like its other labels).
TEST_F(CartRows, TheMemoColumnEndsInsideTheRow)
{
    // One single dish and one set meal, to fill the two single-dish rows and the two set-meal
    // rows.
    const MMShopCartInfoPtr dish = add(QStringLiteral("1013"));
    const MMShopCartInfoPtr meal = add(QStringLiteral("1071"));
    using Make = std::function<std::unique_ptr<MMShopCartTableCell>(int width)>;
    // Sizes, fills and lays out a freshly made row, then hands it over in a unique_ptr so each
    // case frees its own row.
    const auto made = [](auto *row, const MMShopCartInfoPtr &line, int width) {
        row->resize(width, 150);
        row->setMyShopCartInfo(line);
        row->layoutIfNeeded();
        return std::unique_ptr<MMShopCartTableCell>(row);
    };
    struct Case
    {
        const char *name;
        Make make;
        int fixedX, scaledX; // x = fixedX + scaledX x the screen's scale
        int inset;           // how far in from the row's right edge it ends at most
        bool scaled;
    };
    const Case cases[] = {
        {"collapsed dish", [&](int w) { return made(new MMShopCartCell, dish, w); }, 10, 800, 10, true},
        {"expanded dish", [&](int w) { return made(new MMShopCartHCell, dish, w); }, 0, 810, 0, true},
        {"collapsed set meal", [&](int w) { return made(new MMShopCartPkgCell, meal, w); }, 810, 0, 0, false},
        {"expanded set meal", [&](int w) { return made(new MMShopCartPkgHCell, meal, w); }, 810, 0, 0, false},
    };
    for (const int screenWidth : {1024, 2048}) {
        MenuTools::setScaleSource([screenWidth] { return QSizeF(screenWidth, screenWidth * 3 / 4); });
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << screenWidth);
            const std::unique_ptr<MMShopCartTableCell> row = c.make(screenWidth);
            const QRect remark = row->remarkLabel->geometry();
            // Only the single-dish rows grow with the screen; the set-meal rows keep their design
            // position and width on both widths.
            const int scale = c.scaled ? screenWidth / 1024 : 1;
            // Worked: the collapsed dish on 2048 starts at 10 + 800 × 2048 / 1024 = 1610; a
            // set-meal row stays at 810 on both widths.
            EXPECT_EQ(remark.x(), c.fixedX + c.scaledX * screenWidth / 1024);
            EXPECT_LE(remark.x() + remark.width(), screenWidth - c.inset);
            // The width is the design's, cut at the inset: on 1024 the collapsed dish gets
            // min(224, 1024 − 10 − 810) = 204, the expanded dish min(224, 214) = 214, and a set
            // meal on 2048 keeps its full 224.
            EXPECT_EQ(remark.width(), std::min(224 * scale, screenWidth - c.inset - remark.x()));
        }
    }
    MenuTools::setScaleSource({});
}

TEST_F(CartRows, MissingPictureShowsTheErrorPicture)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1013"));
    MMShopCartCell row;
    row.setMyShopCartInfo(line);
    // Both pictures are turned into ARGB32 so they are compared by their pixels, not by how they
    // are stored.
    const QImage shown = row.feesImg->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage error = BundleImages::imageNamed(QStringLiteral("image_error.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(error.isNull());
    EXPECT_EQ(shown, error);

    // The thumbnail "ff" + name + ".jpg" of the configuration folder when there is one.
    QImage thumb(20, 20, QImage::Format_RGB32);
    thumb.fill(Qt::red);
    // Once the thumbnail is in the configuration folder, filling the row again shows it at its own
    // 20 × 20 size in place of the error picture.
    ASSERT_TRUE(thumb.save(MenuTools::getConfigDir() + QStringLiteral("ff东坡肉.jpg")));
    row.setMyShopCartInfo(line);
    EXPECT_EQ(row.feesImg->pixmap().size(), QSize(20, 20));
}

TEST_F(CartRows, NamesArePurpleForTemporaryDishesAndInTheExpandedRowForChangeablePrices)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1021"));
    // The purple that marks flagged names in both rows.
    const QColor purple = QColor::fromRgbF(0.5f, 0.0f, 0.5f);
    auto colour = [](QLabel *label) { return label->palette().color(QPalette::WindowText); };
    MMShopCartCell collapsed;
    MMShopCartHCell expanded;

    struct Case
    {
        bool isTemp, canChgPrice;
        bool collapsedPurple, expandedPurple, priceShown;
    };
    // A plain dish has no purple; a temporary dish is purple in both rows with its price hidden; a
    // changeable price makes only the expanded row's name purple and shows its price and change
    // button.
    for (const Case &c : {Case{false, false, false, false, false}, Case{true, false, true, true, false},
                          Case{false, true, false, true, true}}) {
        line->foodItem->isTemp = c.isTemp;
        line->foodItem->canChgPrice = c.canChgPrice;
        collapsed.setMyShopCartInfo(line);
        expanded.setMyShopCartInfo(line);
        EXPECT_EQ(colour(collapsed.nameLabel) == purple, c.collapsedPurple) << c.isTemp << c.canChgPrice;
        EXPECT_EQ(colour(expanded.nameLabel) == purple, c.expandedPurple) << c.isTemp << c.canChgPrice;
        EXPECT_EQ(!expanded.nowPriceLabel->isHidden(), c.priceShown);
        EXPECT_EQ(!expanded.changeButton->isHidden(), c.priceShown);
    }
    // An unchanged price shows 0; a changed one as a number.
    EXPECT_EQ(expanded.nowPriceLabel->text(), QStringLiteral("0"));
    // The changed price is shown as a number, so its leading zeros go: "007" reads 7.
    line->chgPrice = QStringLiteral("007");
    expanded.setMyShopCartInfo(line);
    EXPECT_EQ(expanded.nowPriceLabel->text(), QStringLiteral("7"));
}

TEST_F(CartRows, ExpandedRowReportsEachButtonWithItsOwnValue)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1021"));
    line->foodItem->canChgPrice = true;
    MMShopCartHCell row;
    row.resize(1024, 100);
    row.setMyShopCartInfo(line);
    // The serving-mode button carries the same text as the serving-mode label.
    EXPECT_EQ(row.servingModeButton->text(), row.servingModeLabel->text());
    EXPECT_EQ(row.addOneButton->text(), QStringLiteral("＋1"));
    EXPECT_EQ(row.deleteButton->text(), QStringLiteral(" 删 除 "));
    EXPECT_EQ(row.alertButton->text(), QStringLiteral(" 修 改 "));

    // Without a callback a tap does nothing.
    tap(row.deleteButton);

    std::vector<std::pair<MMShopCartInfo *, int>> reports;
    // Records which line and which operation code each button reports, as a plain pointer and an
    // int so the vectors compare directly.
    row.shopCartInfoOperaction = [&](const MMShopCartInfoPtr &l, ItemOperaction op) {
        reports.emplace_back(l.get(), int(op));
    };
    // Each of the six buttons is tapped once, and each tap must report this row's line with its
    // own code.
    for (QPushButton *button : {row.addOneButton, row.subOneButton, row.deleteButton, row.alertButton,
                                row.servingModeButton, row.changeButton})
        tap(button);
    const std::vector<std::pair<MMShopCartInfo *, int>> expected{{line.get(), 0}, {line.get(), 1}, {line.get(), 3},
                                                                 {line.get(), 4}, {line.get(), 5}, {line.get(), 6}};
    EXPECT_EQ(reports, expected); // delete is 3, never the cart's 2
}

TEST_F(CartRows, SetMealRowsListTheChosenItemsForTheWholeLine)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1071"), 2); // 商务套餐 58
    ASSERT_TRUE(line->foodItem->isPackage);
    // At least two chosen items are needed so the second item's band and quantity can be checked.
    const int n = int(line->selPackageItemArr.size());
    ASSERT_GE(n, 2);
    // Half of the first item per set meal, times two set meals, makes its list show quantity 1.
    line->selPackageItemArr[0]->num = 0.5f;

    MMShopCartPkgCell collapsed;
    collapsed.resize(1024, 50 + 30 * n);
    collapsed.setMyShopCartInfo(line);
    // The list sits 40 below the row's top, takes 30 per item and spans the row's full width.
    EXPECT_EQ(collapsed.packageView->geometry(), QRect(0, 40, 1024, 30 * n));
    const QStringList lines = packageTexts(collapsed.packageView);
    ASSERT_EQ(lines.size(), n);
    const PackageItem &first = *line->selPackageItemArr[0]->packageItem;
    EXPECT_EQ(lines[0], QStringLiteral(">") + first.foodItemName + QStringLiteral("|1|") + first.unitName);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("|2|"))) << lines[1].toStdString(); // chosen once, two set meals
    const auto labels = collapsed.packageView->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    // The second item's labels sit on its 30-high band: the name from 100 to 363, then 10 further
    // on the quantity from 373 to 453 and the unit from 453 to 553.
    EXPECT_EQ(labels[3]->geometry(), QRect(100, 30, 263, 30));
    EXPECT_EQ(labels[4]->geometry(), QRect(373, 30, 80, 30));
    EXPECT_EQ(labels[5]->geometry(), QRect(453, 30, 100, 30));

    // The collapsed row trims the total, the expanded one does not.
    line->num = 1;
    collapsed.setMyShopCartInfo(line);
    MMShopCartPkgHCell expanded;
    // The expanded row is 100 high plus 30 for each chosen item.
    expanded.resize(1024, 100 + 30 * n);
    expanded.setMyShopCartInfo(line);
    expanded.layoutIfNeeded();
    // floatStr of the total ends in ".0" here; the expanded row shows it as it is, while the
    // collapsed row passes it through MenuTools::quxiaoshudianhoudeling.
    const QString total = MenuTools::floatStr(line->getSelfTotal());
    EXPECT_EQ(expanded.moneyLabel->text(), QStringLiteral("¥") + total);
    EXPECT_EQ(collapsed.moneyLabel->text(), QStringLiteral("¥") + MenuTools::quxiaoshudianhoudeling(total));
    EXPECT_TRUE(expanded.moneyLabel->text().endsWith(QStringLiteral(".0")));
    // The delete button sits at x 840, its 50-point height ending 3 above the row's bottom edge.
    EXPECT_EQ(expanded.deleteButton->geometry(), QRect(840, 100 + 30 * n - 53, 100, 50));
    EXPECT_EQ(packageTexts(expanded.packageView).size(), n);

    // A row filled again with fewer items shows only those.
    line->selPackageItemArr.resize(1);
    // Filling again must drop the labels of items no longer chosen, not only overwrite the first
    // ones.
    expanded.setMyShopCartInfo(line);
    EXPECT_EQ(packageTexts(expanded.packageView).size(), 1);
    // No item: the list is empty and keeps its frame.
    line->selPackageItemArr.clear();
    // The frame from the earlier fill is kept, to check that an empty list leaves it as it was.
    const QRect before = expanded.packageView->geometry();
    expanded.setMyShopCartInfo(line);
    EXPECT_TRUE(packageTexts(expanded.packageView).isEmpty());
    EXPECT_EQ(expanded.packageView->geometry(), before);
}

TEST_F(CartRows, ExpandedSetMealNameColumnMovesWithTheScreenWidth)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1071"));
    // On a 2048-wide screen the name column starts at 300, while quantity and unit stay at 373 and
    // 453 as in the 1024-wide collapsed row.
    MenuTools::setScaleSource([] { return QSizeF(2048, 768); });
    {
        MMShopCartPkgHCell row;
        row.resize(2048, 100 + 30 * int(line->selPackageItemArr.size()));
        row.setMyShopCartInfo(line);
        const auto labels = row.packageView->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_GE(labels.size(), 3);
        EXPECT_EQ(labels[0]->x(), 300);
        EXPECT_EQ(labels[1]->x(), 373);
        EXPECT_EQ(labels[2]->x(), 453);
    }
    MenuTools::setScaleSource({});
}

TEST(TableTile, StateColourAndItsDarkerText)
{
    struct Case
    {
        const char *r, *g, *b, *a;
        QColor back, text;
    };
    // The background channels are the state's hex strings read as bytes, CC to 204 and 33 to 51;
    // each text channel is the background's less 50 but not below 1 (51 to 1, 48 to 1, 128 to 78),
    // and alpha is kept.
    const Case cases[] = {
        {"CC", "33", "33", "FF", QColor(204, 51, 51, 255), QColor(154, 1, 1, 255)},
        {"30", "20", "80", "FF", QColor(48, 32, 128, 255), QColor(1, 1, 78, 255)},
        {"", "", "", "", QColor(0, 0, 0, 0), QColor(1, 1, 1, 0)}, // a table that never got a state
    };
    for (const Case &c : cases) {
        SeatState state;
        state.bgR = QLatin1String(c.r);
        state.bgG = QLatin1String(c.g);
        state.bgB = QLatin1String(c.b);
        state.bgA = QLatin1String(c.a);
        EXPECT_EQ(SeatGroupCell::backgroundColor(state), c.back) << c.r;
        EXPECT_EQ(SeatGroupCell::textColor(state), c.text) << c.r;
    }
    // The same colours reach a tile through a table's state, next to its name.
    auto table = std::make_shared<SeatInfo>();
    table->name = QStringLiteral("牡丹厅");
    table->stateInfo->bgR = QStringLiteral("CC");
    table->stateInfo->bgG = QStringLiteral("33");
    table->stateInfo->bgB = QStringLiteral("33");
    table->stateInfo->bgA = QStringLiteral("FF");
    SeatGroupCell cell;
    cell.showSeatInfo(table);
    EXPECT_EQ(cell.nameLabel->text(), QStringLiteral("牡丹厅"));
    EXPECT_EQ(cell.shownBackground(), QColor(204, 51, 51));
    EXPECT_EQ(cell.shownText(), QColor(154, 1, 1));
}

TEST(MemoTextView, ShortTextIsCentredTallTextStartsAtTheTop)
{
    // Worked: text 20 high in a 60-high view starts (60 − 20) / 2 = 20 down; text as tall as the
    // view or taller starts at 0.
    EXPECT_DOUBLE_EQ(TextViewVertical::verticalOffset(60, 20), 20);
    EXPECT_DOUBLE_EQ(TextViewVertical::verticalOffset(60, 60), 0);
    EXPECT_DOUBLE_EQ(TextViewVertical::verticalOffset(60, 80), 0);
}
