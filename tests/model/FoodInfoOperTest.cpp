// The dish catalogue: insert rules, search, sort orders, trimming and the
// indexed look-ups against a plain walk in catalogue order.
#include "model/FoodInfoOper.h"
#include "support/CatalogueFixture.h"

#include <QRandomGenerator>
#include <map>
#include <gtest/gtest.h>

using testsupport::CatalogueFixture;

namespace {

FoodItemPtr dishIn(const QString &code, const QString &kind, const QString &name = QString(),
                   const QString &brief = QString(), const QString &sortNumber = QStringLiteral("0"))
{
    return CatalogueFixture::dish(code, name.isEmpty() ? code : name, kind, {CatalogueFixture::spec("-1", "1", "份")},
                                  sortNumber, brief);
}

QStringList codesOf(const std::vector<FoodItemPtr> &foods)
{
    QStringList codes;
    for (const FoodItemPtr &food : foods)
        codes << food->code;
    return codes;
}

// The reference answers: a plain walk of the tree in catalogue order.
FoodItemPtr walkFirstDish(const FoodInfoOper &oper, const QString &code)
{
    for (const FirstKindPtr &first : oper.firstKindArr)
        for (const SecondKindPtr &second : first->secKindArr)
            for (const FoodItemPtr &food : second->foodItemArr)
                if (food->code == code)
                    return food;
    return nullptr;
}

SecondKindPtr walkFirstKind(const FoodInfoOper &oper, const QString &code)
{
    for (const FirstKindPtr &first : oper.firstKindArr)
        for (const SecondKindPtr &second : first->secKindArr)
            if (second->code == code)
                return second;
    return nullptr;
}

// Every look-up of every code (and of codes that are absent) agrees with the walk.
void expectLookupsMatchWalk(const FoodInfoOper &oper, const QStringList &dishCodes, const QStringList &kindCodes)
{
    for (const QString &code : dishCodes) {
        const FoodItemPtr expected = walkFirstDish(oper, code);
        EXPECT_EQ(oper.findFoodItemByItemCode(code), expected) << code.toStdString();
        EXPECT_EQ(oper.findFoodInfoByItemCode(code), expected) << code.toStdString();
        const auto codes = oper.findKindCodesByItemCode(code);
        EXPECT_EQ(codes.has_value(), expected != nullptr);
        if (codes && expected) {
            EXPECT_EQ(codes->foodItem, expected);
            EXPECT_EQ(codes->secondKindCode, expected->kindCode) << code.toStdString();
        }
    }
    for (const QString &code : kindCodes) {
        const SecondKindPtr expected = walkFirstKind(oper, code);
        const auto kinds = oper.findKindsBySecondKindCode(code);
        EXPECT_EQ(kinds ? kinds->secondKind : nullptr, expected) << code.toStdString();
        if (kinds) {
            const auto &list = kinds->firstKind->secKindArr;
            EXPECT_NE(std::find(list.begin(), list.end(), kinds->secondKind), list.end());
        }
    }
}

} // namespace

TEST(FoodInfoOper, InsertKindsIgnoresEmptyDuplicateAndOrphanKinds)
{
    FoodInfoOper oper;
    auto ten = CatalogueFixture::firstKind("10", "甲");
    oper.insert(ten);
    oper.insert(CatalogueFixture::firstKind("10", "重复"));
    oper.insert(CatalogueFixture::firstKind("", "空"));
    oper.insert(CatalogueFixture::firstKind("20", "乙"));
    oper.insert(FirstKindPtr());
    ASSERT_EQ(oper.firstKindArr.size(), 2u);
    EXPECT_EQ(oper.firstKindArr[0], ten);

    auto noOwnGroup = CatalogueFixture::secondKind("101", "无组", "");
    oper.insert(noOwnGroup, "10"); // own firstKind_code empty
    oper.insert(CatalogueFixture::secondKind("", "空", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("102", "孤", "99"), "99"); // no such first kind
    oper.insert(CatalogueFixture::secondKind("103", "空组码", "10"), "");
    EXPECT_TRUE(ten->secKindArr.empty());

    oper.insert(CatalogueFixture::secondKind("101", "甲下", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("101", "甲下重复", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("101", "乙下", "20"), "20"); // same code, other first kind
    ASSERT_EQ(ten->secKindArr.size(), 1u);
    EXPECT_EQ(ten->secKindArr[0]->name, "甲下");
    EXPECT_EQ(oper.firstKindArr[1]->secKindArr.size(), 1u);
}

TEST(FoodInfoOper, InsertDishFollowsTheRules)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::firstKind("20", "乙"));
    oper.insert(CatalogueFixture::secondKind("101", "显", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("201", "隐", "20", "2"), "20");
    oper.insert(CatalogueFixture::secondKind("101", "同码", "20"), "20");

    auto noSpec = dishIn("1", "101");
    noSpec->foodSpec.clear();
    oper.insert(noSpec, "101");
    oper.insert(dishIn("", "101"), "101");
    auto noKindCode = dishIn("2", "101");
    noKindCode->kindCode.clear();
    oper.insert(noKindCode, "101");
    oper.insert(dishIn("3", "999"), "999");
    oper.insert(FoodItemPtr(), "101");
    EXPECT_EQ(oper.findFoodItemByItemCode("1"), nullptr);
    EXPECT_EQ(oper.findFoodItemByItemCode("2"), nullptr);
    EXPECT_EQ(oper.findFoodItemByItemCode("3"), nullptr);

    auto first = dishIn("5", "101", "第一");
    oper.insert(first, "101");
    oper.insert(dishIn("5", "101", "重复"), "101");
    auto hidden = dishIn("5", "201", "隐藏类");
    oper.insert(hidden, "201");
    EXPECT_EQ(hidden->fihidden, "2");
    EXPECT_EQ(first->fihidden, "1");
    // The code is filed once in each of its two kinds.
    EXPECT_EQ(oper.firstKindArr[0]->secKindArr[0]->foodItemArr, std::vector<FoodItemPtr>{first});
    EXPECT_EQ(oper.firstKindArr[1]->secKindArr[0]->foodItemArr, std::vector<FoodItemPtr>{hidden});
    // Code "101" names the kind under "10", first in catalogue order.
    EXPECT_TRUE(oper.firstKindArr[1]->secKindArr[1]->foodItemArr.empty());
    EXPECT_EQ(oper.findFoodItemByItemCode("5"), first);
}

TEST(FoodInfoOper, SearchMatchesCodeNameAndBriefCode)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("102", "隐", "10", "2"), "10");
    oper.insert(CatalogueFixture::secondKind("103", "三", "10", ""), "10");
    oper.insert(dishIn("1", "101", "豆腐", "ABC"), "101");
    oper.insert(dishIn("2", "101", "xaby", "QQ"), "101");
    oper.insert(dishIn("3", "101", "xABy", "QQ"), "101");
    oper.insert(dishIn("4", "102", "xaby hidden", "AB"), "102");
    oper.insert(dishIn("ab5", "103", "码", "ZZ"), "103");
    oper.insert(dishIn("6", "103", "无关", "XYZ"), "103");

    struct Case
    {
        const char *text;
        std::vector<QStringList> groups; // dishes per visible kind: 101, 103
    };
    const Case cases[] = {
        {"ab", {{"1", "2"}, {"ab5"}}}, // brief ABC (any case), name xaby, code ab5; not xABy
        {"AB", {{"1", "3"}, {}}},      // brief lower-cased on both sides; name and code as they are
        {"x", {{"2", "3"}, {"6"}}},    // name xaby, xABy; brief XYZ -> "xyz" contains "x"
        {"zz", {{}, {"ab5"}}},
        {"豆", {{"1"}, {}}},
        {"nothing", {{}, {}}},
    };
    for (const Case &c : cases) {
        const auto result = oper.searchFoodItemBy(c.text);
        ASSERT_EQ(result.size(), 2u) << c.text; // one group per visible kind, empty or not
        EXPECT_EQ(result[0]->code, "101");
        EXPECT_EQ(result[1]->code, "103");
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(codesOf(result[i]->foodItemArr), c.groups[i]) << c.text << " group " << i;
            EXPECT_EQ(result[i]->skhidden, "1"); // new groups, not the kinds
            EXPECT_NE(result[i], oper.firstKindArr[0]->secKindArr[i == 0 ? 0 : 2]);
        }
    }
}

TEST(FoodInfoOper, SearchWithEmptyTextListsKindsThenEmptyGroups)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    const FoodInfoOper &oper = *data->foodInfoOper;
    std::vector<SecondKindPtr> visible;
    for (const FirstKindPtr &first : oper.firstKindArr)
        for (const SecondKindPtr &second : first->secKindArr)
            if (second->skhidden != "2")
                visible.push_back(second);
    ASSERT_EQ(visible.size(), 3u);

    const auto result = oper.searchFoodItemBy("");
    ASSERT_EQ(result.size(), 2 * visible.size());
    for (size_t i = 0; i < visible.size(); ++i) {
        EXPECT_EQ(result[i], visible[i]); // the kind objects themselves, with their dishes
        EXPECT_NE(result[visible.size() + i], visible[i]);
        EXPECT_EQ(result[visible.size() + i]->code, visible[i]->code);
        EXPECT_TRUE(result[visible.size() + i]->foodItemArr.empty());
    }
}

TEST(FoodInfoOper, SearchListsADuplicateCodeUnderTheFirstKindOnly)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("102", "二", "10"), "10");
    auto first = dishIn("7", "101", "鱼");
    oper.insert(first, "101");
    oper.insert(dishIn("7", "102", "鱼2"), "102");
    const auto result = oper.searchFoodItemBy("鱼");
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(codesOf(result[0]->foodItemArr), QStringList{"7"});
    EXPECT_EQ(result[0]->foodItemArr[0], first);
    EXPECT_TRUE(result[1]->foodItemArr.empty());
}

TEST(FoodInfoOper, SearchComparesBriefCodesInLowerCaseBeyondAscii)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(dishIn("1", "101", "鱼", "KQS"), "101");
    oper.insert(dishIn("2", "101", "肉", QString::fromUtf8("ÄBC")), "101");
    oper.insert(dishIn("3", "101", "菜", QString::fromUtf8("ǅX")), "101"); // a title-case letter
    struct Case
    {
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {QString::fromUtf8("\u212A"), {"1"}}, // the Kelvin sign is "k" in lower case
        {QString::fromUtf8("äb"), {"2"}},
        {QString::fromUtf8("ÄB"), {"2"}},
        {QString::fromUtf8("ǆ"), {"3"}},
        {QString::fromUtf8("é"), {}},
        {QStringLiteral("qs"), {"1"}},
    };
    for (const Case &c : cases) {
        const auto result = oper.searchFoodItemBy(c.text);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(codesOf(result[0]->foodItemArr), c.found) << qPrintable(c.text);
    }
}

TEST(FoodInfoOper, SearchListsADuplicateCodeWhereItFirstMatches)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("102", "二", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("103", "三", "10"), "10");
    oper.insert(dishIn("7", "101", "鱼"), "101");
    oper.insert(dishIn("7", "102", "面"), "102");
    EXPECT_EQ(codesOf(oper.searchFoodItemBy("面")[1]->foodItemArr), QStringList{"7"})
        << "the first dish of the code does not match: the second is listed";
    EXPECT_TRUE(oper.searchFoodItemBy("面")[0]->foodItemArr.empty());

}

TEST(FoodInfoOper, SearchSeesACodeThatBecameSharedAfterAnEarlierSearch)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("102", "二", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("103", "三", "10"), "10");
    oper.insert(dishIn("8", "101", "粥"), "101");
    ASSERT_EQ(codesOf(oper.searchFoodItemBy("粥")[0]->foodItemArr), QStringList{"8"});

    oper.insert(dishIn("8", "102", "粥2"), "102");
    auto result = oper.searchFoodItemBy("粥");
    EXPECT_EQ(codesOf(result[0]->foodItemArr), QStringList{"8"});
    EXPECT_TRUE(result[1]->foodItemArr.empty()) << "listed once, under the first kind";

    // So is one put into a kind directly.
    oper.firstKindArr[0]->secKindArr[2]->foodItemArr.push_back(dishIn("8", "103", "粥3"));
    result = oper.searchFoodItemBy("粥");
    EXPECT_EQ(codesOf(result[0]->foodItemArr), QStringList{"8"});
    EXPECT_TRUE(result[2]->foodItemArr.empty());
}

TEST(FoodInfoOper, SearchSharesTheGroupOfKindsWithOneCode)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::firstKind("20", "乙"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("101", "一'", "20"), "20");
    oper.firstKindArr[1]->secKindArr[0]->foodItemArr.push_back(dishIn("8", "101", "面"));
    oper.insert(dishIn("9", "101", "面条"), "101");
    const auto result = oper.searchFoodItemBy("面");
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(codesOf(result[0]->foodItemArr), (QStringList{"9", "8"}));
    EXPECT_TRUE(result[1]->foodItemArr.empty());
}

TEST(FoodInfoOper, SortOrders)
{
    {
        FoodInfoOper oper;
        for (const char *code : {"2", "DEFAULT_FIRSTKIND_CODE", "10", "abc", "-20000", "-5"})
            oper.insert(CatalogueFixture::firstKind(code, code));
        oper.sortFoodItem();
        QStringList order;
        for (const FirstKindPtr &kind : oper.firstKindArr)
            order << kind->code;
        // Descending; the default kind counts as -10000; a non-number is lowest.
        EXPECT_EQ(order, (QStringList{"10", "2", "-5", "DEFAULT_FIRSTKIND_CODE", "-20000", "abc"}));
    }
    {
        FoodInfoOper oper;
        oper.insert(CatalogueFixture::firstKind("1", "甲"));
        const std::pair<const char *, const char *> kinds[] = {
            {"2", "1"}, {"1", "5"}, {"1", "3"}, {"", "9"}, {"1", "x"}, {"x", "0"}, {"1", "+4"}, {"1", " 2"}};
        for (const auto &[hidden, code] : kinds)
            oper.insert(CatalogueFixture::secondKind(code, code, "1", hidden), "1");
        oper.sortFoodItem();
        QStringList order;
        for (const SecondKindPtr &kind : oper.firstKindArr[0]->secKindArr)
            order << kind->skhidden + "/" + kind->code;
        // Non-numeric skhidden first (then by code), then "1" by code (non-numeric
        // codes such as "x" and " 2" first), then "2".
        EXPECT_EQ(order, (QStringList{"x/0", "/9", "1/x", "1/ 2", "1/3", "1/+4", "1/5", "2/1"}));
    }
    {
        FoodInfoOper oper;
        oper.insert(CatalogueFixture::firstKind("1", "甲"));
        oper.insert(CatalogueFixture::secondKind("11", "乙", "1"), "1");
        const char *sortNumbers[][2] = {{"a", "3"}, {"b", "1"}, {"c", ""}, {"d", "1.5"}, {"e", "-2"},
                                        {"f", "99999999999"}, {"g", "0"}, {"h", "2147483647"}, {"i", "-2147483648"}};
        for (const auto &row : sortNumbers)
            oper.insert(dishIn(row[0], "11", row[0], {}, row[1]), "11");
        oper.sortFoodItem();
        const QStringList order = codesOf(oper.firstKindArr[0]->secKindArr[0]->foodItemArr);
        // Non-numbers (empty, decimal, out of range) first in their base-data order.
        EXPECT_EQ(order, (QStringList{"c", "d", "f", "i", "e", "g", "b", "a", "h"}));
    }
}

TEST(FoodInfoOper, ComparatorsMatchTheExamples)
{
    auto kind = [](const char *hidden, const char *code) { return CatalogueFixture::secondKind(code, code, "1", hidden); };
    EXPECT_TRUE(FoodInfoOper::onSecKindSort(kind("1", "3"), kind("1", "5")));
    EXPECT_TRUE(FoodInfoOper::onSecKindSort(kind("1", "5"), kind("2", "1")));
    EXPECT_FALSE(FoodInfoOper::onSecKindSort(kind("1", "5"), kind("1", "5"))); // irreflexive
    EXPECT_FALSE(FoodInfoOper::onSecKindSort(kind("x", "y"), kind("", "")));
    EXPECT_FALSE(FoodInfoOper::onSecKindSort(kind("", ""), kind("x", "y")));
    auto first = [](const char *code) { return CatalogueFixture::firstKind(code, code); };
    EXPECT_TRUE(FoodInfoOper::onKindSort(first("10"), first("2")));
    EXPECT_TRUE(FoodInfoOper::onKindSort(first("2"), first("DEFAULT_FIRSTKIND_CODE")));
    EXPECT_FALSE(FoodInfoOper::onKindSort(first("-10000"), first("DEFAULT_FIRSTKIND_CODE")));
    EXPECT_FALSE(FoodInfoOper::onKindSort(first("DEFAULT_FIRSTKIND_CODE"), first("-10000")));
    auto food = [](const char *sortNumber) { return dishIn("1", "1", "x", "", sortNumber); };
    EXPECT_TRUE(FoodInfoOper::onFoodSort(food(""), food("-5")));
    EXPECT_TRUE(FoodInfoOper::onFoodSort(food("1"), food("3")));
    EXPECT_FALSE(FoodInfoOper::onFoodSort(food("3"), food("3")));
    EXPECT_FALSE(FoodInfoOper::onFoodSort(food("a"), food("")));
}

TEST(FoodInfoOper, NoFoodItemHiddenDropsEmptyKindsAndKeepsTheDishes)
{
    auto data = std::make_shared<MenuData>();
    FoodInfoOper &oper = *data->foodInfoOper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::firstKind("20", "全空"));
    oper.insert(CatalogueFixture::secondKind("101", "有菜", "10", ""), "10");
    oper.insert(CatalogueFixture::secondKind("102", "无菜", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("201", "无菜", "20"), "20");
    auto food = dishIn("1", "101");
    oper.insert(food, "101");
    oper.firstKindArr[0]->foodArr.push_back(food);
    const FirstKindPtr oldFirst = oper.firstKindArr[0];
    const SecondKindPtr oldSecond = oldFirst->secKindArr[0];

    oper.noFoodItemHidden();
    ASSERT_EQ(oper.firstKindArr.size(), 1u);
    const FirstKindPtr &newFirst = oper.firstKindArr[0];
    EXPECT_NE(newFirst, oldFirst);
    EXPECT_EQ(newFirst->code, "10");
    EXPECT_EQ(newFirst->id, oldFirst->id);
    EXPECT_TRUE(newFirst->foodArr.empty());
    ASSERT_EQ(newFirst->secKindArr.size(), 1u);
    const SecondKindPtr &newSecond = newFirst->secKindArr[0];
    EXPECT_NE(newSecond, oldSecond);
    EXPECT_EQ(newSecond->skhidden, "");
    EXPECT_EQ(newSecond->firstKind_code, "10");
    ASSERT_EQ(newSecond->foodItemArr.size(), 1u);
    EXPECT_EQ(newSecond->foodItemArr[0], food);
    EXPECT_EQ(oper.findKindsBySecondKindCode("101")->secondKind, newSecond);
    EXPECT_FALSE(oper.findKindsBySecondKindCode("102"));
}

TEST(FoodInfoOper, AttachingMemosToDishes)
{
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("10", "甲"));
    oper.insert(CatalogueFixture::secondKind("101", "一", "10"), "10");
    oper.insert(CatalogueFixture::secondKind("102", "二", "10"), "10");
    auto a = dishIn("1", "101");
    auto b = dishIn("1", "102");
    oper.insert(a, "101");
    oper.insert(b, "102");

    auto kind = std::make_shared<MemoKind>();
    kind->kindCode = "K1";
    auto spicy = CatalogueFixture::memo("M1", "辣", "K1", "0");
    oper.insert("1", kind, spicy);
    // A kind the dish does not have: the given kind itself, holding the memo; then stop.
    ASSERT_EQ(a->memoKindArr.size(), 1u);
    EXPECT_EQ(a->memoKindArr[0], kind);
    EXPECT_EQ(kind->memoInfoArr, std::vector<MemoInfoPtr>{spicy});
    EXPECT_TRUE(b->memoKindArr.empty());

    oper.insert("1", kind, CatalogueFixture::memo("M1", "辣again", "K1", "0"));
    EXPECT_EQ(kind->memoInfoArr.size(), 1u); // same memo code: nothing changes

    auto otherKindSameCode = std::make_shared<MemoKind>();
    otherKindSameCode->kindCode = "K1";
    auto salt = CatalogueFixture::memo("M2", "咸", "K1", "0");
    oper.insert("1", otherKindSameCode, salt);
    // The dish already has kind K1: the memo joins it, and the walk goes on to
    // the next dish with the code, which gets the given kind object.
    EXPECT_EQ(kind->memoInfoArr, (std::vector<MemoInfoPtr>{spicy, salt}));
    ASSERT_EQ(b->memoKindArr.size(), 1u);
    EXPECT_EQ(b->memoKindArr[0], otherKindSameCode);

    oper.insert("nope", kind, spicy);
    oper.insertTempFood("", "空");
    oper.insertTempFood("T1", "临时");
    oper.insertTempFood("T1", "临时");
    EXPECT_EQ(oper.tempFoodInfo.size(), 2u);
}

TEST(FoodInfoOper, IndexedLookupsAgreeWithAWalk)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    FoodInfoOper &oper = *data->foodInfoOper;
    const QStringList dishCodes{"1001", "1002", "1003", "2001", "2002", "3001", "4001", "", "nope"};
    const QStringList kindCodes{"101", "102", "201", "202", "203", "", "nope"};
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    // Sorted, first kind "20" stands before "10", so its duplicate "1001" is found.
    EXPECT_EQ(oper.findFoodItemByItemCode("1001")->name, "宫保鸡丁(酒水)");

    // The base data replaces the kind list directly, outside insert.
    auto kinds = oper.firstKindArr;
    std::reverse(kinds.begin(), kinds.end());
    oper.firstKindArr = kinds;
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    EXPECT_EQ(oper.findFoodItemByItemCode("1001")->name, "宫保鸡丁");

    // A dish appended directly to a kind, an emptied kind, and a new first kind.
    oper.firstKindArr[0]->secKindArr[0]->foodItemArr.push_back(dishIn("2002", "x", "直接"));
    oper.firstKindArr[1]->secKindArr[0]->foodItemArr.clear();
    auto extra = CatalogueFixture::firstKind("5", "新");
    extra->secKindArr.push_back(CatalogueFixture::secondKind("101", "同码", "5"));
    oper.firstKindArr.insert(oper.firstKindArr.begin(), extra);
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);

    // Inserting after direct changes goes to the first kind of the code in the new order.
    auto late = dishIn("7777", "101");
    oper.insert(late, "101");
    EXPECT_EQ(extra->secKindArr[0]->foodItemArr, std::vector<FoodItemPtr>{late});
    expectLookupsMatchWalk(oper, dishCodes + QStringList{"7777"}, kindCodes);

    // A reorder inside a kind that keeps its shape: kindsReplaced() brings the index back.
    auto &drinks = oper.firstKindArr[1]->secKindArr[1]->foodItemArr;
    ASSERT_GE(drinks.size(), 2u);
    std::reverse(drinks.begin(), drinks.end());
    oper.kindsReplaced();
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    oper.firstKindArr.clear();
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
}

TEST(FoodInfoOper, DirectChangesBelowTheFirstKindsAreSeen)
{
    // Changes inside a second kind leave the first kinds and their kind
    // counts alone; look-ups and inserts must still follow them.
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("1", "甲"));
    oper.insert(CatalogueFixture::secondKind("11", "一", "1"), "1");
    oper.insert(CatalogueFixture::secondKind("12", "二", "1"), "1");
    oper.insert(dishIn("A", "11"), "11");
    oper.insert(dishIn("B", "12"), "12");
    const QStringList dishCodes{"A", "B", "C", "D"};
    const QStringList kindCodes{"11", "12", "13"};
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    SecondKindPtr one = oper.firstKindArr[0]->secKindArr[0];
    SecondKindPtr two = oper.firstKindArr[0]->secKindArr[1];

    // A new code appended directly is found.
    two->foodItemArr.push_back(dishIn("C", "12"));
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    // A code appended directly to a kind is not inserted there a second time.
    one->foodItemArr.push_back(dishIn("D", "11"));
    oper.insert(dishIn("D", "11", "再一次"), "11");
    EXPECT_EQ(one->foodItemArr.size(), 2u);
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    // An emptied kind: its dishes are gone from the answers.
    one->foodItemArr.clear();
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    // A second kind replaced in place by another object with another code.
    oper.firstKindArr[0]->secKindArr[1] = CatalogueFixture::secondKind("13", "三", "1");
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    oper.insert(dishIn("A", "13"), "13");
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
}

TEST(FoodInfoOper, IndexFollowsKindsChangedDirectlyBeforeAnInsert)
{
    // Changes made to the tree outside insert, each followed by inserts and
    // look-ups that the index answers: the answers must be the walk's.
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("1", "甲"));
    for (const char *code : {"11", "12", "13"})
        oper.insert(CatalogueFixture::secondKind(code, code, "1"), "1");
    oper.insert(CatalogueFixture::firstKind("2", "乙"));
    oper.insert(CatalogueFixture::secondKind("11", "乙下同码", "2"), "2");
    oper.insert(dishIn("A", "12"), "12");
    oper.insert(dishIn("B", "13"), "13");
    const QStringList dishCodes{"A", "B", "X", "Y"};
    const QStringList kindCodes{"11", "12", "13"};
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    auto &kinds = oper.firstKindArr[0]->secKindArr;
    const SecondKindPtr k11 = kinds[0], k12 = kinds[1], k13 = kinds[2];

    // A dish appended straight to an earlier kind, then the same code inserted
    // into a later kind: both hold it, the earlier one answers.
    const FoodItemPtr direct = dishIn("X", "11", "直接");
    k11->foodItemArr.push_back(direct);
    const FoodItemPtr inserted = dishIn("X", "13", "插入");
    oper.insert(inserted, "13");
    EXPECT_EQ(codesOf(k11->foodItemArr), QStringList({"X"}));
    EXPECT_EQ(codesOf(k13->foodItemArr), QStringList({"B", "X"}));
    EXPECT_EQ(oper.findFoodItemByItemCode("X"), direct);
    EXPECT_EQ(oper.findKindCodesByItemCode("X")->secondKindCode, "11");
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);

    // Second kinds reordered in place: "13" now stands first and answers for
    // "B" and "X"; "12" keeps its place and must not answer for a code that
    // an earlier kind now holds.
    oper.insert(dishIn("Y", "12"), "12");
    oper.insert(dishIn("Y", "13"), "13");
    std::swap(kinds[0], kinds[2]);
    EXPECT_EQ(oper.findFoodItemByItemCode("Y")->kindCode, "13");
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    // And an insert after the reorder files the dish once per kind.
    oper.insert(dishIn("Y", "11"), "11");
    oper.insert(dishIn("Y", "12", "又一次"), "12");
    EXPECT_EQ(codesOf(k11->foodItemArr), QStringList({"X", "Y"}));
    EXPECT_EQ(codesOf(k12->foodItemArr), QStringList({"A", "Y"}));
    EXPECT_EQ(codesOf(k13->foodItemArr), QStringList({"B", "X", "Y"}));
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);

    // Kinds with one code under two first kinds: the later first kind's kind
    // moved to the front answers for the code.
    std::swap(oper.firstKindArr[0], oper.firstKindArr[1]);
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    EXPECT_EQ(oper.findKindsBySecondKindCode("11")->secondKind->name, "乙下同码");
    oper.insert(dishIn("Z", "11"), "11");
    EXPECT_EQ(codesOf(oper.firstKindArr[0]->secKindArr[0]->foodItemArr), QStringList({"Z"}));
    EXPECT_EQ(codesOf(k11->foodItemArr), QStringList({"X", "Y"}));
    expectLookupsMatchWalk(oper, dishCodes + QStringList{"Z"}, kindCodes);
}

TEST(FoodInfoOper, IndexedInsertsAgreeWithAWalkOnARandomMenu)
{
    // Many duplicate codes across kinds, kinds sharing codes, inserts in random
    // order: every answer must still be the first in catalogue order, and
    // every kind must hold exactly the dishes a walk-based insert files there.
    QRandomGenerator random(20240105);
    FoodInfoOper oper;
    QStringList kindCodes;
    for (int f = 0; f < 6; ++f) {
        const QString firstCode = QString::number(f);
        oper.insert(CatalogueFixture::firstKind(firstCode, firstCode));
        for (int s = 0; s < 5; ++s) {
            const QString code = QString::number(random.bounded(12));
            kindCodes << code;
            oper.insert(CatalogueFixture::secondKind(code, code, firstCode), firstCode);
        }
    }
    // The reference: the first kind of the code in catalogue order takes
    // the dish unless it holds the code already.
    std::map<const SecondKind *, QStringList> expected;
    const auto fileByWalk = [&](const QString &code, const QString &kindCode) {
        const SecondKindPtr kind = walkFirstKind(oper, kindCode);
        if (kind && !expected[kind.get()].contains(code))
            expected[kind.get()] << code;
    };
    const auto expectKindsHoldTheReference = [&] {
        for (const FirstKindPtr &first : oper.firstKindArr)
            for (const SecondKindPtr &second : first->secKindArr)
                ASSERT_EQ(codesOf(second->foodItemArr), expected[second.get()]) << second->code.toStdString();
    };
    QStringList dishCodes;
    for (int i = 0; i < 600; ++i) {
        const QString code = QString::number(random.bounded(150));
        const QString kind = kindCodes[random.bounded(int(kindCodes.size()))];
        dishCodes << code;
        fileByWalk(code, kind);
        oper.insert(dishIn(code, kind), kind);
        if (i % 50 == 0) {
            expectLookupsMatchWalk(oper, dishCodes, kindCodes);
            expectKindsHoldTheReference();
        }
    }
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    expectKindsHoldTheReference();
    oper.noFoodItemHidden();
    oper.sortFoodItem();
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
}

TEST(FoodInfoOper, LargeMenuLoadsAndFindsEveryDish)
{
    // The load pattern of the base data: one insert per dish, then one look-up
    // per page detail. Quadratic work here would make this test crawl.
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("1", "甲"));
    for (int k = 0; k < 100; ++k)
        oper.insert(CatalogueFixture::secondKind(QString::number(1000 + k), "类", "1"), "1");
    for (int i = 0; i < 10000; ++i) {
        const QString kind = QString::number(1000 + i % 100);
        oper.insert(dishIn(QString::number(i), kind), kind);
    }
    oper.insert(dishIn("100", "1000"), "1000"); // duplicate in its own kind: ignored
    oper.noFoodItemHidden();
    oper.sortFoodItem();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10000; ++i) {
            const FoodItemPtr food = oper.findFoodInfoByItemCode(QString::number(i));
            ASSERT_TRUE(food);
            ASSERT_EQ(food->code, QString::number(i));
        }
    }
    EXPECT_EQ(oper.firstKindArr[0]->secKindArr[0]->foodItemArr.size(), 100u);
}

TEST(FoodInfoOper, InsertOnlyScopeGivesTheAnswersOfAWalk)
{
    // Inside the scope the shape is checked once, then trusted: kinds added
    // through insert are still seen, dishes inserted are found where a walk
    // finds them, and after the scope a direct change is seen again.
    QRandomGenerator random(20261212);
    FoodInfoOper oper;
    oper.insert(CatalogueFixture::firstKind("1", "甲"));
    QStringList kindCodes{"10", "11"};
    oper.insert(CatalogueFixture::secondKind("10", "类", "1"), "1");
    QStringList dishCodes;
    {
        const FoodInfoOper::InsertOnly insertOnly(oper);
        expectLookupsMatchWalk(oper, {"x"}, kindCodes); // the first use checks the tree
        oper.insert(CatalogueFixture::secondKind("11", "类", "1"), "1");
        for (int i = 0; i < 300; ++i) {
            if (i == 150) {
                oper.insert(CatalogueFixture::firstKind("2", "乙"));
                oper.insert(CatalogueFixture::secondKind("10", "类", "2"), "2"); // a second kind "10"
                kindCodes << "10";
            }
            const QString code = QString::number(random.bounded(120));
            const QString kind = kindCodes[random.bounded(int(kindCodes.size()))];
            dishCodes << code;
            oper.insert(dishIn(code, kind), kind);
            if (i % 30 == 0)
                expectLookupsMatchWalk(oper, dishCodes, kindCodes);
        }
        expectLookupsMatchWalk(oper, dishCodes, kindCodes);
    }
    // Out of the scope: a dish moved by hand to the front of the first kind.
    SecondKind &first = *oper.firstKindArr.front()->secKindArr.front();
    first.foodItemArr.insert(first.foodItemArr.begin(), dishIn("999", first.code));
    dishCodes << "999";
    expectLookupsMatchWalk(oper, dishCodes, kindCodes);
}
