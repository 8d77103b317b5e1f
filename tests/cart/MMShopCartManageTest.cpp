// The page-mode cart: line changes by dish, kind groups, counts and totals.
#include "CartTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"

using namespace carttest;

namespace {

// Works on the page-mode cart held by the shared data holder rather than on a private instance.
// Each test starts from the fresh holder, the fixed clock and the counting id source that CartTest
// sets up.
class GuestCart : public CartTest
{
protected:
    static MMShopCartManage &guest() { return *MenuData::sharedInstance().mmShopCartManage; }
    // Gives each kind group as "code:number of lines" in group order, so "101:2" means two lines
    // under kind 101. One list comparison then checks both the grouping and its order.
    static QStringList groupCodes()
    {
        QStringList codes;
        for (const MMShopCartKindGroup &g : guest().shopCartKindArray)
            codes << g.secondKind->code + QLatin1Char(':') + QString::number(g.lines.size());
        return codes;
    }
};

} // namespace

TEST_F(GuestCart, ChangesByDish)
{
    // Pins the integer value of each of the four operations, so any reordering of the enum shows
    // up here first.
    EXPECT_EQ(int(MMShopCartOperaction::AddOne), 0);
    EXPECT_EQ(int(MMShopCartOperaction::SubOne), 1);
    EXPECT_EQ(int(MMShopCartOperaction::Delete), 2);
    EXPECT_EQ(int(MMShopCartOperaction::Alert), 3);

    guest().userName = QStringLiteral("小李");
    // AddOne ignores the amount passed (5) and adds exactly 1. The new line takes the dish's first
    // size, the first serving mode and the cart's user name. Its id is the fixed clock's digits
    // followed by the counting random value, and the cart stores the clock's time of day as
    // sendPaperNo.
    auto added = guest().updateShopCart(cola(), 5, MMShopCartOperaction::AddOne, false);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->num, 1.0f) << "AddOne adds exactly 1";
    EXPECT_EQ(added->selSpec, cola()->foodSpec.front());
    EXPECT_EQ(added->qcfs, MenuData::sharedInstance().qcfsQper->qcfsArr.front());
    EXPECT_EQ(added->userName, QStringLiteral("小李"));
    EXPECT_EQ(added->shopCartInfoId, QStringLiteral("20240305140709042") + QString::number(random));
    EXPECT_EQ(guest().sendPaperNo, QStringLiteral("14:07:09"));
    // Clearing the size before the second AddOne shows the existing line is found by dish code
    // alone.
    added->selSpec.reset();
    EXPECT_EQ(guest().updateShopCart(cola(), 1, MMShopCartOperaction::AddOne, false), added) << "found by dish code";
    EXPECT_EQ(added->num, 2.0f);

    // Alert sets the quantity outright. Setting it to 0 does not drop the line, so the line count
    // below is still 2.
    auto alerted = guest().updateShopCart(chicken(), 4, MMShopCartOperaction::Alert, false);
    EXPECT_EQ(alerted->num, 4.0f);
    guest().updateShopCart(chicken(), 0, MMShopCartOperaction::Alert, false);
    EXPECT_EQ(alerted->num, 0.0f);
    EXPECT_EQ(guest().getShopCartTotal(), 2.0f) << "a line at 0 stays and counts";
    guest().updateShopCart(chicken(), 3, MMShopCartOperaction::Alert, false);

    guest().updateShopCart(cucumber(), 1, MMShopCartOperaction::AddOne, false);
    // Groups keep the order in which their kind first got a line: cola's 201, then chicken's 101,
    // then cucumber's 102. Pork joins the existing 101 group instead of opening a new one.
    EXPECT_EQ(groupCodes(), (QStringList{"201:1", "101:1", "102:1"})) << "groups in order of first line";
    auto third = guest().updateShopCart(pork(), 1, MMShopCartOperaction::AddOne, false);
    EXPECT_EQ(groupCodes(), (QStringList{"201:1", "101:2", "102:1"}));

    // SubOne with -1 takes chicken from 3 to 2.
    EXPECT_EQ(guest().updateShopCart(chicken(), -1, MMShopCartOperaction::SubOne, false)->num, 2.0f);
    // At 0.5 a SubOne leaves -0.5, which is not above 0. The line is removed from the cart but is
    // still returned to the caller.
    third->num = 0.5f;
    EXPECT_EQ(guest().updateShopCart(pork(), -1, MMShopCartOperaction::SubOne, false), third);
    EXPECT_FALSE(guest().getShopCartInfoWithFoodItem(pork())) << "-0.5 is not above 0";
    // Delete returns the line it removed. Deleting a dish with no line, such as the set meal here,
    // returns null.
    EXPECT_EQ(guest().updateShopCart(cucumber(), 0, MMShopCartOperaction::Delete, false)->foodItem, cucumber());
    // Cucumber was the only line of kind 102, so removing it drops that whole group.
    EXPECT_EQ(groupCodes(), (QStringList{"201:1", "101:1"})) << "the emptied group goes";
    EXPECT_FALSE(guest().updateShopCart(setMeal(), 0, MMShopCartOperaction::Delete, false));

    // A set meal gets its default items; a dish of a kind the catalogue lacks
    // is grouped under an empty kind.
    auto meal = guest().updateShopCart(setMeal(), 1, MMShopCartOperaction::AddOne, false);
    // A set meal added by AddOne comes with its default package items already filled in.
    ASSERT_EQ(meal->selPackageItemArr.size(), 2u);
    // Kinds 999 and 998 are not in the catalogue, so both dishes end up in one group with an empty
    // code, shown as ":2".
    FoodItemPtr stray = CatalogueFixture::dish(QStringLiteral("7001"), QStringLiteral("外卖"), QStringLiteral("999"),
                                               {CatalogueFixture::spec(QStringLiteral("-1"), QStringLiteral("5"), QStringLiteral("份"))});
    FoodItemPtr stray2 = CatalogueFixture::dish(QStringLiteral("7002"), QStringLiteral("外卖2"), QStringLiteral("998"),
                                                {CatalogueFixture::spec(QStringLiteral("-1"), QStringLiteral("5"), QStringLiteral("份"))});
    guest().updateShopCart(stray, 1, MMShopCartOperaction::AddOne, false);
    guest().updateShopCart(stray2, 1, MMShopCartOperaction::AddOne, false);
    EXPECT_EQ(groupCodes(), (QStringList{"201:1", "101:2", ":2"}));
}

// getShopCartTotal counts lines, not portions. The money totals multiply each quantity by a price:
// 3×28+12 = 96 regular and 3×25+12 = 87 at member price. Cucumber's 12 is used in both totals.
TEST_F(GuestCart, CountsLinesAndTotalsAtBothPrices)
{
    EXPECT_EQ(guest().getShopCartTotal(), 0.0f);
    EXPECT_EQ(guest().getShopCartAllTotal(), 0.0f);
    guest().updateShopCart(chicken(), 3, MMShopCartOperaction::Alert, false); // 28, member 25
    guest().updateShopCart(cucumber(), 1, MMShopCartOperaction::Alert, false); // 12, none
    EXPECT_EQ(guest().getShopCartTotal(), 2.0f) << "lines, not portions";
    EXPECT_EQ(guest().getShopCartAllTotal(), 3 * 28.0f + 12);
    EXPECT_EQ(guest().getShopCartAllTotalVip(), 3 * 25.0f + 12);

    // clear keeps the order data and resets every line with one id.
    guest().perNum = QStringLiteral("3");
    auto held = guest().getShopCartInfoWithFoodItem(chicken());
    auto other = guest().getShopCartInfoWithFoodItem(cucumber());
    // With the source at 500, every line that clear resets gets the same id ending in 501. So the
    // source steps once per clear, not once per line, while order data such as perNum survives.
    random = 500;
    guest().clear(false);
    EXPECT_EQ(guest().getShopCartTotal(), 0.0f);
    EXPECT_EQ(guest().perNum, QStringLiteral("3"));
    EXPECT_EQ(held->num, 0.0f);
    EXPECT_EQ(held->shopCartInfoId, QStringLiteral("20240305140709042501"));
    EXPECT_EQ(other->shopCartInfoId, held->shopCartInfoId);
}
