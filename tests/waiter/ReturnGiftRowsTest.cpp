// The item row of the return and gift screens on its own (flag marks,
// names, prices, quantity texts, minus and plus with their callbacks) and
// the gift table's footer view.
#include "GiftReturnTestEnv.h"

#include "foundation/MenuTools.h"
#include "model/FoodInfoOper.h"
#include "waiter/TDItemCell.h"
#include "waiter/ZDTablefooterView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace giftstest;

namespace {

using IndexPath = GiftReturnRequest::ItemPosition;

// Single item rows are built outside any table. Every callback appends a line to calls, so tests
// can compare both the order and the number of reports.
class ReturnGiftRowsTest : public GiftReturnTest
{
protected:
    // A row showing a new line of the dish, with every callback recorded.
    std::unique_ptr<TDItemCell> row(const QString &dishCode, float num, float tdNum, bool gift = false)
    {
        auto cell = std::make_unique<TDItemCell>();
        // The line is a fresh cart line for the dish, with num as its quantity and tdNum as the
        // amount picked to return or gift.
        ShopCartInfoPtr line = cart().shopCartAllInfoOf(menu().foodInfoOper->findFoodItemByItemCode(dishCode));
        line->num = num;
        line->tdNum = tdNum;
        cell->shopCartInfo = line;
        cell->isZC = gift;
        // Every callback reports this position, which is why each recorded entry ends in "1,2".
        cell->nowIndexPath = IndexPath{1, 2};
        cell->callBack = [this](const IndexPath &at) { calls << QStringLiteral("callBack %1,%2").arg(at.section).arg(at.row); };
        cell->plusBack = [this](const IndexPath &at) { calls << QStringLiteral("plusBack %1,%2").arg(at.section).arg(at.row); };
        cell->hideAllselectedImage = [this] { calls << QStringLiteral("hideAll"); };
        // updateCell runs after the fields are set, so the labels reflect num, tdNum and the mode.
        cell->updateCell();
        cell->resize(700, 50);
        cell->show();
        return cell;
    }
    QStringList calls;
};

// Counts footer clicks. It is held through a shared_ptr, so releasing it shows whether the footer
// keeps it alive.
class CountingDelegate : public ZDTablefooterViewDelegate
{
public:
    void footerClick() override { ++clicks; }
    int clicks = 0;
};

} // namespace

TEST_F(ReturnGiftRowsTest, FlagMarksNamesPricesAndQuantityTexts)
{
    auto cell = row(QStringLiteral("1011"), 2, 0);
    const ShopCartInfoPtr line = cell->shopCartInfo;
    struct Flag
    {
        const char *flag;
        QColor color;
        // An empty or unknown flag changes only the color, so its expected text carries over from
        // the row before.
        QString text; // after the flags before it
    };
    const Flag flags[] = {
        {"1", QColor(202, 90, 84), QStringLiteral("赠")},
        {"2", QColor(239, 141, 55), QStringLiteral("折")},
        {"3", QColor(116, 182, 103), QStringLiteral("变")},
        {"", Qt::transparent, QStringLiteral("变")}, // no flag: clear, the text as it was
        {"4", Qt::transparent, QStringLiteral("变")},
    };
    // All flags are applied in turn to the same cell, so each expected text depends on the flag
    // before it.
    for (const Flag &f : flags) {
        line->disc_flg = QLatin1String(f.flag);
        cell->updateCell();
        EXPECT_EQ(cell->flagColor(), f.color) << f.flag;
        EXPECT_EQ(cell->flagLable->text(), f.text) << f.flag;
    }

    // Several sizes name the chosen one; without one, the name alone.
    EXPECT_EQ(cell->itemNameLabel->text(), QStringLiteral("青禾烤鸭[整只]"));
    line->selSpec.reset();
    cell->updateCell();
    EXPECT_EQ(cell->itemNameLabel->text(), QStringLiteral("青禾烤鸭"));

    // A buffet line costs nothing in both modes; others show the bill's text.
    line->subtotal_price = QStringLiteral("176.5");
    cell->updateCell();
    EXPECT_EQ(cell->itemPriceLabel->text(), QStringLiteral("￥176.5"));
    // orderMode 2 forces ￥0 whether isZC is false or true, overriding the subtotal set above.
    line->orderMode = QStringLiteral("2");
    for (bool gift : {false, true}) {
        cell->isZC = gift;
        cell->updateCell();
        EXPECT_EQ(cell->itemPriceLabel->text(), QStringLiteral("￥0"));
    }

    // Quantities within 0.0005 of a whole number show without a decimal.
    cell->isZC = false;
    const struct
    {
        float quantity;
        const char *text;
    } texts[] = {{2.0004f, "2"}, {2.0006f, "2.0"}, {1.5f, "1.5"}, {0.5f, "0.5"}};
    for (const auto &t : texts) {
        line->num = t.quantity;
        line->tdNum = t.quantity;
        cell->updateCell();
        EXPECT_EQ(cell->itemCountLabel->text(), QLatin1String(t.text));
        EXPECT_EQ(cell->itemCountTextField->text(), QLatin1String(t.text));
    }
}

// On minus, hideAll follows every effective step. callBack comes first, and only when tdNum
// reaches 0 from above. At 0 nothing is reported and the text stays as it was.
TEST_F(ReturnGiftRowsTest, MinusAndPlusInReturnMode)
{
    struct Case
    {
        const char *name;
        float num;
        float before;
        float after;
        QStringList calls;
    };
    const Case minus[] = {
        {"at 0 nothing happens", 3, 0, 0, {}},
        {"from 1 to 0: untick, then below the quantity", 3, 1, 0, {"callBack 1,2", "hideAll"}},
        {"from 0.5 to 0", 0.5f, 0.5f, 0, {"callBack 1,2", "hideAll"}},
        {"from 2.5 to 1.5", 3, 2.5f, 1.5f, {"hideAll"}},
        {"from the whole quantity", 3, 3, 2, {"hideAll"}},
    };
    for (const Case &c : minus) {
        calls.clear();
        auto cell = row(QStringLiteral("1021"), c.num, c.before);
        const QString shown = cell->itemCountTextField->text();
        tap(cell->minusBtn);
        EXPECT_EQ(cell->shopCartInfo->tdNum, c.after) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        if (c.calls.isEmpty())
            EXPECT_EQ(cell->itemCountTextField->text(), shown) << c.name;
        else
            EXPECT_EQ(cell->itemCountTextField->text(), MenuTools::showNumStr(c.after)) << c.name;
    }

    // Plus: from 0 it ticks first; whole steps up to the quantity as shown.
    calls.clear();
    auto cell = row(QStringLiteral("1021"), 3, 0);
    // The fourth tap at 3 stays at 3. plusBack is reported only once, for the first tap from 0.
    const float steps[] = {1, 2, 3, 3};
    for (float expected : steps) {
        tap(cell->plusBtn);
        EXPECT_EQ(cell->shopCartInfo->tdNum, expected);
    }
    EXPECT_EQ(calls, QStringList{QStringLiteral("plusBack 1,2")});
    calls.clear();
    auto half = row(QStringLiteral("1021"), 0.5f, 0);
    // Plus from 0 with a quantity of 0.5 stops at 0.5, not 1.
    tap(half->plusBtn);
    EXPECT_EQ(half->shopCartInfo->tdNum, 0.5f);
    EXPECT_EQ(half->itemCountTextField->text(), QStringLiteral("0.5"));
    // The bound is the shown quantity: 2.46 shows as 2.5.
    auto odd = row(QStringLiteral("1021"), 2.46f, 2);
    tap(odd->plusBtn);
    EXPECT_EQ(odd->shopCartInfo->tdNum, 2.5f);
    // The tick box only reports.
    calls.clear();
    // The tick box reports callBack but leaves tdNum at 2.5.
    tap(odd->checkBtn);
    EXPECT_EQ(calls, QStringList{QStringLiteral("callBack 1,2")});
    EXPECT_EQ(odd->shopCartInfo->tdNum, 2.5f);
}

TEST_F(ReturnGiftRowsTest, GiftModeIsBoundedByTheGiftableQuantity)
{
    // In gift mode the bound and the count label follow maxNumber (2), not the bill quantity (5).
    // Three taps therefore stop at 2.
    auto cell = row(QStringLiteral("1021"), 5, 0, true);
    cell->shopCartInfo->maxNumber = 2;
    cell->updateCell();
    EXPECT_EQ(cell->itemCountLabel->text(), QStringLiteral("2"));
    for (int i = 0; i < 3; ++i)
        tap(cell->plusBtn);
    EXPECT_EQ(cell->shopCartInfo->tdNum, 2.0f);
    calls.clear();
    // Going from 2 to 1 reports only hideAll, with no untick.
    tap(cell->minusBtn);
    EXPECT_EQ(calls, QStringList{QStringLiteral("hideAll")}) << "1 is below the bill's 5";

    calls.clear();
    // Without a maxNumber set, plus still reports plusBack but tdNum stays at 0.
    auto none = row(QStringLiteral("1021"), 5, 0, true);
    tap(none->plusBtn);
    EXPECT_EQ(calls, QStringList{QStringLiteral("plusBack 1,2")});
    EXPECT_EQ(none->shopCartInfo->tdNum, 0.0f);
}

TEST_F(ReturnGiftRowsTest, FooterPassesTapsToItsDelegateWhileItLives)
{
    // A footer loaded from its interface file comes with its image already set.
    std::unique_ptr<ZDTablefooterView> footer(BaseView::viewFromXib<ZDTablefooterView>());
    ASSERT_NE(footer, nullptr);
    EXPECT_NE(footer->getImage(), nullptr) << "the interface file holds the image";
    tap(footer.get()); // no delegate: nothing

    auto delegate = std::make_shared<CountingDelegate>();
    footer->delegate = delegate;
    tap(footer.get());
    // Calling click directly counts the same as a tap, so two clicks are expected.
    footer->click();
    EXPECT_EQ(delegate->clicks, 2);
    delegate.reset();
    footer->click(); // released: nothing reaches it

    // A footer built in code has no image until one is set. Deleting the label afterwards makes
    // the getter return null.
    ZDTablefooterView made;
    EXPECT_EQ(made.getImage(), nullptr);
    auto *picture = new QLabel(&made);
    made.setImage(picture);
    EXPECT_EQ(made.getImage(), picture);
    delete picture;
    EXPECT_EQ(made.getImage(), nullptr) << "held weakly";
}
