// The waiter cart: filing lines, look-ups, clears, order, merge and limit.
#include "CartTestEnv.h"

#include "cart/PerTableLimit.h"

#include <QTimeZone>
#include <algorithm>

using namespace carttest;

namespace {

// Helpers that report which of the cart's lists hold a given line object.
class WaiterCart : public CartTest
{
protected:
    // Compares the shared pointers, so a copy with equal fields is not found.
    static bool holds(const std::vector<ShopCartInfoPtr> &list, const ShopCartInfoPtr &l)
    {
        return std::find(list.begin(), list.end(), l) != list.end();
    }
    static bool grouped(const std::vector<ShopCartKindGroup> &groups, const ShopCartInfoPtr &l)
    {
        for (const ShopCartKindGroup &g : groups) {
            if (holds(g.lines, l))
                return true;
        }
        return false;
    }
    // Which of the four lists hold the line: "A" all, "L" local, "K" kind
    // groups, "G" kind groups of every line.
    static QString where(const ShopCartInfoPtr &l)
    {
        QString s;
        if (holds(cart().shopCartAllArr, l))
            s += QLatin1Char('A');
        if (holds(cart().shopCartArr, l))
            s += QLatin1Char('L');
        if (grouped(cart().shopCartKindArr, l))
            s += QLatin1Char('K');
        if (grouped(cart().shopCartKindAllArr, l))
            s += QLatin1Char('G');
        return s;
    }
    // The second-kind codes of the groups, in list order. Used to check both the group order and
    // that groups are created and dropped.
    static QStringList kindCodes(const std::vector<ShopCartKindGroup> &groups)
    {
        QStringList codes;
        for (const ShopCartKindGroup &g : groups)
            codes << g.secondKind->code;
        return codes;
    }
};

} // namespace

TEST_F(WaiterCart, InsertFilesByQuantityAndFlags)
{
    // Per case: the quantity, the two flags, and the lists the line must end up in.
    struct Case
    {
        // A line is filed only when num is at least 0.0005; 0.0004, 0 and -1 are not filed. Sent
        // lines (sendFlag "2" or "3") go only to the all-line lists A and G. A bill line not yet
        // sent (submitFlag "2") also joins K but never L.
        float num;
        const char *sendFlag;
        const char *submitFlag;
        const char *where;
    } cases[] = {
        {1, "1", "1", "ALKG"},
        {0.0006f, "1", "1", "ALKG"}, // above 0 by 0.0005 or more
        {0, "1", "1", ""},
        {0.0004f, "1", "1", ""},
        {-1, "1", "1", ""},
        {2, "2", "1", "AG"},  // sent
        {2, "3", "1", "AG"},
        {2, "1", "2", "AKG"}, // a bill line not yet sent
        {2, "2", "2", "AG"},
        {2, "0", "1", "ALKG"}, // any flag but "2" and "3" counts as not sent
    };
    for (const Case &c : cases) {
        // Both the cart and sendPaperNo are emptied for each case. This proves insert writes the
        // stamp even when the line is not filed.
        cart().clear();
        cart().sendPaperNo.clear();
        ShopCartInfoPtr l = line(chicken(), c.num, QLatin1String(c.sendFlag), QLatin1String(c.submitFlag));
        cart().insert(l);
        EXPECT_EQ(where(l), QLatin1String(c.where)) << c.num << " " << c.sendFlag << "/" << c.submitFlag;
        if (where(l).isEmpty()) {
            EXPECT_EQ(l->num, 0.0f) << "a line not filed gets exactly 0";
        }
        // The time of the fixture clock.
        EXPECT_EQ(cart().sendPaperNo, QStringLiteral("14:07:09")) << "stamped on every call";
    }

    // A dish whose kind is in no catalogue kind: the flat lists only.
    FoodItemPtr stray = CatalogueFixture::dish(QStringLiteral("7001"), QStringLiteral("外卖"), QStringLiteral("999"),
                                               {CatalogueFixture::spec(QStringLiteral("-1"), QStringLiteral("5"), QStringLiteral("份"))});
    cart().clear();
    // Kind 999 matches no catalogue kind, so no group is made for it, yet the line still enters
    // the flat lists A and L.
    ShopCartInfoPtr s = filed(stray, 1);
    ShopCartInfoPtr kept = filed(cola(), 1);
    EXPECT_EQ(where(s), QStringLiteral("AL"));
    s->num = 0;
    // Taking out a line that was in no group leaves the other line and its groups as they were.
    cart().insert(s);
    EXPECT_EQ(where(s), QString());
    EXPECT_EQ(where(kept), QStringLiteral("ALKG"));
    // getTotalRowNum counts local lines.
    EXPECT_EQ(cart().getTotalRowNum(), 1);
}

TEST_F(WaiterCart, ALineLeavesEveryListWhenItsQuantityFallsToZero)
{
    ShopCartInfoPtr a = filed(chicken(), 1);
    ShopCartInfoPtr b = filed(cola(), 1);
    ShopCartInfoPtr c = filed(pork(), 2);
    ShopCartInfoPtr d = filed(cucumber(), 1);
    // Cucumber's kind 102 comes last because groups are made in the order each kind's first line
    // arrives. Pork joins chicken's group 101 instead of starting one.
    EXPECT_EQ(kindCodes(cart().shopCartKindArr), (QStringList{"101", "201", "102"})) << "groups in order of first line";
    ASSERT_EQ(cart().shopCartKindAllArr[0].lines, (std::vector<ShopCartInfoPtr>{a, c}))
        << "a later line joins its kind's group";

    a->num = 3;
    cart().insert(a);
    // The line keeps its place. The total becomes 3 × 28 + 6 + 2 × 38 + 12 = 178.
    EXPECT_EQ(cart().shopCartAllArr.size(), 4u) << "a change of quantity moves nothing";
    EXPECT_EQ(cart().getShopCartTotal(), 3 * 28.0f + 6 + 2 * 38 + 12);

    // A quantity below 0.0005 counts as taking the line out. Group 201 loses its only line and is
    // dropped from both group lists.
    b->num = 0.0004f;
    cart().insert(b);
    EXPECT_EQ(b->num, 0.0f);
    EXPECT_EQ(where(b), QString());
    EXPECT_EQ(kindCodes(cart().shopCartKindArr), (QStringList{"101", "102"})) << "the emptied group goes";
    EXPECT_EQ(kindCodes(cart().shopCartKindAllArr), (QStringList{"101", "102"}));

    // A sent line leaving the cart leaves the local lists as they were.
    ShopCartInfoPtr sent = filed(cola(), 1, QStringLiteral("2"), QStringLiteral("2"));
    // A snapshot of the local list, to prove that taking out a sent line, which sits only in A and
    // G, leaves L and K untouched.
    const std::vector<ShopCartInfoPtr> local = cart().shopCartArr;
    sent->num = 0;
    cart().insert(sent);
    EXPECT_EQ(where(sent), QString());
    EXPECT_EQ(cart().shopCartArr, local);
    EXPECT_EQ(kindCodes(cart().shopCartKindArr), (QStringList{"101", "102"}));
    (void)d;
}

TEST_F(WaiterCart, InsertKnowsAFiledIdThroughEveryChangeOfTheLists)
{
    using Filing = ShopCartOper::Filing;
    // Another record of the dish carrying the id (as a screen may hold one).
    const auto withId = [this](const FoodItemPtr &food, const QString &id, float num) {
        ShopCartInfoPtr l = line(food, num);
        l->shopCartInfoId = id;
        return l;
    };
    ShopCartInfoPtr a = filed(chicken(), 1);
    ShopCartInfoPtr b = filed(cola(), 2);
    ShopCartInfoPtr bill = filed(pork(), 1, QStringLiteral("2"), QStringLiteral("2"));
    const QString aId = a->shopCartInfoId;
    const QString bId = b->shopCartInfoId;
    // The record carries chicken's filed id, so the cart's own line is found. The line keeps its
    // quantity of 1, the record's 5 is ignored, and no line is added.
    EXPECT_EQ(cart().insert(withId(chicken(), aId, 5)), Filing::Unchanged) << "the filed line's quantity decides";
    EXPECT_EQ(cart().shopCartAllArr.size(), 3u);

    b->num = 0;
    // Taking b out also forgets its id, so a new record with that id is filed as a new line.
    EXPECT_EQ(cart().insert(b), Filing::TakenOut);
    EXPECT_EQ(cart().insert(withId(cola(), bId, 1)), Filing::Filed) << "the id left with its line";

    const QString billId = bill->shopCartInfoId;
    // clearSenderItem gives the bill line a new id, so its old id is free. The first insert files
    // a line with it, and the second finds that line.
    cart().clearSenderItem();
    EXPECT_EQ(cart().insert(withId(pork(), billId, 1)), Filing::Filed) << "a cleared line's id is free";
    EXPECT_EQ(cart().insert(withId(pork(), billId, 1)), Filing::Unchanged);

    // The merge files copies of the lines, with their ids.
    cart().mergeShopCart();
    // After the merge the lists hold copies that keep the ids. An insert by id finds the copy, not
    // the old record, and zeroing the copy takes it out.
    EXPECT_EQ(cart().insert(withId(chicken(), aId, 1)), Filing::Unchanged);
    const auto copyOfA = std::find_if(cart().shopCartAllArr.begin(), cart().shopCartAllArr.end(),
                                      [&](const ShopCartInfoPtr &l) { return l->shopCartInfoId == aId; });
    ASSERT_NE(copyOfA, cart().shopCartAllArr.end());
    ASSERT_NE(*copyOfA, a);
    (*copyOfA)->num = 0;
    EXPECT_EQ(cart().insert(withId(chicken(), aId, 1)), Filing::TakenOut) << "the copy is the filed line";

    // The list changed elsewhere: a line pushed onto it is known, one taken
    // off it is not, nor one by an id it no longer carries.
    ShopCartInfoPtr pushed = line(cucumber(), 1);
    cart().shopCartAllArr.push_back(pushed);
    EXPECT_EQ(cart().insert(withId(cucumber(), pushed->shopCartInfoId, 1)), Filing::Unchanged);
    cart().shopCartAllArr.pop_back();
    EXPECT_EQ(cart().insert(withId(cucumber(), pushed->shopCartInfoId, 1)), Filing::Filed);
    ShopCartInfoPtr renamed = cart().shopCartAllArr.front();
    const QString oldId = renamed->shopCartInfoId;
    renamed->shopCartInfoId = QStringLiteral("renamed");
    EXPECT_EQ(cart().insert(withId(renamed->foodItem, oldId, 1)), Filing::Filed);

    cart().clear();
    // After clear no id is known, so the cart ends with just this one line.
    EXPECT_EQ(cart().insert(withId(chicken(), aId, 1)), Filing::Filed);
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u);
}

TEST_F(WaiterCart, LineIdsCarryTheLocalTimeOfEachClockReading)
{
    // Readings of one millisecond, the next one, back again, the same
    // instant in another zone and the same local time in another zone: each
    // id shows the local time of its own reading.
    const QDateTime first = clock;
    const QDateTime later = clock.addMSecs(1);
    // QTimeZone(int) is a fixed UTC offset in seconds, here nine and a half hours. The same
    // instant shows other local digits there, so case 4's expected id differs from case 0's.
    const QDateTime sameInstantElsewhere = first.toTimeZone(QTimeZone(3600 * 9 + 1800));
    // The same wall-clock time in that zone gives the same digits as the first reading. The id is
    // built from each reading's own local time, not from UTC.
    const QDateTime sameTimeElsewhere(first.date(), first.time(), QTimeZone(3600 * 9 + 1800));
    const struct
    {
        QDateTime reading;
        QString time;
    } cases[] = {{first, QStringLiteral("20240305140709042")},
                 {first, QStringLiteral("20240305140709042")},
                 {later, QStringLiteral("20240305140709043")},
                 {first, QStringLiteral("20240305140709042")},
                 {sameInstantElsewhere, sameInstantElsewhere.toString(QStringLiteral("yyyyMMddHHmmsszzz"))},
                 {sameTimeElsewhere, QStringLiteral("20240305140709042")},
                 {later.addDays(1), QStringLiteral("20240306140709043")}};
    // Makes sure the other-zone case really tests a different string.
    ASSERT_NE(cases[4].time, cases[0].time);
    for (const auto &c : cases) {
        clock = c.reading;
        // The id is the reading's time down to the millisecond, followed by a number taken from
        // the fixture's random value.
        const quint32 next = random + 1;
        EXPECT_EQ(CartLineId::make(), c.time + QString::number(next))
            << c.reading.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST_F(WaiterCart, TotalsOfTheLocalOrderAndOfEveryLine)
{
    EXPECT_EQ(cart().getShopCartTotal(), 0.0f);
    EXPECT_EQ(cart().getTotalRowNum(), 0);
    filed(chicken(), 3);
    filed(cola(), 3);
    // A sent bill line is priced by its stored subtotal, 45.5. getShopCartTotal sums only the
    // local lines, 3 × 28 + 3 × 6 = 102, while getShopCartAllTotal adds the bill line as well.
    ShopCartInfoPtr bill = line(cola(), 1, QStringLiteral("2"), QStringLiteral("2"));
    bill->subtotal_price = QStringLiteral("45.5");
    cart().insert(bill);
    EXPECT_EQ(cart().getTotalRowNum(), 2) << "lines, not portions";
    EXPECT_EQ(cart().getShopCartTotal(), 84.0f + 18.0f);
    EXPECT_EQ(cart().getShopCartAllTotal(), 84.0f + 18.0f + 45.5f);
}

TEST_F(WaiterCart, LookUpsReturnTheHeldLineOrAFreshOne)
{
    cart().userName = QStringLiteral("王五");
    ShopCartInfoPtr local = filed(chicken(), 1);
    ShopCartInfoPtr bill = filed(cola(), 1, QStringLiteral("2"), QStringLiteral("2"));

    // Given a held line and its own dish, both look-ups return that same held object.
    EXPECT_EQ(cart().shopCartInfoOf(chicken(), local), local);
    EXPECT_EQ(cart().shopCartAllInfoOf(chicken(), local), local);
    // A bill line is not in the local list. shopCartInfoOf then builds a new line with a new id,
    // the dish's first size, the first serving mode, the cart's userName and num 0, and files it
    // nowhere.
    ShopCartInfoPtr fresh = cart().shopCartInfoOf(cola(), bill);
    EXPECT_EQ(fresh->shopCartInfoId, QStringLiteral("20240305140709042") + QString::number(random));
    EXPECT_NE(fresh, bill) << "a bill line is not in the local order";
    EXPECT_EQ(cart().shopCartAllInfoOf(cola(), bill), bill);
    EXPECT_NE(cart().shopCartInfoOf(cola(), local), local) << "a line of another dish";
    EXPECT_EQ(cart().shopCartAllInfoOf(cola(), local), local) << "the all-lines look-up does not compare the dish";

    EXPECT_EQ(fresh->foodItem, cola());
    EXPECT_EQ(fresh->selSpec, cola()->foodSpec.front());
    EXPECT_EQ(fresh->qcfs, MenuData::sharedInstance().qcfsQper->qcfsArr.front());
    EXPECT_EQ(fresh->userName, QStringLiteral("王五"));
    EXPECT_EQ(fresh->num, 0.0f);
    EXPECT_EQ(where(fresh), QString()) << "a fresh line stands in no list";

    // Two records with one id: the later one.
    auto twin = std::make_shared<ShopCartInfo>(*local);
    cart().shopCartArr.push_back(twin);
    EXPECT_EQ(cart().shopCartInfoOf(chicken(), local), twin);

    // A set meal's defaults: ("1", 0) and ("0", 2) chosen, ("0", 0.00005) and ("0", 0) not.
    FoodItemPtr meal = setMeal();
    // Two items are chosen: one by its default flag "1" even at quantity 0, the other by its
    // quantity 2. Both keep those quantities.
    meal->packGroupArr = {CatalogueFixture::packageGroup(
        meal->code, QStringLiteral("G9"), QStringLiteral("选"), 0,
        {CatalogueFixture::packageItem(QStringLiteral("G9"), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("1"), 0),
         CatalogueFixture::packageItem(QStringLiteral("G9"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("0"), 2),
         CatalogueFixture::packageItem(QStringLiteral("G9"), QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("0"), 0.00005f),
         CatalogueFixture::packageItem(QStringLiteral("G9"), QStringLiteral("d"), QStringLiteral("D"), QStringLiteral("0"), QStringLiteral("0"), 0)})};
    ShopCartInfoPtr mealLine = cart().shopCartInfoOf(meal);
    ASSERT_EQ(mealLine->selPackageItemArr.size(), 2u);
    EXPECT_EQ(mealLine->selPackageItemArr[0]->num, 0.0f);
    EXPECT_EQ(mealLine->selPackageItemArr[1]->num, 2.0f);
    // Once isPackage is false, no items are chosen even though the groups are still there.
    meal->isPackage = false;
    EXPECT_TRUE(cart().shopCartInfoOf(meal)->selPackageItemArr.empty());
}

TEST_F(WaiterCart, ClearsOnAMixedCart)
{
    struct Mixed
    {
        ShopCartInfoPtr localA, localB, bill, billUnsent;
    };
    // Rebuilds the same mix after a clear: two local lines, one sent bill line and one bill line
    // not yet sent. localA carries a typed memo.
    const auto fill = [this] {
        cart().clear();
        Mixed m;
        m.localA = filed(chicken(), 1);
        m.localB = filed(cucumber(), 2);
        m.bill = filed(pork(), 1, QStringLiteral("2"), QStringLiteral("2")); // kind 101, with localA
        m.billUnsent = filed(cola(), 1, QStringLiteral("1"), QStringLiteral("2"));
        m.localA->inputMemo = QStringLiteral("快");
        return m;
    };
    // Set before the clears to show that none of them touch perNum or the table memos.
    cart().perNum = QStringLiteral("4");
    cart().tableMemoArr = {CatalogueFixture::memo("M21", "打包", "K3", "2")};

    Mixed m = fill();
    // With random at 100, every line reset in one call gets the same new id, ending in 101.
    random = 100;
    // Every line not sent goes, the unsent bill line included, and each is reset to num 0 with an
    // empty memo. Only the sent bill line stays, so only its group 101 remains in G, and K is
    // empty.
    cart().clearNOSenderItem();
    EXPECT_EQ(where(m.bill), QStringLiteral("AG"));
    for (const ShopCartInfoPtr &gone : {m.localA, m.localB, m.billUnsent}) {
        EXPECT_EQ(where(gone), QString());
        EXPECT_EQ(gone->num, 0.0f);
        EXPECT_EQ(gone->shopCartInfoId, QStringLiteral("20240305140709042101")) << "one id per call";
    }
    EXPECT_TRUE(m.localA->inputMemo.isEmpty()) << "reset";
    EXPECT_EQ(kindCodes(cart().shopCartKindAllArr), QStringList{"101"});
    EXPECT_TRUE(cart().shopCartKindArr.empty());

    m = fill();
    const QString billId = m.bill->shopCartInfoId;
    // Both bill lines go, sent or not, while local lines keep their lists and memos. The bill
    // line's new id means look-ups by that record no longer hit a cart line.
    cart().clearSenderItem();
    EXPECT_EQ(where(m.localA), QStringLiteral("ALKG"));
    EXPECT_EQ(m.localA->inputMemo, QStringLiteral("快")) << "local lines untouched";
    EXPECT_EQ(where(m.localB), QStringLiteral("ALKG"));
    EXPECT_EQ(where(m.bill), QString());
    EXPECT_EQ(where(m.billUnsent), QString());
    EXPECT_NE(m.bill->shopCartInfoId, billId);
    EXPECT_NE(cart().shopCartAllInfoOf(pork(), m.bill), m.bill) << "a reset line finds no line of the cart";

    m = fill();
    // clear empties all four lists. The reset lines keep their flags and size, and perNum, the
    // table memos and the tick list are kept as they were.
    cart().shopCartSelected = {m.localA};
    cart().clear();
    EXPECT_TRUE(cart().shopCartArr.empty() && cart().shopCartAllArr.empty() && cart().shopCartKindArr.empty()
                && cart().shopCartKindAllArr.empty());
    EXPECT_EQ(m.bill->sendFlag, QStringLiteral("2")) << "a reset keeps the flags";
    EXPECT_EQ(m.bill->selSpec, pork()->foodSpec.front());
    EXPECT_EQ(cart().perNum, QStringLiteral("4"));
    EXPECT_EQ(cart().tableMemoArr.size(), 1u);
    EXPECT_EQ(cart().shopCartSelected.size(), 1u);
}

TEST_F(WaiterCart, SortOrdersKindsAndLines)
{
    // A group whose second kind has the given skhidden and code, with no lines.
    auto group = [](const QString &skhidden, const QString &code) {
        return ShopCartKindGroup{CatalogueFixture::secondKind(code, code, QStringLiteral("10"), skhidden), {}};
    };
    // After sorting, skhidden "" (code 5) comes before the "1" groups, and "2" comes last. Within
    // skhidden "1" the codes go in descending numeric order, 100, 12, 9, whereas text order would
    // put 9 first.
    std::vector<ShopCartKindGroup> groups = {group("1", "9"), group("2", "1"), group("1", "100"), group("", "5"),
                                             group("1", "12")};
    cart().shopCartKindAllArr = groups;
    cart().shopCartKindArr = groups;
    auto dishSorted = [](const QString &sortNumber) {
        FoodItemPtr food = CatalogueFixture::dish(sortNumber, sortNumber, QStringLiteral("101"), {});
        food->sortNumber = sortNumber;
        auto l = std::make_shared<ShopCartInfo>();
        l->foodItem = food;
        return l;
    };
    // These lines sit in the group with code "9", which the sort moves to index 3. Its lines then
    // ascend by sortNumber read as a number: 9, 10, 11.
    cart().shopCartKindAllArr[0].lines = {dishSorted("10"), dishSorted("9"), dishSorted("11")};
    cart().shopCartArr = cart().shopCartKindAllArr[0].lines;
    const std::vector<ShopCartInfoPtr> flat = cart().shopCartArr;

    cart().sortShopCart();
    EXPECT_EQ(kindCodes(cart().shopCartKindAllArr), (QStringList{"5", "100", "12", "9", "1"}));
    EXPECT_EQ(kindCodes(cart().shopCartKindArr), (QStringList{"5", "100", "12", "9", "1"}));
    QStringList sortNumbers;
    for (const ShopCartInfoPtr &l : cart().shopCartKindAllArr[3].lines)
        sortNumbers << l->foodItem->sortNumber;
    EXPECT_EQ(sortNumbers, (QStringList{"9", "10", "11"}));
    EXPECT_EQ(cart().shopCartArr, flat) << "the flat lists keep their order";

    // onShopCartSort compares sortNumber as a number and is strict. Equal numbers give false both
    // ways, and "7" against the non-number "x" gives false.
    EXPECT_TRUE(ShopCartOper::onShopCartSort(dishSorted("5"), dishSorted("12")));
    EXPECT_FALSE(ShopCartOper::onShopCartSort(dishSorted("12"), dishSorted("5")));
    EXPECT_FALSE(ShopCartOper::onShopCartSort(dishSorted("7"), dishSorted("7")));
    EXPECT_FALSE(ShopCartOper::onShopCartSort(dishSorted("7"), dishSorted("x")));
    // A skhidden of "x" sorts before "1". With equal skhidden, code 12 comes before 3.
    EXPECT_TRUE(ShopCartOper::onShopCartKindSort(group("x", "1"), group("1", "1")));
    EXPECT_TRUE(ShopCartOper::onShopCartKindSort(group("1", "12"), group("1", "3")));
}

TEST_F(WaiterCart, BothOrdersAreStrictWithTextsThatAreNoNumbers)
{
    // Empty, non-numeric, signed, zero-padded, decimal and overlong texts, used for dish
    // sortNumber and for kind code and skhidden.
    const QStringList texts = {"", "x", "07", "-1", "0", "7", "+7", "12", "99999999999", "1.5", "甲"};
    std::vector<ShopCartInfoPtr> lines;
    std::vector<ShopCartKindGroup> groups;
    for (const QString &t : texts) {
        FoodItemPtr food = CatalogueFixture::dish(t, t, QStringLiteral("101"), {});
        food->sortNumber = t;
        auto l = std::make_shared<ShopCartInfo>();
        l->foodItem = food;
        lines.push_back(l);
        // Each text is used as a kind code twice: once with a numeric skhidden and once with a
        // non-numeric one.
        for (const QString &h : {QStringLiteral("1"), QStringLiteral("z")})
            groups.push_back({CatalogueFixture::secondKind(t, t, QStringLiteral("10"), h), {}});
    }
    // The standard sort algorithms need a strict weak ordering. These checks are irreflexivity,
    // asymmetry, transitivity, and transitivity of "neither before the other", tried on every
    // triple.
    auto checkStrictWeak = [](const auto &items, auto less, const char *what) {
        for (const auto &a : items) {
            EXPECT_FALSE(less(a, a)) << what << ": never before itself";
            for (const auto &b : items) {
                if (less(a, b)) {
                    EXPECT_FALSE(less(b, a)) << what << ": never both ways";
                }
                for (const auto &c : items) {
                    const bool ab = !less(a, b) && !less(b, a);
                    const bool bc = !less(b, c) && !less(c, b);
                    if (less(a, b) && less(b, c)) {
                        EXPECT_TRUE(less(a, c)) << what << ": transitive";
                    }
                    if (ab && bc) {
                        EXPECT_TRUE(!less(a, c) && !less(c, a)) << what << ": equal is transitive";
                    }
                }
            }
        }
    };
    checkStrictWeak(lines, &ShopCartOper::onShopCartSort, "lines");
    checkStrictWeak(groups, &ShopCartOper::onShopCartKindSort, "kinds");
}

TEST_F(WaiterCart, MergeFoldsEqualLocalLinesOnly)
{
    // A sent bill line with a subtotal and scId, filed before the local lines.
    ShopCartInfoPtr bill = filed(chicken(), 1, QStringLiteral("2"), QStringLiteral("2"));
    bill->subtotal_price = QStringLiteral("45.5");
    bill->scId = QStringLiteral("SC1");
    ShopCartInfoPtr a = filed(chicken(), 1);
    a->orderNum = 1;
    filed(cola(), 1);
    ShopCartInfoPtr b = filed(chicken(), 2);
    b->orderNum = 0.5f;
    ShopCartInfoPtr c = filed(chicken(), 0.5f);
    ShopCartInfoPtr meal = filed(setMeal(), 1);
    ShopCartInfoPtr otherMeal = filed(setMeal(), 1);
    otherMeal->selPackageItemArr.pop_back(); // other chosen items
    const QString firstId = a->shopCartInfoId;

    cart().mergeShopCart();

    // Five lines: the bill copy first, then the local lines.
    ASSERT_EQ(cart().shopCartAllArr.size(), 5u);
    const ShopCartInfoPtr billCopy = cart().shopCartAllArr.front();
    EXPECT_EQ(billCopy->submitFlag, QStringLiteral("2")) << "bill lines first";
    EXPECT_EQ(billCopy->scId, QStringLiteral("SC1")) << "the copy keeps the bill fields";
    EXPECT_EQ(billCopy->getSelfTotal(), 45.5f);
    // 45.5 + 3.5 × 28 + 6 + (88 + 5.5) + (88 + 2.5). The second set meal lost its last item, the
    // +3 one.
    EXPECT_EQ(cart().getShopCartAllTotal(), 45.5f + 3.5f * 28 + 6 + (88 + 5.5f) + (88 + 2.5f));

    ASSERT_EQ(cart().shopCartArr.size(), 4u) << "three chicken lines fold into one; the set meals stay apart";
    ShopCartInfoPtr merged;
    int meals = 0;
    for (const ShopCartInfoPtr &l : cart().shopCartArr) {
        if (l->foodItem == chicken())
            merged = l;
        meals += l->foodItem == setMeal();
    }
    ASSERT_TRUE(merged);
    // The three chicken lines fold into one: num 1 + 2 + 0.5 = 3.5 and orderNum 1 + 0.5 = 1.5. The
    // merged line keeps a's id.
    EXPECT_EQ(merged->num, 3.5f);
    EXPECT_EQ(merged->orderNum, 1.5f);
    EXPECT_EQ(merged->shopCartInfoId, firstId) << "the first line of the run leads it";
    EXPECT_EQ(meals, 2);
    // The records held before the merge are reset. The cart now holds new objects.
    EXPECT_EQ(a->num, 0.0f) << "the records held before are reset";

    // Local lines of dishes 99 and 101 come back in text order.
    cart().clear();
    FoodItemPtr d99 = CatalogueFixture::dish("99", "九九", "101", {CatalogueFixture::spec("-1", "1", "份")});
    FoodItemPtr d101 = CatalogueFixture::dish("101", "一零一", "101", {CatalogueFixture::spec("-1", "1", "份")});
    filed(d99, 1);
    filed(d101, 1);
    cart().mergeShopCart();
    ASSERT_EQ(cart().shopCartArr.size(), 2u);
    EXPECT_EQ(cart().shopCartArr[0]->foodItem, d101);
}

TEST_F(WaiterCart, MergeKeepsApartLinesThatOrderSomethingElse)
{
    // The second serving mode, and the first memo of the first memo kind.
    const QcfsPtr later = MenuData::sharedInstance().qcfsQper->qcfsArr.at(1);
    const MemoInfoPtr spicy = MenuData::sharedInstance().foodMemoOper->memoPracKind.front()->memoInfoArr.front();
    struct Case
    {
        const char *what;
        std::function<void(ShopCartInfo &)> change;
    } cases[] = {
        {"size", [](ShopCartInfo &l) { l.selSpec = l.foodItem->foodSpec.at(1); }},
        {"own request", [](ShopCartInfo &l) { l.selItemRequest = l.foodItem->itemRequestList.front(); }},
        {"serving mode", [&](ShopCartInfo &l) { l.qcfs = later; }},
        {"typed memo", [](ShopCartInfo &l) { l.inputMemo = QStringLiteral("不要葱"); }},
        {"memo (ignored with own requests, typed memo differs)",
         [&](ShopCartInfo &l) {
             l.selMemoInfoArr = {spicy};
             l.inputMemo = QStringLiteral("x");
         }},
    };
    // Each case files two pork lines, changes one field on the second, and merges. The two must
    // stay apart.
    for (const Case &c : cases) {
        cart().clear();
        filed(pork(), 1);
        ShopCartInfoPtr other = filed(pork(), 1);
        c.change(*other);
        cart().mergeShopCart();
        EXPECT_EQ(cart().shopCartArr.size(), 2u) << c.what;
    }
    // Equal in everything: one line.
    cart().clear();
    // Equal in every field, typed memo included, the two fold into one line with num 1 + 2.
    filed(pork(), 1)->inputMemo = QStringLiteral("不要葱");
    filed(pork(), 2)->inputMemo = QStringLiteral("不要葱");
    cart().mergeShopCart();
    ASSERT_EQ(cart().shopCartArr.size(), 1u);
    EXPECT_EQ(cart().shopCartArr[0]->num, 3.0f);

    // The same set-meal items in another order are the same order.
    cart().clear();
    filed(setMeal(), 1);
    ShopCartInfoPtr swapped = filed(setMeal(), 1);
    // Reversing the items keeps this line equal to the first, so the two merge. The third line
    // holds a copy of the first item with quantity 2 and stays apart, leaving two lines.
    std::reverse(swapped->selPackageItemArr.begin(), swapped->selPackageItemArr.end());
    ShopCartInfoPtr more = filed(setMeal(), 1);
    auto bigger = std::make_shared<SelPkgItemInfo>(*more->selPackageItemArr[0]);
    bigger->num = 2;
    more->selPackageItemArr[0] = bigger; // other quantity of an item
    cart().mergeShopCart();
    ASSERT_EQ(cart().shopCartArr.size(), 2u);
}

TEST_F(WaiterCart, MergeResultDoesNotDependOnTheLocalOrder)
{
    // The same lines filed in two orders give the same cart.
    auto fill = [this](bool reversed) {
        cart().clear();
        // Four pork lines differing by typed memo, serving mode and quantity, filed in one order
        // or its reverse.
        std::vector<std::function<void()>> steps = {
            [this] { filed(pork(), 1)->inputMemo = QStringLiteral("b"); },
            [this] { filed(pork(), 1)->inputMemo = QStringLiteral("a"); },
            [this] { filed(pork(), 2)->qcfs = MenuData::sharedInstance().qcfsQper->qcfsArr.at(1); },
            [this] { filed(pork(), 3); },
        };
        if (reversed)
            std::reverse(steps.begin(), steps.end());
        for (const auto &step : steps)
            step();
        cart().mergeShopCart();
        QStringList shown;
        for (const ShopCartInfoPtr &l : cart().shopCartArr)
            shown << l->inputMemo + QLatin1Char('/') + l->qcfs->code + QLatin1Char('/') + QString::number(l->num);
        return shown;
    };
    EXPECT_EQ(fill(false), fill(true));
}

TEST_F(WaiterCart, PerTableLimit)
{
    FoodItemPtr food = pork(); // sizes with customer types 1 (max "2") and 2 (max "1")
    food->foodOrderMode = QStringLiteral("2");
    // Pairs of customer type and head count. The limit is 3 × 2 + 2 × 1 = 8.
    cart().manNumberArray = {{"1", "3"}, {"2", "2"}};
    EXPECT_EQ(PerTableLimit::limitOf(cart(), food, food->foodSpec[0]), 8.0f);
    // The limit is 0 unless both the cart's and the dish's order modes are "2".
    cart().orderMode = QStringLiteral("1");
    EXPECT_EQ(PerTableLimit::limitOf(cart(), food, food->foodSpec[0]), 0.0f);
    cart().orderMode = QStringLiteral("2");
    food->foodOrderMode = QStringLiteral("1");
    EXPECT_EQ(PerTableLimit::limitOf(cart(), food, food->foodSpec[0]), 0.0f);
    food->foodOrderMode = QStringLiteral("2");
    cart().manNumberArray = {{"1", "3"}};
    EXPECT_EQ(PerTableLimit::limitOf(cart(), food, food->foodSpec[0]), 6.0f) << "a type without head-count adds nothing";
    cart().manNumberArray = {{"1", "three"}, {"2", "2"}};
    // Type 1's head count is not a number, so only type 2 counts: 2 × 1 = 2. A null size gives 0.
    EXPECT_EQ(PerTableLimit::limitOf(cart(), food, food->foodSpec[0]), 2.0f) << "a head-count that is no number";
    EXPECT_EQ(PerTableLimit::limitOf(cart(), food, nullptr), 0.0f);

    // Ordered: every line of the dish in the cart, any size, bill lines too.
    ShopCartInfoPtr mine = filed(food, 2);
    ShopCartInfoPtr small = line(food, 1.5f);
    small->selSpec = food->foodSpec[1];
    cart().insert(small);
    filed(food, 3, QStringLiteral("2"), QStringLiteral("2"));
    filed(cola(), 4);
    // Every line of the dish is counted, of any size and sent or not: 2 + 1.5 + 3 = 6.5, and the
    // cola line is not. Passing mine leaves its 2 out, giving 4.5.
    EXPECT_EQ(PerTableLimit::orderedOf(cart(), food), 6.5f);
    EXPECT_EQ(PerTableLimit::orderedOf(cart(), food, mine.get()), 4.5f);
    EXPECT_EQ(PerTableLimit::NOTICE.size(), 68);
}

TEST_F(WaiterCart, LinesLeavingTheCartLeaveTheTicks)
{
    // The send-order screen ticks lines; a line that leaves the cart may not
    // stay ticked: the confirmation would count it and the order would miss it.
    const ShopCartInfoPtr local = filed(chicken(), 1);
    const ShopCartInfoPtr other = filed(cucumber(), 2);
    const ShopCartInfoPtr billUnsent = filed(cola(), 1, QStringLiteral("1"), QStringLiteral("2"));
    // The tick list is given out of filing order. The clears keep the order of the lines that
    // remain.
    cart().shopCartSelected = {local, billUnsent, other};

    cart().clearSenderItem(); // a bill query starts: the bill's lines go
    EXPECT_EQ(cart().shopCartSelected, (std::vector<ShopCartInfoPtr>{local, other}));

    local->num = 0; // deleted from its row
    cart().insert(local);
    EXPECT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{other});

    other->num = 3; // a change that keeps the line keeps its tick
    cart().insert(other);
    EXPECT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{other});

    cart().clearNOSenderItem(); // an accepted order: the unsent lines go
    // The last ticked line was local and not sent, so it goes with the other unsent lines.
    EXPECT_TRUE(cart().shopCartSelected.empty());
}
