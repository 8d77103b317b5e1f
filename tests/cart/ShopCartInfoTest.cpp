// A waiter-cart line's totals, single portion and memo text.
#include "CartTestEnv.h"

#include "model/SeatInfo.h"

using namespace carttest;

namespace {

// Builders on top of CartTest. Dishes and memos are made from CatalogueFixture parts, and the
// member singleton is pointed at a table record, so each test can set up one pricing rule at a
// time.
class LineTotals : public CartTest
{
protected:
    // A plain dish of kind 102 with one size at `price` and no own requests.
    static FoodItemPtr plainDish(const QString &price, const QString &orderMode = QStringLiteral("1"))
    {
        FoodItemPtr food = CatalogueFixture::dish(QStringLiteral("9001"), QStringLiteral("试菜"), QStringLiteral("102"),
                                                  {CatalogueFixture::spec(QStringLiteral("-1"), price, QStringLiteral("份"))});
        // With orderMode left at "1", the line is priced on num. Only when both the cart's and the
        // dish's order modes are "2" is the base priced on orderNum instead, as
        // BuffetChargesOrderNum shows.
        food->foodOrderMode = orderMode;
        return food;
    }
    // The code also becomes the memo's name suffix. The type picks how the price is added:
    // ADDPRICE_FIX once per line, and ADDPRICE_NUM (or any unknown type) once per portion.
    static MemoInfoPtr memo(const QString &code, const QString &price, const QString &type)
    {
        return CatalogueFixture::memo(code, QStringLiteral("备注") + code, QStringLiteral("K1"), QStringLiteral("0"), price,
                                      type);
    }
    // A member price applies only when card_no is non-empty and seatInfo is the very record the
    // cart has selected. A copy with the same code does not count, so the pointer is what matters,
    // not the code.
    void logMemberIn(const SeatInfoPtr &table, const QString &card = QStringLiteral("88001234"))
    {
        auto member = UserInfoModel::shareInstance();
        member->card_no = card;
        member->seatInfo = table;
    }
};

} // namespace

// A default-constructed line has subtotal_price "0" and both sendFlag and submitFlag "1", so it
// counts as a local line that is not sent. The second part shows that getSelfTotal is not
// read-only: 18 × 2 = 36 is returned and also written back into subtotal_price as the text "36.0".
TEST_F(LineTotals, PlainLineTotalsPriceTimesQuantityAndWritesItsSubtotal)
{
    ShopCartInfo fresh;
    EXPECT_EQ(fresh.subtotal_price, QStringLiteral("0")) << "never totalled";
    EXPECT_EQ(fresh.sendFlag, QStringLiteral("1"));
    EXPECT_EQ(fresh.submitFlag, QStringLiteral("1"));

    ShopCartInfoPtr l = line(plainDish(QStringLiteral("18")), 2);
    EXPECT_EQ(l->getSelfTotal(), 36.0f);
    EXPECT_EQ(l->subtotal_price, QStringLiteral("36.0"));

    // Single precision, in order: 3 x 0.1 then + 0.7 x 3.
    ShopCartInfoPtr odd = line(plainDish(QStringLiteral("0.1")), 3);
    odd->selMemoInfoArr = {memo(QStringLiteral("M7"), QStringLiteral("0.7"), MemoInfo::ADDPRICE_NUM)};
    // Expected is built in the same float steps: 0.1f × 3, then += 0.7f × 3. An exact EXPECT_EQ
    // holds only if the per-portion memo is added after the base product, in single precision.
    float expected = 3.0f * 0.1f;
    expected += 0.7f * 3.0f;
    EXPECT_EQ(odd->getSelfTotal(), expected);
}

TEST_F(LineTotals, BuffetChargesOrderNumOnlyWhenBothOrderModesAreTwo)
{
    // Cart order mode, dish order mode and expected total, for a line with num 5, orderNum 2,
    // price 10 and a per-portion memo of 1.
    struct Case
    {
        const char *cartMode;
        const char *dishMode;
        float total;
    } cases[] = {
        {"2", "2", 2 * 10 + 1 * 5}, // orderNum charged, memo still per num
        {"2", "1", 5 * 10 + 1 * 5},
        {"1", "2", 5 * 10 + 1 * 5},
    };
    for (const Case &c : cases) {
        // cart() keeps its orderMode from one iteration to the next, so each case sets it before
        // the line is built.
        cart().orderMode = QLatin1String(c.cartMode);
        ShopCartInfoPtr l = line(plainDish(QStringLiteral("10"), QLatin1String(c.dishMode)), 5);
        l->orderNum = 2;
        l->selMemoInfoArr = {memo(QStringLiteral("M1"), QStringLiteral("1"), MemoInfo::ADDPRICE_NUM)};
        // The base is 2 × 10 = 20 only in the "2"/"2" case and 5 × 10 = 50 otherwise. The memo
        // always adds 1 × 5, because it multiplies num, not orderNum.
        EXPECT_EQ(l->getSelfTotal(), c.total) << c.cartMode << "/" << c.dishMode;
    }
}

TEST_F(LineTotals, SentLineTotalsItsSubtotalAndKeepsItsAmount)
{
    // Stored subtotal text, the total expected from it, and the text it is rewritten to. Flags
    // "2"/"2" make the line sent, so price × num (36) and the fixed memo (3) play no part.
    struct Case
    {
        const char *subtotal;
        float total;
        const char *after;
    } cases[] = {
        {"99.5", 99.5f, "99.5"},
        {"12", 12.0f, "12.0"},
        {"12345.67", 12345.67f, "12345.67"}, // six digits would read back as 12345.7
        {"0.1", 0.1f, "0.1"},
    };
    for (const Case &c : cases) {
        ShopCartInfoPtr l = line(plainDish(QStringLiteral("18")), 2, QStringLiteral("2"), QStringLiteral("2"));
        // The rewrite turns "12" into "12.0", so the text always comes back from the float with at
        // least one decimal.
        l->subtotal_price = QLatin1String(c.subtotal);
        l->selMemoInfoArr = {memo(QStringLiteral("M1"), QStringLiteral("3"), MemoInfo::ADDPRICE_FIX)};
        EXPECT_EQ(l->getSelfTotal(), c.total) << c.subtotal;
        EXPECT_EQ(l->subtotal_price, QLatin1String(c.after)) << c.subtotal;
        // The second call reads the rewritten text, so the rewrite must read back to the same
        // float.
        EXPECT_EQ(l->getSelfTotal(), c.total) << "a second call gives the same amount";
    }
    // sendFlag "3" also counts as sent. With the subtotal empty, the line falls back to 18 × 2.
    ShopCartInfoPtr empty = line(plainDish(QStringLiteral("18")), 2, QStringLiteral("3"));
    empty->subtotal_price.clear();
    EXPECT_EQ(empty->getSelfTotal(), 36.0f) << "no subtotal: priced like a line not sent";
}

TEST_F(LineTotals, MemberPriceOnlyForTheCartsOwnTableRecord)
{
    const FoodItemPtr food = pork(); // 大份 38, member 35; 小份 22 without
    // An equal copy of the cart's selected table record: same code, different object.
    auto sameCode = std::make_shared<SeatInfo>(*cart().seatInfoSelected);
    cart().seatInfoSelected->code = QStringLiteral("T01");
    sameCode->code = QStringLiteral("T01");

    ShopCartInfoPtr l = line(food, 1);
    // Drops pork's own request, so only the size price is summed.
    l->selItemRequest.reset();
    EXPECT_EQ(l->getSelfTotal(), 38.0f) << "nobody logged in";
    logMemberIn(sameCode);
    EXPECT_EQ(l->getSelfTotal(), 38.0f) << "another record with the same code";
    // The right record but an empty card number still gives 38. Only the right record with a card
    // gives the member price 35.
    logMemberIn(cart().seatInfoSelected, QString());
    EXPECT_EQ(l->getSelfTotal(), 38.0f) << "no card number";
    logMemberIn(cart().seatInfoSelected);
    EXPECT_EQ(l->getSelfTotal(), 35.0f);
    l->selSpec = food->foodSpec[1];
    EXPECT_EQ(l->getSelfTotal(), 22.0f) << "a size without member price";
    // The fourth argument is the size's member price. "2 5" does not read as a number, so the
    // normal price 30 is used.
    auto odd = CatalogueFixture::spec(QStringLiteral("03"), QStringLiteral("30"), QStringLiteral("份"), QStringLiteral("2 5"));
    l->selSpec = odd;
    EXPECT_EQ(l->getSelfTotal(), 30.0f) << "a member price that is no number";
}

TEST_F(LineTotals, MemoSurchargesFixedOrPerPortion)
{
    struct Case
    {
        const char *price;
        QString type;
        // The base is always 2 × 10 = 20. A fixed memo of 3 gives 23, and a per-portion one gives
        // 26. An empty or non-numeric price adds nothing. "1.5元" is read up to its leading number.
        float total; // 2 x 10 plus the memo
    } cases[] = {
        {"3", MemoInfo::ADDPRICE_FIX, 23},
        {"3", MemoInfo::ADDPRICE_NUM, 26},
        {"3", QStringLiteral("x"), 26},
        {"", MemoInfo::ADDPRICE_NUM, 20},
        {"abc", MemoInfo::ADDPRICE_FIX, 20},
        {"1.5元", MemoInfo::ADDPRICE_FIX, 21.5f}, // the leading number
    };
    for (const Case &c : cases) {
        ShopCartInfoPtr l = line(plainDish(QStringLiteral("10")), 2);
        l->selMemoInfoArr = {memo(QStringLiteral("M1"), QLatin1String(c.price), c.type)};
        EXPECT_EQ(l->getSelfTotal(), c.total) << c.price << " " << qPrintable(c.type);
    }

    // A dish with its own requests: only the chosen request counts.
    ShopCartInfoPtr own = line(pork(), 2); // 38 each, request 加蛋 +3 per portion
    // A dish with its own request list ignores the general memos: 38 × 2 = 76, even with no
    // request chosen. Choosing the request adds 3 × 2, giving 82.
    own->selMemoInfoArr = {memo(QStringLiteral("M1"), QStringLiteral("5"), MemoInfo::ADDPRICE_FIX)};
    EXPECT_EQ(own->getSelfTotal(), 76.0f);
    own->selItemRequest = pork()->itemRequestList.front();
    EXPECT_EQ(own->getSelfTotal(), 82.0f);
}

TEST_F(LineTotals, SetMealSurchargesTimesQuantityAndInOnePortion)
{
    ShopCartInfoPtr l = line(setMeal(), 2); // 88; default items 宫保鸡丁 +2.5, 拍黄瓜 +3
    ASSERT_EQ(l->selPackageItemArr.size(), 2u);
    // Base and package surcharges are both multiplied by quantity: 176 + 11 = 187.
    // getSelfSingleTotal is one portion, 93.5.
    EXPECT_EQ(l->getSelfTotal(), 88.0f * 2 + (2.5f + 3.0f) * 2);
    EXPECT_EQ(l->getSelfSingleTotal(), 88.0f + 2.5f + 3.0f);

    // Not a set meal: chosen items play no part.
    ShopCartInfoPtr plain = line(plainDish(QStringLiteral("10")), 2);
    // The same chosen items on a dish that is not a set meal are ignored.
    plain->selPackageItemArr = l->selPackageItemArr;
    EXPECT_EQ(plain->getSelfTotal(), 20.0f);
    EXPECT_EQ(plain->getSelfSingleTotal(), 10.0f);
    // With no foodItem at all, the single total is still the selSpec price.
    ShopCartInfo noDish;
    noDish.selSpec = CatalogueFixture::spec(QStringLiteral("-1"), QStringLiteral("7"), QStringLiteral("份"));
    EXPECT_EQ(noDish.getSelfSingleTotal(), 7.0f);
}

TEST_F(LineTotals, MemoTextSortsCodesAsTexts)
{
    ShopCartInfoPtr l = line(plainDish(QStringLiteral("10")), 1);
    // Codes "9" and "10" are compared as text, so "10" comes first. Each code is followed by a
    // space, and the typed memo is appended with no separator.
    l->selMemoInfoArr = {memo(QStringLiteral("9"), QStringLiteral("0"), MemoInfo::ADDPRICE_FIX),
                         memo(QStringLiteral("10"), QStringLiteral("0"), MemoInfo::ADDPRICE_FIX)};
    EXPECT_EQ(l->getMemoInfoToString(), QStringLiteral("10 9 "));
    EXPECT_EQ(l->selMemoInfoArr.front()->memoInfoCode, QStringLiteral("10")) << "the line keeps the sorted list";
    l->inputMemo = QStringLiteral("少盐");
    EXPECT_EQ(l->getMemoInfoToString(), QStringLiteral("10 9 少盐"));

    // On a dish with its own requests, the chosen memos and the typed memo are both dropped. The
    // text is empty until a request is chosen, and then it is that request's code alone.
    ShopCartInfoPtr own = line(pork(), 1);
    own->selMemoInfoArr = l->selMemoInfoArr;
    own->inputMemo = QStringLiteral("少盐");
    EXPECT_EQ(own->getMemoInfoToString(), QString()) << "no request chosen";
    own->selItemRequest = pork()->itemRequestList.front();
    EXPECT_EQ(own->getMemoInfoToString(), QStringLiteral("M02"));
}
