// Records of dishes, set meals, small catalogues and their defaults.
#include "model/CustomerType.h"
#include "model/CustomerTypeOper.h"
#include "model/FirstKind.h"
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"
#include "model/MenuReasonOper.h"
#include "model/PackageGroup.h"
#include "model/PackageItem.h"
#include "model/QcfsOper.h"
#include "model/SecondKind.h"
#include "model/SelPkgItemInfo.h"
#include "model/TDReasonOper.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

using testsupport::CatalogueFixture;

// Each text default here is a literal value and not an empty string: state "-1", sortNumber "0"
// and fihidden "1", which FoodInfoOper's insert replaces with "2" when the dish goes into a kind
// whose skhidden is "2".
TEST(DishRecords, NewRecordsHaveTheirDefaults)
{
    const FoodItem food;
    EXPECT_EQ(food.state, "-1");
    EXPECT_EQ(food.sortNumber, "0");
    EXPECT_EQ(food.fihidden, "1");
    // Pointers to the members let one loop check every text field that must start empty, but a
    // failure does not say which field it was.
    for (const QString *text : {&food.id, &food.code, &food.name, &food.other_Name, &food.briefCode, &food.kindCode,
                                &food.horizontal_picture, &food.vertical_picture, &food.enable_half,
                                &food.cofermWeight, &food.weightUnit, &food.freeNumberMax, &food.foodDescribe,
                                &food.foodOrderMode, &food.itemType, &food.discFlg, &food.pkgFlg, &food.unitId,
                                &food.isChangePrice, &food.upItemModeId, &food.upItemModeNo, &food.orderMode,
                                &food.vipPrice})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_TRUE(food.foodSpec.empty() && food.memoKindArr.empty() && food.itemRequestList.empty()
                && food.packGroupArr.empty());
    EXPECT_EQ(food.pageIndex, 0);
    EXPECT_EQ(food.canSelNum, 0.0f);
    EXPECT_FALSE(food.isPackage || food.canChgPrice || food.isSelOff || food.isTemp);

    const SecondKind second;
    EXPECT_EQ(second.skhidden, "1");
    EXPECT_TRUE(second.code.isEmpty() && second.firstKind_code.isEmpty() && second.foodItemArr.empty());

    const FirstKind first;
    EXPECT_TRUE(first.code.isEmpty() && first.secKindArr.empty() && first.foodArr.empty());
    const FoodItemSpec spec;
    EXPECT_TRUE(spec.code.isEmpty() && spec.price.isEmpty() && spec.vipPrice.isEmpty() && spec.foodCustomerType.empty());
    const CustomerType type;
    EXPECT_TRUE(type.code.isEmpty() && type.maxOrderNumber.isEmpty());

    const PackageGroup group;
    EXPECT_EQ(group.selectMode, "1");
    EXPECT_EQ(group.canSelNum, 0.0f);
    EXPECT_EQ(group.mustSelNum, 0.0f);
    const PackageItem item;
    EXPECT_TRUE(item.addPrice.isEmpty() && item.defaultSel.isEmpty() && item.selMode.isEmpty());
    EXPECT_EQ(item.num, 0.0f);
    EXPECT_EQ(item.defaultnum, 0.0f);
    EXPECT_EQ(item.maxOrderNumber, 0.0f);
    // A fresh SelPkgItemInfo holds no item, and the checks at the end of
    // ChosenItemCountsAndSurcharges depend on that.
    const SelPkgItemInfo chosen;
    EXPECT_EQ(chosen.packageItem, nullptr);
    EXPECT_EQ(chosen.num, 0.0f);

    const TDReason reason;
    // The reason flags default to the text "false", not to an empty string, so code that reads
    // them must compare against that text.
    EXPECT_EQ(reason.is_sellout, "false");
    EXPECT_EQ(reason.is_break, "false");
    EXPECT_TRUE(reason.id.isEmpty() && reason.name.isEmpty());
    EXPECT_FALSE(Qcfs().isSelect);
}

namespace {
// Builds set meal "9" with a 50 spec price and splits the items into two groups: the first gets
// size/2 rounded down and the second gets the rest. With 3 items, G1 holds 1 and G2 holds 2. With
// none, both groups are empty.
FoodItemPtr setMealWith(const std::vector<std::pair<QString, QString>> &items, bool isPackage = true)
{
    auto food = CatalogueFixture::dish("9", "套餐", "1", {CatalogueFixture::spec("-1", "50", "套")});
    food->isPackage = isPackage;
    std::vector<PackageItemPtr> list;
    for (const auto &[defaultSel, addPrice] : items)
        list.push_back(CatalogueFixture::packageItem("G", "x", "x", addPrice, defaultSel));
    // Two groups, to check that every group is summed.
    const size_t half = list.size() / 2;
    // The expected totals never include the 50 spec price, so getPackagePrice sums only the
    // surcharges of default items across every group.
    food->packGroupArr.push_back(
        CatalogueFixture::packageGroup("9", "G1", "一", 0, {list.begin(), list.begin() + half}));
    food->packGroupArr.push_back(CatalogueFixture::packageGroup("9", "G2", "二", 0, {list.begin() + half, list.end()}));
    return food;
}
} // namespace

TEST(DishRecords, PackagePriceSumsTheDefaultItems)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<QString, QString>> items; // (defaultSel, addPrice)
        bool isPackage;
        float expected;
    };
    // Worked case: the defaults "1" with 2.5 and "1" with 3 give 5.5, and the 7 is skipped. In the
    // exactness case, only the last item's 1 counts, so " 1", "01" and "1.0" are all rejected.
    const Case cases[] = {
        {"two default items", {{"1", "2.5"}, {"0", "7"}, {"1", "3"}}, true, 5.5f},
        {"not a set meal", {{"1", "2.5"}, {"1", "3"}}, false, 0.0f},
        {"no default item", {{"0", "2.5"}, {"", "3"}}, true, 0.0f},
        {"only exactly \"1\" counts", {{" 1", "2"}, {"01", "3"}, {"1.0", "4"}, {"1", "1"}}, true, 1.0f},
        {"non-numeric price counts 0", {{"1", "abc"}, {"1", ""}, {"1", "2"}}, true, 2.0f},
        {"no items", {}, true, 0.0f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(setMealWith(c.items, c.isPackage)->getPackagePrice(), c.expected) << c.what;
}

TEST(DishRecords, ChosenItemCountsAndSurcharges)
{
    struct Case
    {
        QString selMode;
        float itemNum;
        QString addType;
        QString addPrice;
        float num;
        float expectedNum;
        float expectedMoney;
    };
    // Count: with selMode "1" it is chosen.num, otherwise chosen.num times the item's num, so 3 ×
    // 2 = 6. Money: with addType "1" it is addPrice once, otherwise addPrice times chosen.num and
    // not times the count, so 5 × 3 = 15 and not 30.
    const Case cases[] = {
        {"1", 2, "1", "5", 3, 3, 5},     // own quantity; fixed surcharge
        {"2", 2, "0", "5", 3, 6, 15},    // quantity x portions; per unit
        {"", 2, "2", "5", 3, 6, 15},
        {"1", 2, "", "5", 3, 3, 15},
        {"2", 1, "1", "0", 3, 3, 0},     // as loaded: num 1, selMode "2"
        {"2", 1, "0", "0", 3, 3, 0},
        {"2", 1, "0", "4", 0, 0, 0},     // fresh entry not chosen
        {" 1", 2, "1.0", "2.5", 2, 4, 5}, // " 1" and "1.0" are not "1"
        {"2", 1, "0", "x", 2, 2, 0},     // non-numeric surcharge counts 0
    };
    for (const Case &c : cases) {
        auto item = std::make_shared<PackageItem>();
        item->selMode = c.selMode;
        item->num = c.itemNum;
        item->addType = c.addType;
        item->addPrice = c.addPrice;
        SelPkgItemInfo chosen;
        chosen.packageItem = item;
        chosen.num = c.num;
        // The selMode is streamed on failure because it picks the count rule; the addType is
        // streamed because it picks the money rule.
        EXPECT_FLOAT_EQ(chosen.getSelItemNum(), c.expectedNum) << c.selMode.toStdString();
        EXPECT_FLOAT_EQ(chosen.getSelItemTotalMoney(), c.expectedMoney) << c.addType.toStdString();
    }
    // With no packageItem, both methods return 0 instead of dereferencing a null pointer.
    EXPECT_EQ(SelPkgItemInfo().getSelItemNum(), 0.0f); // without an item: 0, no crash
    EXPECT_EQ(SelPkgItemInfo().getSelItemTotalMoney(), 0.0f);
}

// The catalogue holds shared pointers, and a look-up returns the object inside the tree. A flag
// set through what a cart line holds therefore shows in the catalogue as well.
TEST(DishRecords, SharedDishIsOneObjectForEveryHolder)
{
    FoodInfoOper catalogue;
    catalogue.insert(CatalogueFixture::firstKind("1", "甲"));
    catalogue.insert(CatalogueFixture::secondKind("11", "乙", "1"), "1");
    auto food = CatalogueFixture::dish("100", "菜", "11", {CatalogueFixture::spec("-1", "1", "份")});
    catalogue.insert(food, "11");
    FoodItemPtr heldByCartLine = catalogue.findFoodItemByItemCode("100");
    heldByCartLine->isSelOff = true;
    EXPECT_TRUE(catalogue.firstKindArr[0]->secKindArr[0]->foodItemArr[0]->isSelOff);
    EXPECT_EQ(heldByCartLine, food);
}

// The four small catalogues keep their insertion order. They drop a record with an empty key, but
// they do not trim it and do not drop duplicates.
TEST(SmallCatalogues, InsertKeepsOrderAndSkipsEmptyKeys)
{
    QcfsOper modes;
    modes.insertQcfs(CatalogueFixture::qcfs("a", "", "空"));
    modes.insertQcfs(CatalogueFixture::qcfs("b", " ", "空格"));
    modes.insertQcfs(CatalogueFixture::qcfs("c", "1", "即起"));
    modes.insertQcfs(CatalogueFixture::qcfs("d", "1", "又一个"));
    // Three records remain because only the "" key is dropped. The " " key survives, and both
    // records with key "1" stay.
    ASSERT_EQ(modes.qcfsArr.size(), 3u);
    EXPECT_EQ(modes.qcfsArr[0]->id, "b");
    EXPECT_EQ(modes.qcfsArr[1]->id, "c");
    EXPECT_EQ(modes.qcfsArr[2]->id, "d");
    // A null record is ignored rather than stored.
    modes.insertQcfs(nullptr);
    EXPECT_EQ(modes.qcfsArr.size(), 3u);

    CustomerTypeOper types;
    types.insertCustomerType(CatalogueFixture::customerType("", "空"));
    types.insertCustomerType(CatalogueFixture::customerType(" ", "空格"));
    auto adult = CatalogueFixture::customerType("1", "成人");
    types.insertCustomerType(adult);
    // The "" type is dropped and the " " type stays, so adult sits at index 1 and is the same
    // shared object that was passed in.
    ASSERT_EQ(types.customerTypeArr.size(), 2u);
    EXPECT_EQ(types.customerTypeArr[1], adult); // the record itself, not a copy

    TDReasonOper reasons;
    reasons.insertTDReason(CatalogueFixture::reason("", "无编号"));
    reasons.insertZDReason(CatalogueFixture::reason("", "无编号"));
    // Returned and presented reasons fill separate lists, and each list drops a reason with an
    // empty id on its own.
    EXPECT_TRUE(reasons.TDReasonArr.empty() && reasons.ZDReasonArr.empty());
    reasons.insertTDReason(CatalogueFixture::reason("1", "退"));
    EXPECT_EQ(reasons.TDReasonArr.size(), 1u);
    EXPECT_TRUE(reasons.ZDReasonArr.empty());
    reasons.insertZDReason(CatalogueFixture::reason("2", "赠"));
    reasons.insertZDReason(CatalogueFixture::reason("2", "赠"));
    EXPECT_EQ(reasons.TDReasonArr.size(), 1u);
    // The two identical "2" reasons are both stored, because the lists do not check for repeated
    // ids.
    EXPECT_EQ(reasons.ZDReasonArr.size(), 2u);

    MenuReasonOper pairs;
    pairs.insertRetreatReason("", "理由");
    pairs.insertPresendReason("", "理由");
    // A pair is rejected only when its code is empty. An empty name is accepted and stored as an
    // empty QString.
    EXPECT_TRUE(pairs.retreatReason.empty() && pairs.presendReason.empty());
    pairs.insertRetreatReason("1", "");
    ASSERT_EQ(pairs.retreatReason.size(), 1u);
    EXPECT_EQ(pairs.retreatReason[0], std::make_pair(QString("1"), QString()));
    EXPECT_TRUE(pairs.presendReason.empty());
}
