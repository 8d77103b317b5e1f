// The page-mode cart's saved file: written after changes, read back by the
// restore prompt against the menu loaded at that moment.
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "cart/PropertyList.h"
#include "model/MenuData.h"
#include "support/TestEnv.h"

#include <QFile>

namespace {

// Tests how MMShopCartManage saves the page-mode cart to its property-list file and rebuilds lines
// from it. The fixture fills the shared MenuData with one kind, two qcfs modes, practice and taste
// memos, and pages whose second page holds D1 and the set meal P1, while D9 is on no page. cart is
// MenuData's own manager, so readPList matches entries against the menu loaded at that moment.
// Entries refer to dishes, specs, memos and set-meal items by code, and the tests show unknown or
// unplaced codes being dropped.
class SavedCart : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        MenuData &data = MenuData::sharedInstance();
        data.clear();

        auto first = std::make_shared<FirstKind>();
        first->code = QStringLiteral("F1");
        kindA = std::make_shared<SecondKind>();
        kindA->code = QStringLiteral("K1");
        first->secKindArr = {kindA};
        data.foodInfoOper->firstKindArr = {first};

        for (const char *code : {"Q1", "Q2"}) {
            auto mode = std::make_shared<Qcfs>();
            mode->code = QLatin1String(code);
            data.qcfsQper->qcfsArr.push_back(mode);
        }
        auto practice = std::make_shared<MemoKind>();
        auto taste = std::make_shared<MemoKind>();
        for (const char *code : {"M1", "M2"}) {
            auto memo = std::make_shared<MemoInfo>();
            memo->memoInfoCode = QLatin1String(code);
            practice->memoInfoArr.push_back(memo);
        }
        auto tasteMemo = std::make_shared<MemoInfo>();
        tasteMemo->memoInfoCode = QStringLiteral("T1");
        taste->memoInfoArr.push_back(tasteMemo);
        data.foodMemoOper->memoPracKind = {practice};
        data.foodMemoOper->memoTasteKind = {taste};

        plain = dish("D1");
        plain->foodSpec.push_back(spec("S2"));
        auto ownMemo = std::make_shared<MemoInfo>();
        ownMemo->memoInfoCode = QStringLiteral("R1");
        plain->itemRequestList.push_back(ownMemo);

        setMeal = dish("P1");
        setMeal->isPackage = true;
        // Two groups share the code G1; only the second offers dish X2.
        auto g1 = group("G1", {item("G1", "X1", "1", 1)});
        auto g1b = group("G1", {item("G1", "X2", "0", 0)});
        setMeal->packGroupArr = {g1, g1b};

        offPage = dish("D9");

        // The first page is empty, so finding D1 and P1 means the search must go past it.
        auto emptyPage = std::make_shared<MMPage>();
        auto page = std::make_shared<MMPage>();
        page->foodItemList = {plain, setMeal};
        data.mmPageManage->pageList = {emptyPage, page};
        cart = data.mmShopCartManage;
    }

    // Each dish joins kindA with spec S1, the spec the saved entries below use by default.
    FoodItemPtr dish(const char *code)
    {
        auto d = std::make_shared<FoodItem>();
        d->code = QLatin1String(code);
        d->kindCode = QStringLiteral("K1");
        d->foodSpec.push_back(spec("S1"));
        kindA->foodItemArr.push_back(d);
        return d;
    }
    static FoodItemSpecPtr spec(const char *code)
    {
        auto s = std::make_shared<FoodItemSpec>();
        s->code = QLatin1String(code);
        s->price = QStringLiteral("10");
        return s;
    }
    static PackageItemPtr item(const char *group, const char *food, const char *defaultSel, float defaultnum)
    {
        auto i = std::make_shared<PackageItem>();
        i->groupCode = QLatin1String(group);
        i->foodItemCode = QLatin1String(food);
        i->defaultSel = QLatin1String(defaultSel);
        i->defaultnum = defaultnum;
        return i;
    }
    static PackageGroupPtr group(const char *code, std::vector<PackageItemPtr> items)
    {
        auto g = std::make_shared<PackageGroup>();
        g->groupCode = QLatin1String(code);
        g->packageItemArr = std::move(items);
        return g;
    }

    void writeEntries(const QVariantList &entries)
    {
        ASSERT_TRUE(PropertyList::writeFile(MMShopCartManage::plistPath(), entries));
    }
    // Holds every key the tests write except Request, so a dish's own memo stays unset when the
    // entry is read.
    static QVariantMap entry(const char *item, double number)
    {
        return QVariantMap{{"Item", QLatin1String(item)}, {"Number", number}, {"Spec", "S1"},   {"Input", ""},
                           {"Qcfs", "Q1"},               {"User", ""},       {"SelRequest", QVariantList()},
                           {"SelPackage", QVariantList()}};
    }

    SecondKindPtr kindA;
    FoodItemPtr plain, setMeal, offPage;
    std::shared_ptr<MMShopCartManage> cart;
};

} // namespace

TEST_F(SavedCart, WrittenLinesComeBackWithTheirChoices)
{
    auto line = cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne, false);
    line->selSpec = plain->foodSpec[1];
    line->selItemRequest = plain->itemRequestList[0];
    line->qcfs = MenuData::sharedInstance().qcfsQper->qcfsArr[1];
    line->inputMemo = QStringLiteral("少辣");
    line->userName = QStringLiteral("张三");
    // Both practice memos; on reading, each saved memo code is looked up again in the loaded
    // memos.
    line->selMemoInfoArr = MenuData::sharedInstance().foodMemoOper->memoPracKind[0]->memoInfoArr;
    auto meal = cart->updateShopCart(setMeal, 2, MMShopCartOperaction::Alert, true);
    ASSERT_EQ(meal->selPackageItemArr.size(), 1u) << "the default item of the set meal";
    EXPECT_FLOAT_EQ(meal->selPackageItemArr[0]->num, 1.0f);

    // clear(false) empties the lines without rewriting the file, so readPList reads what the
    // updates wrote.
    cart->clear(false);
    ASSERT_TRUE(cart->shopCartKindArray.empty());
    cart->readPList();

    auto back = cart->getShopCartInfoWithFoodItem(plain);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->selSpec->code, QStringLiteral("S2"));
    EXPECT_EQ(back->selItemRequest, plain->itemRequestList[0]);
    EXPECT_EQ(back->qcfs->code, QStringLiteral("Q2"));
    EXPECT_EQ(back->inputMemo, QStringLiteral("少辣"));
    EXPECT_EQ(back->userName, QStringLiteral("张三"));
    EXPECT_EQ(back->selMemoInfoArr.size(), 2u);
    auto mealBack = cart->getShopCartInfoWithFoodItem(setMeal);
    ASSERT_TRUE(mealBack);
    EXPECT_FLOAT_EQ(mealBack->num, 2.0f);
    ASSERT_EQ(mealBack->selPackageItemArr.size(), 1u);
    EXPECT_FLOAT_EQ(mealBack->selPackageItemArr[0]->num, 1.0f);
    // Both lines belong to kindA, so the restored cart has one kind group.
    ASSERT_EQ(cart->shopCartKindArray.size(), 1u);
    EXPECT_EQ(cart->shopCartKindArray[0].secondKind, kindA);
}

TEST_F(SavedCart, ReadingFollowsTheSavedCodes)
{
    QVariantMap first = entry("D1", 1);
    first["SelRequest"] = QVariantList{"M1", "T1", "NOPE"}; // a taste memo is not restored
    QVariantMap second = entry("D1", 4);                    // the same dish again
    second["SelRequest"] = QVariantList{"M2"};
    second["Spec"] = "S2";
    second["User"] = "李四";
    QVariantMap meal = entry("P1", 1);
    meal["SelPackage"] = QVariantList{QVariantMap{{"GroupCode", "G1"}, {"FoodItemCode", "X2"}, {"SelPackageNumber", 3.0}}};
    // Two entries for D1, one for D9, which is on no page, a value that is not a map, and the set
    // meal.
    writeEntries({first, second, entry("D9", 1), QVariant(QStringLiteral("junk")), meal});
    const QByteArray before = [] {
        QFile f(MMShopCartManage::plistPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    cart->readPList();
    auto line = cart->getShopCartInfoWithFoodItem(plain);
    ASSERT_TRUE(line);
    // The second D1 entry replaces the first one's number (4, not 1 + 4), spec and user, while the
    // memos of both are kept, in the order M1, M2.
    EXPECT_FLOAT_EQ(line->num, 4.0f);
    EXPECT_EQ(line->selSpec->code, QStringLiteral("S2"));
    EXPECT_EQ(line->userName, QStringLiteral("李四"));
    ASSERT_EQ(line->selMemoInfoArr.size(), 2u);
    EXPECT_EQ(line->selMemoInfoArr[0]->memoInfoCode, QStringLiteral("M1"));
    EXPECT_EQ(line->selMemoInfoArr[1]->memoInfoCode, QStringLiteral("M2"));
    EXPECT_FALSE(line->selItemRequest) << "no Request key: the dish memo stays unset";
    EXPECT_FALSE(cart->getShopCartInfoWithFoodItem(offPage)) << "a dish on no page is not restored";
    auto mealLine = cart->getShopCartInfoWithFoodItem(setMeal);
    ASSERT_TRUE(mealLine);
    ASSERT_EQ(mealLine->selPackageItemArr.size(), 1u);
    // X2 exists only in the second G1 group, so the match looks at every group with that code, not
    // only the first.
    EXPECT_EQ(mealLine->selPackageItemArr[0]->packageItem, setMeal->packGroupArr[1]->packageItemArr[0]);
    EXPECT_FLOAT_EQ(mealLine->selPackageItemArr[0]->num, 3.0f);

    QFile after(MMShopCartManage::plistPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "reading writes nothing";
}

TEST_F(SavedCart, EmptyAndBrokenFilesRestoreNothing)
{
    // Writing an empty cart still makes a file, holding an empty list.
    cart->writePList();
    const auto saved = PropertyList::readFile(MMShopCartManage::plistPath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->toList().isEmpty());
    cart->readPList();
    EXPECT_TRUE(cart->shopCartKindArray.empty());

    QFile broken(MMShopCartManage::plistPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A cut-off file: reading it must leave the cart empty rather than holding part of a line.
    broken.write("<plist><array><dict><key>Item</key>");
    broken.close();
    cart->readPList();
    EXPECT_TRUE(cart->shopCartKindArray.empty());
}

TEST_F(SavedCart, ClearKeepsOrderDataAndOnlyWritesWhenAsked)
{
    cart->perNum = QStringLiteral("4");
    cart->userName = QStringLiteral("张三");
    // The cart's userName is copied onto each new line.
    cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne, true);
    cart->updateShopCart(setMeal, 1, MMShopCartOperaction::AddOne, true);
    auto a = cart->getShopCartInfoWithFoodItem(plain);
    auto b = cart->getShopCartInfoWithFoodItem(setMeal);
    EXPECT_EQ(a->userName, QStringLiteral("张三"));
    a->inputMemo = QStringLiteral("x");
    // clear(false) zeroes the lines and their memo text, but keeps perNum and the file's two
    // entries.
    cart->clear(false);
    EXPECT_EQ(PropertyList::readFile(MMShopCartManage::plistPath())->toList().size(), 2);
    EXPECT_EQ(cart->perNum, QStringLiteral("4"));
    EXPECT_FLOAT_EQ(a->num, 0.0f);
    EXPECT_TRUE(a->inputMemo.isEmpty());
    EXPECT_EQ(a->shopCartInfoId, b->shopCartInfoId) << "every dropped line carries the same new id";
    // clear(true) writes out the cart that is now empty.
    cart->clear(true);
    EXPECT_TRUE(PropertyList::readFile(MMShopCartManage::plistPath())->toList().isEmpty());
}
