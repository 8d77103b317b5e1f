// The page-mode cart's saved file: written after changes, read back by the
// restore prompt against the menu loaded at that moment.
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "cart/PropertyList.h"
#include "foundation/LogFile.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

namespace {

// Builds a minimal catalogue in the shared holder. It has one first kind over kind K1, serving
// modes Q1 and Q2, practice memos M1 and M2, taste memo T1, and three dishes in K1. Only D1 and P1
// are placed on a page. Tests then drive the holder's page-mode cart and its saved file.
class SavedCart : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        MenuData &data = MenuData::sharedInstance();
        // The holder is cleared first so that kinds, modes, memos and pages left by another test
        // cannot satisfy a lookup by code.
        data.clear();

        auto first = std::make_shared<FirstKind>();
        first->code = QStringLiteral("F1");
        kindA = std::make_shared<SecondKind>();
        kindA->code = QStringLiteral("K1");
        first->secKindArr = {kindA};
        data.foodInfoOper->firstKindArr = {first};

        // There are two serving modes so that restoring Q2 proves the reader looks the mode up by
        // code instead of taking the first one.
        for (const char *code : {"Q1", "Q2"}) {
            auto mode = std::make_shared<Qcfs>();
            mode->code = QLatin1String(code);
            data.qcfsQper->qcfsArr.push_back(mode);
        }
        auto practice = std::make_shared<MemoKind>();
        auto taste = std::make_shared<MemoKind>();
        // M1 and M2 go into the practice list and T1 into the taste list. The read test depends on
        // this split, because T1 is not restored from SelRequest.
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

        // D1 gets a second size S2 and its own request R1, so a restored line can differ from the
        // dish's defaults in both.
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

        // D9 belongs to K1 but to no page, which is the case the restore skips.
        offPage = dish("D9");

        // An empty page comes before the real one, so a reader that only checked the first page
        // would find nothing.
        auto emptyPage = std::make_shared<MMPage>();
        auto page = std::make_shared<MMPage>();
        page->foodItemList = {plain, setMeal};
        data.mmPageManage->pageList = {emptyPage, page};
        cart = data.mmShopCartManage;
    }

    // Every dish gets kind code K1 and a size S1 priced 10, and is appended to kindA's dish list.
    // For that reason kindA must be set before the first call.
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
    // A package item tied to its group by code, with its default flag and default count as given.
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

    // Writes the entries with PropertyList straight to the path the cart reads. This bypasses the
    // cart's own writer, so tests can feed in entries that the writer would never produce.
    void writeEntries(const QVariantList &entries)
    {
        ASSERT_TRUE(PropertyList::writeFile(MMShopCartManage::plistPath(), entries));
    }
    // One saved line with every key the reader uses except Request. It points at the first size S1
    // and the first mode Q1, with an empty input memo, no user, no memos and no package items.
    static QVariantMap entry(const char *item, double number)
    {
        return QVariantMap{{"Item", QLatin1String(item)}, {"Number", number}, {"Spec", "S1"},   {"Input", ""},
                           {"Qcfs", "Q1"},               {"User", ""},       {"SelRequest", QVariantList()},
                           {"SelPackage", QVariantList()}};
    }

    // Returns empty bytes when the file cannot be opened, so a missing file compares equal to an
    // empty one.
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void putBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Day-log lines about the saved cart.
    static int cartLogLines()
    {
        // Counts every mention of the kept-aside file's name across all files in the log folder.
        // Each failure that is logged once with that name raises the count by exactly one.
        int count = 0;
        const QDir dir(LogFile::folderPath());
        for (const QString &name : dir.entryList(QDir::Files))
            count += int(fileBytes(dir.filePath(name)).count(QByteArrayLiteral("MMSelectItemList.plist.bad")));
        return count;
    }

    // kindA is needed by dish() while SetUp runs. cart is the holder's page-mode cart, shared with
    // the holder rather than copied.
    SecondKindPtr kindA;
    FoodItemPtr plain, setMeal, offPage;
    std::shared_ptr<MMShopCartManage> cart;
};

} // namespace

TEST_F(SavedCart, WrittenLinesComeBackWithTheirChoices)
{
    // Every choice on the line is moved off its default, so each one's return from the file is
    // visible.
    auto line = cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne, false);
    line->selSpec = plain->foodSpec[1];
    line->selItemRequest = plain->itemRequestList[0];
    line->qcfs = MenuData::sharedInstance().qcfsQper->qcfsArr[1];
    line->inputMemo = QStringLiteral("少辣");
    line->userName = QStringLiteral("张三");
    line->selMemoInfoArr = MenuData::sharedInstance().foodMemoOper->memoPracKind[0]->memoInfoArr;
    // Alert with save true writes a file holding both lines. The later clear(false) empties the
    // cart but leaves that file, which is what readPList then reads.
    auto meal = cart->updateShopCart(setMeal, 2, MMShopCartOperaction::Alert, true);
    // Only X1 is marked defaultSel "1", so the meal starts with that one item at its default count
    // of 1.
    ASSERT_EQ(meal->selPackageItemArr.size(), 1u) << "the default item of the set meal";
    EXPECT_FLOAT_EQ(meal->selPackageItemArr[0]->num, 1.0f);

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
    ASSERT_EQ(cart->shopCartKindArray.size(), 1u);
    // Restored lines are grouped again under the catalogue's own kind object, not a copy.
    EXPECT_EQ(cart->shopCartKindArray[0].secondKind, kindA);
}

TEST_F(SavedCart, ReadingFollowsTheSavedCodes)
{
    QVariantMap first = entry("D1", 1);
    // NOPE matches no memo, and T1 is only in the taste list. Neither comes back, so only M1
    // survives from this entry.
    first["SelRequest"] = QVariantList{"M1", "T1", "NOPE"}; // a taste memo is not restored
    // A second entry for D1 does not make a second line. Its number 4, size S2 and user replace
    // the first entry's values, while its memo M2 is appended after M1.
    QVariantMap second = entry("D1", 4);                    // the same dish again
    second["SelRequest"] = QVariantList{"M2"};
    second["Spec"] = "S2";
    second["User"] = "李四";
    QVariantMap meal = entry("P1", 1);
    meal["SelPackage"] = QVariantList{QVariantMap{{"GroupCode", "G1"}, {"FoodItemCode", "X2"}, {"SelPackageNumber", 3.0}}};
    // The bare "junk" string is not a dictionary and D9 is on no page. The reader passes over both
    // and still restores the meal that follows them.
    writeEntries({first, second, entry("D9", 1), QVariant(QStringLiteral("junk")), meal});
    // The bytes are captured before reading, to show that readPList leaves the file untouched.
    const QByteArray before = [] {
        QFile f(MMShopCartManage::plistPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    cart->readPList();
    auto line = cart->getShopCartInfoWithFoodItem(plain);
    ASSERT_TRUE(line);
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
    // X2 is found in the second group coded G1 and keeps its saved count of 3 instead of a
    // default.
    EXPECT_EQ(mealLine->selPackageItemArr[0]->packageItem, setMeal->packGroupArr[1]->packageItemArr[0]);
    EXPECT_FLOAT_EQ(mealLine->selPackageItemArr[0]->num, 3.0f);

    QFile after(MMShopCartManage::plistPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "reading writes nothing";
}

TEST_F(SavedCart, ASetMealWhoseChoicesAreGoneKeepsItsDefaultsAcrossRestarts)
{
    QVariantMap meal = entry("P1", 2);
    // G9 names no group and GONE names no item in G1, so neither saved choice matches. The reader
    // then falls back to the meal's defaults and restores X1, rather than a set meal with nothing
    // in it.
    meal["SelPackage"] = QVariantList{QVariantMap{{"GroupCode", "G9"}, {"FoodItemCode", "X1"}, {"SelPackageNumber", 1.0}},
                                      QVariantMap{{"GroupCode", "G1"}, {"FoodItemCode", "GONE"}, {"SelPackageNumber", 1.0}}};
    writeEntries({meal});

    cart->readPList();
    auto line = cart->getShopCartInfoWithFoodItem(setMeal);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->selPackageItemArr.size(), 1u) << "a set meal came back without any item";
    EXPECT_EQ(line->selPackageItemArr[0]->packageItem, setMeal->packGroupArr[0]->packageItemArr[0]);

    // Saved and read again (the next start): the same choices.
    cart->writePList();
    const QByteArray saved = fileBytes(MMShopCartManage::plistPath());
    cart->clear(false);
    cart->readPList();
    line = cart->getShopCartInfoWithFoodItem(setMeal);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->selPackageItemArr.size(), 1u);
    EXPECT_EQ(line->selPackageItemArr[0]->packageItem, setMeal->packGroupArr[0]->packageItemArr[0]);
    cart->writePList();
    EXPECT_EQ(fileBytes(MMShopCartManage::plistPath()), saved);
}

TEST_F(SavedCart, EmptyAndBrokenFilesRestoreNothing)
{
    // An empty cart still writes a file, holding an empty array, and reading it back adds no
    // lines.
    cart->writePList();
    const auto saved = PropertyList::readFile(MMShopCartManage::plistPath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->toList().isEmpty());
    cart->readPList();
    EXPECT_TRUE(cart->shopCartKindArray.empty());

    QFile broken(MMShopCartManage::plistPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Truncated XML fails to parse, and readPList then leaves the cart empty.
    broken.write("<plist><array><dict><key>Item</key>");
    broken.close();
    cart->readPList();
    EXPECT_TRUE(cart->shopCartKindArray.empty());
}

TEST_F(SavedCart, ClearKeepsOrderDataAndOnlyWritesWhenAsked)
{
    cart->perNum = QStringLiteral("4");
    cart->userName = QStringLiteral("张三");
    // Each update with save true rewrites the file. After these two calls it holds both lines, and
    // clear(false) does not touch it.
    cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne, true);
    cart->updateShopCart(setMeal, 1, MMShopCartOperaction::AddOne, true);
    auto a = cart->getShopCartInfoWithFoodItem(plain);
    auto b = cart->getShopCartInfoWithFoodItem(setMeal);
    EXPECT_EQ(a->userName, QStringLiteral("张三"));
    // clear resets a line's quantity and input memo as well as its id, so lines still held
    // elsewhere are altered too.
    a->inputMemo = QStringLiteral("x");
    cart->clear(false);
    EXPECT_EQ(PropertyList::readFile(MMShopCartManage::plistPath())->toList().size(), 2);
    EXPECT_EQ(cart->perNum, QStringLiteral("4"));
    EXPECT_FLOAT_EQ(a->num, 0.0f);
    EXPECT_TRUE(a->inputMemo.isEmpty());
    EXPECT_EQ(a->shopCartInfoId, b->shopCartInfoId) << "every dropped line carries the same new id";
    // Only clear(true) writes the emptied cart back over the file.
    cart->clear(true);
    EXPECT_TRUE(PropertyList::readFile(MMShopCartManage::plistPath())->toList().isEmpty());
}

TEST_F(SavedCart, UpdateWritesTheFileEachTimeSaveIsTrue)
{
    struct Step
    {
        MMShopCartOperaction change;
        FoodItemPtr dish;
        float num;
    };
    // The steps cover all four operations. The last two act on D9, which is never in the cart, so
    // they change nothing.
    const Step steps[] = {
        {MMShopCartOperaction::AddOne, plain, 1},
        {MMShopCartOperaction::AddOne, plain, 5},
        {MMShopCartOperaction::Alert, setMeal, 3},
        {MMShopCartOperaction::SubOne, plain, -1},
        {MMShopCartOperaction::Delete, offPage, 0}, // nothing to change, still written
        {MMShopCartOperaction::SubOne, offPage, -1},
    };
    // The file is removed before each step, so its existence reflects only that one call. With
    // save false no step may create the file; with save true every step must, even when nothing
    // changed.
    for (bool save : {false, true}) {
        for (const Step &step : steps) {
            QFile::remove(MMShopCartManage::plistPath());
            cart->updateShopCart(step.dish, step.num, step.change, save);
            EXPECT_EQ(QFile::exists(MMShopCartManage::plistPath()), save) << int(step.change);
        }
        cart->clear(false);
    }
    // Leaving out the last argument saves, so this single line reaches the file.
    cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne);
    EXPECT_EQ(PropertyList::readFile(MMShopCartManage::plistPath())->toList().size(), 1) << "save is the default";
}

TEST_F(SavedCart, EveryKeyIsWrittenAndReadBack)
{
    auto line = cart->updateShopCart(plain, 2.5f, MMShopCartOperaction::Alert, false);
    line->selSpec = plain->foodSpec[1];
    line->selItemRequest = plain->itemRequestList[0];
    line->qcfs = MenuData::sharedInstance().qcfsQper->qcfsArr[1];
    // The memo mixes a lone CR, a CRLF pair, XML special characters and a tab. An XML reader turns
    // a literal CR into a line feed, so the CR has to be written as a numeric reference to
    // survive.
    const QString typed = QStringLiteral("第一行\r第二行\r\n第三行 <&>\t末");
    line->inputMemo = typed;
    line->userName = QStringLiteral("张三\r");
    const auto &memos = MenuData::sharedInstance().foodMemoOper->memoPracKind[0]->memoInfoArr;
    // The memos are stored in reverse catalogue order to show that SelRequest keeps the line's own
    // order.
    line->selMemoInfoArr = {memos[1], memos[0]};
    auto meal = cart->updateShopCart(setMeal, 2, MMShopCartOperaction::Alert, false);
    meal->selPackageItemArr[0]->num = 1.5f;
    cart->writePList();

    const QByteArray xml = fileBytes(MMShopCartManage::plistPath());
    EXPECT_TRUE(xml.contains("&#13;")) << "a carriage return is written as a reference";
    const auto root = PropertyList::readFile(MMShopCartManage::plistPath());
    ASSERT_TRUE(root.has_value());
    const QVariantList entries = root->toList();
    ASSERT_EQ(entries.size(), 2);
    const QVariantMap first = entries[0].toMap();
    // QVariantMap returns its keys sorted, so this is the full set of nine in alphabetical order.
    EXPECT_EQ(first.keys(), (QStringList{"Input", "Item", "Number", "Qcfs", "Request", "SelPackage", "SelRequest",
                                         "Spec", "User"}));
    EXPECT_EQ(first["Item"].toString(), QStringLiteral("D1"));
    // Number is stored as a real, so a fractional quantity such as 2.5 is not rounded.
    EXPECT_EQ(first["Number"].typeId(), QMetaType::Double);
    EXPECT_EQ(first["Number"].toDouble(), 2.5);
    EXPECT_EQ(first["Spec"].toString(), QStringLiteral("S2"));
    EXPECT_EQ(first["Request"].toString(), QStringLiteral("R1"));
    EXPECT_EQ(first["Input"].toString(), typed);
    EXPECT_EQ(first["Qcfs"].toString(), QStringLiteral("Q2"));
    EXPECT_EQ(first["User"].toString(), QStringLiteral("张三\r"));
    EXPECT_EQ(first["SelRequest"].toList(), (QVariantList{"M2", "M1"}));
    EXPECT_TRUE(first["SelPackage"].toList().isEmpty());
    const QVariantMap second = entries[1].toMap();
    EXPECT_FALSE(second.contains("Request")) << "no dish memo, no key";
    const QVariantList items = second["SelPackage"].toList();
    ASSERT_EQ(items.size(), 1);
    // Each package choice is saved by group code and dish code with its own count, here the 1.5
    // set above.
    EXPECT_EQ(items[0].toMap(), (QVariantMap{{"GroupCode", "G1"}, {"FoodItemCode", "X1"}, {"SelPackageNumber", 1.5}}));

    cart->clear(false);
    cart->readPList();
    auto back = cart->getShopCartInfoWithFoodItem(plain);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->num, 2.5f);
    EXPECT_EQ(back->inputMemo, typed) << "a save and a load give back the same text";
    EXPECT_EQ(back->userName, QStringLiteral("张三\r"));
    ASSERT_EQ(back->selMemoInfoArr.size(), 2u);
    EXPECT_EQ(back->selMemoInfoArr[0], memos[1]);
    auto mealBack = cart->getShopCartInfoWithFoodItem(setMeal);
    ASSERT_TRUE(mealBack);
    EXPECT_FALSE(mealBack->selItemRequest);
    ASSERT_EQ(mealBack->selPackageItemArr.size(), 1u);
    EXPECT_EQ(mealBack->selPackageItemArr[0]->num, 1.5f);
}

TEST_F(SavedCart, ReaderTakesAnyKeyOrderAndIntegersForReals)
{
    // The keys are out of alphabetical order, and integer elements stand where reals are normally
    // written. The reader accepts both, turning 3 and 2 into quantities, and writes no log line.
    putBytes(MMShopCartManage::plistPath(), QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
        "<key>SelPackage</key><array><dict><key>SelPackageNumber</key><integer>2</integer>"
        "<key>FoodItemCode</key><string>X2</string><key>GroupCode</key><string>G1</string></dict></array>"
        "<key>User</key><string>u</string><key>Number</key><integer>3</integer><key>Item</key><string>P1</string>"
        "<key>SelRequest</key><array/><key>Qcfs</key><string>Q2</string><key>Input</key><string/>"
        "<key>Spec</key><string>S1</string></dict></array></plist>"));
    cart->readPList();
    auto line = cart->getShopCartInfoWithFoodItem(setMeal);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->num, 3.0f);
    EXPECT_EQ(line->qcfs->code, QStringLiteral("Q2"));
    ASSERT_EQ(line->selPackageItemArr.size(), 1u);
    EXPECT_EQ(line->selPackageItemArr[0]->num, 2.0f);
    EXPECT_EQ(cartLogLines(), 0);
}

TEST_F(SavedCart, UnreadableFileIsKeptAsideAndLoggedOnce)
{
    // The plain line is added without saving; the meal's save then writes both lines, which gives
    // a complete file to cut in half.
    cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne, false);
    cart->updateShopCart(setMeal, 2, MMShopCartOperaction::AddOne, true);
    const QByteArray whole = fileBytes(MMShopCartManage::plistPath());
    cart->clear(false);

    struct Case
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"truncated", whole.left(whole.size() / 2)},
        {"not a property list", QByteArrayLiteral("not a plist")},
        {"a dict at the root", QByteArrayLiteral("<plist version=\"1.0\"><dict/></plist>")},
        // 30,000 levels in under half a megabyte: a recursive reader runs out of stack.
        {"nested too deep", QByteArray("<plist version=\"1.0\">") + QByteArray("<array>").repeated(30000)
                                + QByteArray("</array>").repeated(30000) + QByteArray("</plist>")},
    };
    int logged = 0;
    // For each bad file, readPList restores nothing and shows no alert. It copies the exact bytes
    // to the bad-file path, replacing the previous case's copy, and adds one log line.
    for (const Case &c : cases) {
        putBytes(MMShopCartManage::plistPath(), c.bytes);
        cart->readPList();
        EXPECT_TRUE(cart->shopCartKindArray.empty()) << c.what;
        EXPECT_TRUE(platform::Alerts::history().isEmpty()) << c.what << ": nothing shown";
        EXPECT_TRUE(fileBytes(MMShopCartManage::badPlistPath()) == c.bytes) << c.what << ": kept aside";
        EXPECT_EQ(cartLogLines(), ++logged) << c.what << ": one day-log line";
    }

    // The next save replaces the file; the kept copy stays.
    cart->updateShopCart(plain, 1, MMShopCartOperaction::AddOne, true);
    // The save writes a valid one-line file over the broken one and leaves the kept copy in place.
    EXPECT_EQ(PropertyList::readFile(MMShopCartManage::plistPath())->toList().size(), 1);
    EXPECT_TRUE(QFile::exists(MMShopCartManage::badPlistPath()));

    // A missing file and an empty cart are no failure.
    cart->clear(true);
    // An empty saved cart and then a missing file are both read without adding any log line.
    cart->readPList();
    QFile::remove(MMShopCartManage::plistPath());
    cart->readPList();
    EXPECT_EQ(cartLogLines(), logged);
}

TEST_F(SavedCart, NestingWithinTheLimitStillReads)
{
    // The parser accepts the plist element with exactly MAX_DEPTH nested arrays inside it and
    // rejects one level more, so the limit is inclusive.
    const int depth = PropertyList::MAX_DEPTH;
    const QByteArray inside = QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth);
    EXPECT_TRUE(PropertyList::parse("<plist>" + inside + "</plist>").has_value());
    const QByteArray deeper = "<array>" + inside + "</array>";
    EXPECT_FALSE(PropertyList::parse("<plist>" + deeper + "</plist>").has_value());
}

TEST_F(SavedCart, MinusOnTheLastPortionTakesTheLineOutOfTheCartAndTheFile)
{
    // Quantity before the minus, and whether the line is left afterwards.
    struct Case
    {
        float before;
        bool left;
    };
    // SubOne takes 1 off the quantity. From 2 it leaves 1 and from 1.5 it leaves 0.5, both above
    // 0, so the line stays. From 1 it leaves 0 and from 0.5 it leaves -0.5, so the line goes.
    const Case cases[] = {{2, true}, {1.5f, true}, {1, false}, {0.5f, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        cart->clear(false);
        // D9 shares kind K1 with D1 and is added first, so the group survives D1's removal. This
        // shows only the line is dropped, not its group.
        cart->updateShopCart(offPage, 1, MMShopCartOperaction::AddOne, false);
        cart->updateShopCart(plain, c.before, MMShopCartOperaction::Alert, true);
        ASSERT_EQ(cart->getShopCartTotal(), 2.0f);

        // Even when the line is removed, it is returned holding its new quantity, before - 1.
        const MMShopCartInfoPtr line = cart->updateShopCart(plain, -1, MMShopCartOperaction::SubOne, true);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->num, c.before - 1);
        EXPECT_EQ(bool(cart->getShopCartInfoWithFoodItem(plain)), c.left);
        EXPECT_EQ(cart->getShopCartTotal(), c.left ? 2.0f : 1.0f) << "lines in the cart";
        ASSERT_EQ(cart->shopCartKindArray.size(), 1u);
        EXPECT_EQ(cart->shopCartKindArray[0].lines.size(), c.left ? 2u : 1u);

        // What a restart finds: the saved file holds only lines above 0.
        const std::optional<QVariantList> saved = MMShopCartManage::savedEntries();
        ASSERT_TRUE(saved.has_value());
        QStringList items;
        for (const QVariant &entry : *saved) {
            items << entry.toMap().value(QStringLiteral("Item")).toString();
            EXPECT_GT(entry.toMap().value(QStringLiteral("Number")).toDouble(), 0.0);
        }
        EXPECT_EQ(items, c.left ? QStringList({"D9", "D1"}) : QStringList({"D9"}));
    }
}
