// What the dish detail screen shows: description, price and the buffet
// rule, the size table, the memo text.
#include "DishTestEnv.h"

#include "dish/CollectionView.h"
#include "dish/FoodInfoSpecTabCell.h"
#include "dish/FoodInfoSpecTabDataSource.h"
#include "dish/FoodInfoText.h"
#include "dish/TableView.h"
#include "support/ElidedLines.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

using namespace dishtest;

namespace {
// Adds nothing to DishTest; it only gives these tests their own suite name.
class DishDetail : public DishTest
{
};
} // namespace

TEST_F(DishDetail, DescriptionBreaksAtEveryWrittenLineBreak)
{
    // describe is the raw foodDescribe text and shown is what describeText must return. Per the
    // rows, the break tag counts in any letter case, and the literal backslash pair \n\r makes one
    // break. A trailing tag adds no final line, and two tags in a row leave an empty line. A tag
    // with a space before ">" stays as written, and empty input stays empty.
    struct Case
    {
        const char *describe;
        const char *shown;
    } cases[] = {
        {"第一行<br>第二行\\n\\r第三行<BR>", "第一行\n第二行\n第三行"},
        {"上<BR><BR>下", "上\n\n下"},
        {"甲<Br>乙<bR>丙", "甲\n乙\n丙"},
        {"不是<BR >标签", "不是<BR >标签"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoodInfoText::describeText(QString::fromUtf8(c.describe)), QString::fromUtf8(c.shown)) << c.describe;

    FoodItemPtr food = looseDish(QStringLiteral("9001"), QStringLiteral("<b>红烧肉</b>"), QStringLiteral("38"),
                                 QStringLiteral("份"));
    // Reuses the first case's text, so the screen must apply the same conversion as the direct
    // call.
    food->foodDescribe = QString::fromUtf8(cases[0].describe);
    MenuFoodInfoViewCtl *detail = open(food);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->foodDescribeLabel->toPlainText(), QStringLiteral("第一行\n第二行\n第三行"));
    // Three blocks, not four: the trailing tag leaves no empty last line in the document.
    EXPECT_EQ(detail->foodDescribeLabel->document()->blockCount(), 3);
    EXPECT_TRUE(detail->foodDescribeLabel->isReadOnly());
    EXPECT_EQ(detail->foodName->textFormat(), Qt::PlainText) << "a dish name is never markup";
    EXPECT_EQ(detail->foodName->text(), QStringLiteral("<b>红烧肉</b>"));
}

// A name or another name longer than its lines shows the lines that stand
// whole, the last ending in "…"; text() keeps the whole name.
TEST_F(DishDetail, LongNamesShowWholeLinesEndingInAnEllipsis)
{
    const QString name = QStringLiteral("秘制古法慢火精心熬制十二小时的招牌红烧五花肉配时令蔬菜");
    const QString otherName = QStringLiteral(
        "Slow braised pork belly of the house, cooked for twelve hours over a low fire, served with seasonal greens "
        "and a bowl of fragrant jasmine rice");
    FoodItemPtr food = looseDish(QStringLiteral("9002"), name, QStringLiteral("38"), QStringLiteral("份"));
    food->other_Name = otherName;
    MenuFoodInfoViewCtl *detail = open(food);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->foodName->text(), name);
    EXPECT_EQ(detail->foodOtherName->text(), otherName);
    EXPECT_GE(testsupport::expectWholeLinesEndingInEllipsis(detail->foodName), 1);
    EXPECT_GE(testsupport::expectWholeLinesEndingInEllipsis(detail->foodOtherName), 1);
}

TEST_F(DishDetail, PriceUnderTheNameAndTheBuffetRule)
{
    FoodItemPtr plain = looseDish(QStringLiteral("9001"), QStringLiteral("红烧肉"), QStringLiteral("38"),
                                  QStringLiteral("份"));
    FoodItemPtr meal = looseDish(QStringLiteral("9002"), QStringLiteral("午市套餐"), QStringLiteral("25"),
                                 QStringLiteral("份"));
    meal->isPackage = true;
    // dishMode goes to the dish's foodOrderMode and cartMode to the cart's orderMode. Per the
    // rows, the price hides only when both are "2", and then the size table's first row reads 0.
    // The package prints one decimal ("25.0") where the plain dish prints "38".
    struct Case
    {
        FoodItemPtr food;
        const char *dishMode;
        const char *cartMode;
        const char *price;     // under the name; empty when hidden
        const char *firstRow;  // of the size table
    } cases[] = {
        {plain, "", "2", "￥38/份", "￥ 38/份"},
        {plain, "2", "1", "￥38/份", "￥ 38/份"},
        {plain, "1", "2", "￥38/份", "￥ 38/份"},
        {plain, "2", "2", "", "￥ 0/份"},
        {meal, "", "2", "￥25.0/份", "￥ 25.0/份"},
        {meal, "2", "2", "", "￥ 0/份"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.food->name.toStdString() << " dish " << c.dishMode << " cart " << c.cartMode);
        // Both modes are written before open, so each case's screen is built under that case's
        // pair; the two dishes are reused and overwritten case by case.
        c.food->foodOrderMode = QString::fromUtf8(c.dishMode);
        cart().orderMode = QString::fromUtf8(c.cartMode);
        MenuFoodInfoViewCtl *detail = open(c.food);
        ASSERT_TRUE(detail);
        // An empty price string in the table marks the case where the label must be hidden.
        const bool hidden = QByteArray(c.price).isEmpty();
        EXPECT_EQ(detail->txtFoodPrice->isHidden(), hidden);
        if (!hidden) {
            EXPECT_EQ(detail->txtFoodPrice->text(), QString::fromUtf8(c.price));
        }
        EXPECT_EQ(detail->foodInfoSpecTabDataSource->rowText(0), QString::fromUtf8(c.firstRow));
        // Closing and flushing leaves only the root, so the next case opens a fresh screen.
        detail->onCloseBtnClick();
        flush();
    }
}

TEST_F(DishDetail, SizeRowsWithAndWithoutMemberPriceAndTheChosenRow)
{
    // 鱼香肉丝 in the cart at its first size, 大份 (member price 35).
    ShopCartInfoPtr line = cart().shopCartInfoOf(pork());
    // Count 2 with the first own request chosen; per the fixture comment that is 加蛋 at +3 per
    // portion.
    line->num = 2;
    line->selItemRequest = pork()->itemRequestList.front();
    cart().insert(line);
    MenuFoodInfoViewCtl *detail = open(pork(), line);
    ASSERT_TRUE(detail);
    // The screen must hold the very pointer handed over, so its edits show up through line.
    ASSERT_EQ(detail->shopCartInfo, line) << "the handed-over line is edited";

    ASSERT_EQ(detail->tabSpecInfo->numberOfRows(), 2);
    auto row = [detail](int r) { return qobject_cast<FoodInfoSpecTabCell *>(detail->tabSpecInfo->cellForRow(r)); };
    // A size with a member price shows both prices on one row; a size without one shows only its
    // price.
    EXPECT_EQ(row(0)->txtSpecInfo->text(), QStringLiteral("￥ 38/大份     ￥ 35/大份"));
    EXPECT_EQ(row(1)->txtSpecInfo->text(), QStringLiteral("￥ 22/小份"));
    EXPECT_EQ(row(0)->backgroundColor(), QColor(83, 1, 1));
    EXPECT_EQ(row(0)->textColor(), QColor(Qt::white));
    EXPECT_EQ(row(1)->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(row(1)->textColor(), QColor(0, 0, 0));
    // The total uses the regular price, not the member price: 2 × (38 + 3) = 82.
    EXPECT_EQ(detail->btnShopCartInfo->text(), QStringLiteral("共￥82"));

    // The member-price header: black, "会员价" red.
    EXPECT_TRUE(detail->specImage->isHidden());
    // The header label holds rich text, so it is parsed into a document to read its plain text and
    // per-character colours.
    QTextDocument header;
    header.setHtml(detail->specLable->text());
    EXPECT_EQ(header.toPlainText(), QStringLiteral("原价             会员价"));
    QTextCursor at(&header);
    // QTextCursor::charFormat gives the format of the character before the cursor. This position
    // therefore reads the character just before MEMBER_HEADER_RED_FROM (black), and the next one
    // reads the character at it (red).
    at.setPosition(FoodInfoText::MEMBER_HEADER_RED_FROM);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::black));
    at.setPosition(FoodInfoText::MEMBER_HEADER_RED_FROM + 1);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red));

    // A tap on 小份 chooses it: the colours move and the total follows.
    tap(row(1));
    flush();
    EXPECT_EQ(line->selSpec, pork()->foodSpec[1]);
    // Choosing a size keeps the count.
    EXPECT_EQ(line->num, 2.0f);
    EXPECT_EQ(row(1)->backgroundColor(), QColor(83, 1, 1));
    EXPECT_EQ(row(0)->backgroundColor(), QColor(Qt::white));
    // 2 × (22 + 3) = 50: the new size's price plus the same per-portion request.
    EXPECT_EQ(detail->btnShopCartInfo->text(), QStringLiteral("共￥50"));
}

TEST_F(DishDetail, MemoTextOfChosenMemosAndTypedMemo)
{
    // Every memo shares the code "X" and kind "K1"; only its name, price and pricing type vary.
    auto memo = [](const char *name, const char *price, const QString &type) {
        return CatalogueFixture::memo(QStringLiteral("X"), QString::fromUtf8(name), QStringLiteral("K1"),
                                      QStringLiteral("0"), QString::fromUtf8(price), type);
    };
    ShopCartInfoPtr line = cart().shopCartInfoOf(cucumber());
    // A fixed memo priced 0 shows its bare name, and a fixed one priced 2 shows "+2". A per-count
    // memo priced 1.5 shows "*1.50" with two decimals. The typed memo comes last, and all parts
    // are joined by single spaces.
    line->selMemoInfoArr = {memo("加辣", "0", MemoInfo::ADDPRICE_FIX), memo("蒜蓉", "2", MemoInfo::ADDPRICE_FIX),
                            memo("少盐", "1.5", MemoInfo::ADDPRICE_NUM)};
    line->inputMemo = QStringLiteral("不要葱");
    line->num = 1;
    cart().insert(line);
    MenuFoodInfoViewCtl *detail = open(cucumber(), line);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->textViewMmo->toPlainText(), QStringLiteral("加辣 蒜蓉+2 少盐*1.50 不要葱"));
    EXPECT_EQ(detail->labRequestTitle->text(), QStringLiteral("口味与做法"));
    EXPECT_FALSE(detail->textViewMmo->isHidden());
    EXPECT_TRUE(detail->viewNotice->isHidden());
    EXPECT_TRUE(detail->collMemoInfo->isHidden());
    EXPECT_TRUE(detail->btnItemRequest->isEnabled());
}
