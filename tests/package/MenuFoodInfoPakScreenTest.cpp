// The kind-list set-meal screen on the offscreen platform: its line in the
// waiter cart, quantities and the per-table limit, item choices, the pop-up
// cart, the send paths and closing.
#include "PackageTestEnv.h"

#include "cart/PerTableLimit.h"
#include "cart/ShopCartTabCell.h"
#include "cart/ShopCartTableView.h"
#include "foundation/InputNumViewCtl.h"
#include "package/FoodInfoPkgCollCell.h"
#include "package/FoodInfoPkgDataSource.h"
#include "package/MenuFoodInfoPakViewCtl.h"
#include "package/PackageGridView.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using namespace packagetest;
using platform::ScreenHost;

namespace {

class KindListSetMeal : public PackageTest
{
protected:
    // The screen as the kind-list menu opens it.
    MenuFoodInfoPakViewCtl *openFromMenu(std::function<void()> callBack = {})
    {
        // The registry builds the screen by its TAG. A failed cast fails the EXPECT and returns
        // null for the test to ASSERT on.
        auto *screen = qobject_cast<MenuFoodInfoPakViewCtl *>(
            platform::ScreenRegistry::create(QLatin1String(MenuFoodInfoPakViewCtl::TAG)));
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        screen->setProperty("foodInfo", QVariant::fromValue(setMeal()));
        screen->setProperty("itemIndex", 2);
        // callBack is set only when a test gives one, so tests that never send leave the property
        // absent.
        if (callBack)
            screen->setProperty("callBack", QVariant::fromValue(std::function<void()>(std::move(callBack))));
        show(screen);
        return screen;
    }
    static FoodInfoPkgCollCell *cell(MenuFoodInfoPakViewCtl *screen, int section, int item)
    {
        // Sections follow the set meal's groups in order, section 0 being G1 and section 1 G2.
        return qobject_cast<FoodInfoPkgCollCell *>(screen->collPkgInfo->cellForItem(section, item));
    }
    // Types the keys on the keypad the screen opens and confirms.
    void typeQuantity(MenuFoodInfoPakViewCtl *screen, const QString &keys)
    {
        // Unlike the chooser's helper, this one does not check the keypad's starting value. '.'
        // goes through the "dot" key and "sure" confirms.
        tap(screen->btnChgNum);
        auto *keypad = qobject_cast<InputNumViewCtl *>(ScreenHost::topScreen());
        ASSERT_TRUE(keypad);
        for (QChar key : keys)
            tap(keypad->key(key == QLatin1Char('.') ? QStringLiteral("dot") : QString(key)));
        tap(keypad->key(QStringLiteral("sure")));
        // Waits until the keypad has gone and this screen is back on top, so the test reads the
        // updated screen.
        ASSERT_TRUE(waitUntil([screen] { return ScreenHost::topScreen() == screen; }));
    }
    // Sets the table's guests and the set meal's order limits: L = 2 x 3 + 1 x 2 = 8.
    void limitTo8()
    {
        // Order mode "2" is set on both the cart and the dish. With both set,
        // PlusStopsAtThePerTableLimit shows the price text hidden.
        cart().orderMode = QStringLiteral("2");
        FoodItemPtr meal = setMeal();
        meal->foodOrderMode = QStringLiteral("2");
        // Each guest type carries a count per guest: "A" counts 2 and "B" counts 1.
        // TypedQuantityCountsOnlyTheOtherLines shows guests of unlisted types add no limit.
        meal->foodSpec.front()->foodCustomerType = {CatalogueFixture::customerType("A", "成人", "2"),
                                                    CatalogueFixture::customerType("B", "儿童", "1")};
        cart().manNumberArray = {{"A", "3"}, {"B", "2"}};
    }
    // A line of the set meal filed with the given quantity (sent when asked).
    ShopCartInfoPtr filedMeal(float num, bool sent = false)
    {
        // The line comes from shopCartInfoOf and is inserted directly, so it is in the cart before
        // the screen opens. sendFlag "2" marks it as sent.
        ShopCartInfoPtr l = cart().shopCartInfoOf(setMeal());
        l->num = num;
        if (sent)
            l->sendFlag = QStringLiteral("2");
        cart().insert(l);
        return l;
    }
};

TEST_F(KindListSetMeal, OpenedFromTheMenuAndClosedLeavesTheCartUnchanged)
{
    // A filed line at 2 lets the test check that the screen's new line never touches it. Close
    // must leave the cart, the send stamp and the alert history as they were.
    ShopCartInfoPtr other = filedMeal(2);
    const QString stamp = cart().sendPaperNo;
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    // The menu's new line starts at 0, so the add button shows, yet the line already holds the two
    // default items.
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("0"));
    EXPECT_FALSE(screen->btnAddToShopCart->isHidden());
    EXPECT_NE(screen->shopCartInfo, other) << "the menu always starts a new line";
    ASSERT_EQ(screen->shopCartInfo->selPackageItemArr.size(), 2u) << "with the default items";
    EXPECT_EQ(screen->foodName->text(), QStringLiteral("双人套餐"));
    EXPECT_EQ(screen->txtFoodPrice->text(), QStringLiteral("￥93.5/套"));
    EXPECT_FALSE(screen->txtFoodPrice->isHidden());
    EXPECT_EQ(screen->collPkgInfo->numberOfSections(), 2);
    EXPECT_EQ(screen->firstKindIndex, 0);
    EXPECT_EQ(screen->itemIndex, 2);

    // Choosing items changes the new line only.
    tap(cell(screen, 1, 1)->btnSel); // 凉拌木耳 into G2 (limit 2)
    EXPECT_EQ(screen->shopCartInfo->selPackageItemArr.size(), 3u);

    const QPointer<platform::Screen> guard(screen);
    tap(screen->btnClose);
    ASSERT_TRUE(waitUntil([&] { return gone(guard) && ScreenHost::topScreen() == root; }));
    // Both cart arrays still hold just the filed line. The new line, with its item choice, never
    // entered the cart.
    ASSERT_EQ(cart().shopCartAllArr.size(), 1u);
    EXPECT_EQ(cart().shopCartAllArr[0], other);
    EXPECT_EQ(cart().shopCartArr.size(), 1u);
    EXPECT_EQ(other->num, 2.0f);
    EXPECT_EQ(other->selPackageItemArr.size(), 2u);
    EXPECT_EQ(cart().sendPaperNo, stamp);
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
}

TEST_F(KindListSetMeal, PlusAndMinusMoveTheLineInAndOutOfTheCart)
{
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    ShopCartInfoPtr line = screen->shopCartInfo;

    // Minus on a new line at 0 does nothing and keeps the line out of the cart.
    tap(screen->btnMulNum);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("0"));
    EXPECT_TRUE(cart().shopCartAllArr.empty()) << "a new line at 0 stays out";

    // The add button puts the line in at 1 and hides itself. The line is then in both cart arrays.
    tap(screen->btnAddToShopCart);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("1"));
    EXPECT_TRUE(screen->btnAddToShopCart->isHidden());
    ASSERT_EQ(cart().shopCartAllArr.size(), 1u);
    EXPECT_EQ(cart().shopCartAllArr[0], line);
    EXPECT_EQ(cart().shopCartArr.size(), 1u);

    // Plus on a line already in the cart raises its quantity without inserting it a second time.
    tap(screen->btnAddNum);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("2"));
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u) << "still once";
    EXPECT_EQ(line->num, 2.0f);

    // Going from 2 to 0 takes the line out of both arrays and brings the add button back. The plus
    // after that puts it in again.
    tap(screen->btnMulNum);
    tap(screen->btnMulNum);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("0"));
    EXPECT_FALSE(screen->btnAddToShopCart->isHidden());
    EXPECT_TRUE(cart().shopCartAllArr.empty());
    EXPECT_TRUE(cart().shopCartArr.empty());

    tap(screen->btnAddNum);
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u) << "back in";
}

TEST_F(KindListSetMeal, TypedQuantities)
{
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    // A typed 0 on the new line keeps it out. A typed 2.5 puts it in, since fractions are
    // accepted, and a later typed 0 takes it out again.
    typeQuantity(screen, QStringLiteral("0"));
    EXPECT_TRUE(cart().shopCartAllArr.empty());
    typeQuantity(screen, QStringLiteral("2.5"));
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("2.5"));
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u);
    typeQuantity(screen, QStringLiteral("3"));
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("3"));
    typeQuantity(screen, QStringLiteral("0"));
    EXPECT_TRUE(cart().shopCartAllArr.empty()) << "0 takes the line out";
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("0"));
}

TEST_F(KindListSetMeal, PlusStopsAtThePerTableLimit)
{
    limitTo8();
    // The sent line of 7 counts toward the limit of 8. The first plus reaches 8 without an alert.
    // The next is refused with PerTableLimit::NOTICE, and the label stays at 1.
    filedMeal(7, true); // sent lines count too
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->txtFoodPrice->isHidden()) << "both order modes are 2";

    tap(screen->btnAddNum);
    EXPECT_EQ(screen->shopCartInfo->num, 1.0f) << "7 of 8: one more";
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
    tap(screen->btnAddNum);
    EXPECT_EQ(screen->shopCartInfo->num, 1.0f) << "8 of 8";
    EXPECT_EQ(alertTexts(), QStringList{PerTableLimit::NOTICE});
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("1"));
}

TEST_F(KindListSetMeal, TypedQuantityCountsOnlyTheOtherLines)
{
    limitTo8();
    // With 5 filed, typing 3 reaches exactly 8. Typing 3 again is checked as 5 + 3, because the
    // typed value replaces the line's own 3 rather than adding to it. Typing 4 would make 9, so it
    // is refused with the notice and the line stays at 3.
    filedMeal(5);
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    typeQuantity(screen, QStringLiteral("3"));
    EXPECT_EQ(screen->shopCartInfo->num, 3.0f) << "5 + 3 = 8";
    typeQuantity(screen, QStringLiteral("3"));
    EXPECT_EQ(screen->shopCartInfo->num, 3.0f) << "its own 3 does not count against the typed 3";
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
    typeQuantity(screen, QStringLiteral("4"));
    EXPECT_EQ(screen->shopCartInfo->num, 3.0f);
    EXPECT_EQ(alertTexts(), QStringList{PerTableLimit::NOTICE});

    // Guests only of types the size does not list: no limit.
    platform::Alerts::dismissAll();
    platform::Alerts::clearHistory();
    cart().manNumberArray = {{"C", "9"}};
    typeQuantity(screen, QStringLiteral("40"));
    EXPECT_EQ(screen->shopCartInfo->num, 40.0f);
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
}

TEST_F(KindListSetMeal, ItemChoiceRedrawsPriceAndGrid)
{
    // Raising G1's limit to 2 leaves room for item 1 beside the default. The description mixes
    // <br> and <BR>, and both become line breaks.
    setMeal()->packGroupArr[0]->canSelNum = 2; // room for 可乐 in G1
    setMeal()->foodDescribe = QStringLiteral("鸡丁<br>黄瓜<BR><BR>可乐");
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->foodDescribeLabel->toPlainText(), QStringLiteral("鸡丁\n黄瓜\n\n可乐"));
    EXPECT_TRUE(cell(screen, 0, 1)->imgSel->isHidden());
    // Kept as a weak_ptr so the test below can show that each redraw replaces the source and frees
    // the old one.
    std::weak_ptr<FoodInfoPkgDataSource> firstSource = screen->foodInfoPkgDataSource;

    // Item 1 adds 5, so 93.5 + 5 = 98.5 per set.
    tap(cell(screen, 0, 1)->btnSel); // 可乐 +5
    EXPECT_EQ(screen->txtFoodPrice->text(), QStringLiteral("￥98.5/套"));
    EXPECT_FALSE(cell(screen, 0, 1)->imgSel->isHidden());
    EXPECT_EQ(cell(screen, 0, 1)->txtNum->text(), QStringLiteral("1"));
    EXPECT_TRUE(firstSource.expired()) << "each redraw makes a new data source";
    ASSERT_TRUE(screen->foodInfoPkgDataSource);
    // The new data source holds the line weakly, and that is the same line the screen edits.
    EXPECT_EQ(screen->foodInfoPkgDataSource->shopCartInfo.lock(), screen->shopCartInfo);

    // A default item cannot be taken out.
    tap(cell(screen, 0, 0)->btnSel);
    EXPECT_FALSE(cell(screen, 0, 0)->imgSel->isHidden());
    EXPECT_EQ(screen->shopCartInfo->selPackageItemArr.size(), 3u);
}

TEST_F(KindListSetMeal, EditsThePopUpCartsLineInPlace)
{
    // The pop-up cart's first row header opens this screen on the filed line itself. Plus and item
    // choices therefore change that line in place, and the cart still holds one line.
    ShopCartInfoPtr line = filedMeal(1);
    ShopCartViewCtl *popup = ShopCartViewCtl::presentFrom(root);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(waitUntil([popup] { return popup->isOnScreen(); }));
    flush();
    tap(popup->tabShopCart->headerView(0)->btnShopCartItem);
    ASSERT_TRUE(waitUntil([] { return qobject_cast<MenuFoodInfoPakViewCtl *>(ScreenHost::topScreen()); }));
    auto *screen = qobject_cast<MenuFoodInfoPakViewCtl *>(ScreenHost::topScreen());
    EXPECT_EQ(screen->shopCartInfo, line);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("1"));
    EXPECT_TRUE(screen->btnAddToShopCart->isHidden());

    tap(screen->btnAddNum);
    tap(cell(screen, 1, 1)->btnSel);
    EXPECT_EQ(line->num, 2.0f);
    EXPECT_EQ(line->selPackageItemArr.size(), 3u);
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u);

    // Closing returns to the pop-up, whose first row shows the new quantity 2 once pending events
    // are processed.
    tap(screen->btnClose);
    ASSERT_TRUE(waitUntil([popup] { return ScreenHost::topScreen() == popup; }));
    flush();
    EXPECT_EQ(popup->tabShopCart->headerView(0)->txtShopCartNum->text(), QStringLiteral("2"));
}

TEST_F(KindListSetMeal, CartButtonOpensThePopUpCartAndRedrawsWhenItCloses)
{
    MenuFoodInfoPakViewCtl *screen = openFromMenu();
    ASSERT_TRUE(screen);
    // With an empty cart the cart button only alerts. No pop-up opens, and atestView stays null.
    tap(screen->btnShopCartInfo);
    EXPECT_EQ(alertTexts(), QStringList{QStringLiteral("当前购物车是空的")});
    EXPECT_EQ(ScreenHost::topScreen(), screen);
    EXPECT_FALSE(screen->atestView);

    platform::Alerts::dismissAll();
    // A line already sent is not something to show, so the tap adds a second alert. The history
    // was not cleared in between, hence a size of 2.
    filedMeal(1, true); // only a sent line: still nothing to show
    tap(screen->btnShopCartInfo);
    EXPECT_EQ(alertTexts().size(), 2);
    platform::Alerts::dismissAll();

    // Once the screen's own line is in the cart, the pop-up opens with this screen as its
    // viewControl. atestView exists only until the pop-up is fully on screen.
    tap(screen->btnAddNum); // the screen's own line enters the cart
    tap(screen->btnShopCartInfo);
    auto *popup = qobject_cast<ShopCartViewCtl *>(ScreenHost::topScreen());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(screen->atestView) << "dimmed while the pop-up comes";
    ASSERT_TRUE(waitUntil([popup] { return popup->isOnScreen(); }));
    flush();
    EXPECT_FALSE(screen->atestView) << "the pop-up dims what is behind it";
    EXPECT_EQ(popup->viewControl, screen);

    // The pop-up changes the line; closing it redraws this screen.
    screen->shopCartInfo->num = 4;
    tap(popup->btnSpace);
    ASSERT_TRUE(waitUntil([screen] { return ScreenHost::topScreen() == screen; }));
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("4"));
}

TEST_F(KindListSetMeal, SendWithoutLoginHandsOverAndCloses)
{
    int handedOver = 0;
    MenuFoodInfoPakViewCtl *screen = openFromMenu([&] { ++handedOver; });
    ASSERT_TRUE(screen);
    // Sending with an empty cart alerts and hands nothing over.
    tap(screen->btnSendPaper);
    EXPECT_EQ(alertTexts(), QStringList{QStringLiteral("当前购物车是空的")});
    EXPECT_EQ(handedOver, 0);
    platform::Alerts::dismissAll();

    tap(screen->btnAddNum);
    const QPointer<platform::Screen> guard(screen);
    // The hand-over runs on a later turn rather than within the tap. The screen then closes back
    // to root, and the line stays in the cart.
    tap(screen->btnSendPaper);
    EXPECT_EQ(handedOver, 0) << "on a later turn";
    ASSERT_TRUE(waitUntil([&] { return handedOver == 1 && gone(guard); }));
    EXPECT_EQ(ScreenHost::topScreen(), root);
    EXPECT_EQ(cart().shopCartArr.size(), 1u);
}

TEST_F(KindListSetMeal, SendAfterAWaiterLogin)
{
    // waiter_mode "0" makes Send open a StubLogin dialog before any hand-over.
    cart().waiter_mode = QStringLiteral("0");
    int handedOver = 0;
    MenuFoodInfoPakViewCtl *screen = openFromMenu([&] { ++handedOver; });
    ASSERT_TRUE(screen);
    tap(screen->btnAddNum);

    // Closing the dialog without a login leaves the screen as it was.
    tap(screen->btnSendPaper);
    auto *login = qobject_cast<StubLogin *>(ScreenHost::topScreen());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->shown, (QList<bool>{true, false}));
    // dismiss(false) ends the dialog without a login. No hand-over happens, and the screen stays
    // open.
    login->dismiss(false);
    ASSERT_TRUE(waitUntil([screen] { return ScreenHost::topScreen() == screen; }));
    flush();
    EXPECT_EQ(handedOver, 0);

    tap(screen->btnSendPaper);
    login = qobject_cast<StubLogin *>(ScreenHost::topScreen());
    ASSERT_TRUE(login);
    const QPointer<platform::Screen> guard(screen);
    // accept() completes the login, after which the hand-over runs and the screen closes to root.
    login->accept();
    ASSERT_TRUE(waitUntil([&] { return handedOver == 1 && gone(guard); }));
    EXPECT_EQ(ScreenHost::topScreen(), root);
}

TEST_F(KindListSetMeal, HandOverMayPresentTheNextScreen)
{
    // The menu's follow-up opens the send-order screen over the menu.
    QPointer<HostScreen> next;
    // The callBack presents its own screen over root. The test checks that this screen ends on
    // top, after the set-meal screen has closed.
    MenuFoodInfoPakViewCtl *screen = openFromMenu([&] {
        next = new HostScreen(QStringLiteral("SendPaperViewCtl"));
        root->present(next, false);
    });
    ASSERT_TRUE(screen);
    tap(screen->btnAddNum);
    tap(screen->btnSendPaper);
    ASSERT_TRUE(waitUntil([&] { return next && next->isOnScreen(); }));
    flush();
    EXPECT_EQ(ScreenHost::topScreen(), next.data());
}

TEST(KindListTexts, DescriptionLineBreaks)
{
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {
        {"one<br>two<BR><BR>three", "one\ntwo\n\nthree"},
        {"<BR>starts", "starts"},
        {"one\\n\\rtwo", "one\ntwo"},
        {"one\ntwo", "one\ntwo"},
        {"a<bR>b<Br>c", "a\nb\nc"},
        {"a<br >b<br/>c", "a<br >b<br/>c"},
        {"end<BR>\r\n", "end"},
        {"", ""},
    };
    // <br> in any letter case becomes a line break, while "<br >" and "<br/>" stay as text. A
    // literal backslash-n backslash-r pair becomes one break. Breaks at the start or end are
    // dropped, so "<BR>starts" and "end<BR>\r\n" lose them, and empty text stays empty.
    for (const auto &c : cases)
        EXPECT_EQ(PackageDetailScreen::describeText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown))
            << c.stored;
}

TEST(KindListTexts, PriceAndQuantityTexts)
{
    FoodItem meal;
    meal.isPackage = true;
    meal.foodSpec = {CatalogueFixture::spec("-1", "30", "套")};
    // For a set meal, priceText shows the given total with at least one decimal. 38 shows as
    // "38.0", 38.5 as "38.5", and 12.345678 is rounded to "12.3457".
    EXPECT_EQ(PackageDetailScreen::priceText(meal, 38.0f), QStringLiteral("￥38.0/套"));
    EXPECT_EQ(PackageDetailScreen::priceText(meal, 38.5f), QStringLiteral("￥38.5/套"));
    EXPECT_EQ(PackageDetailScreen::priceText(meal, 12.345678f), QStringLiteral("￥12.3457/套"));
    meal.isPackage = false;
    // For a dish that is not a set meal, the spec's stored "30" is shown and the total is ignored.
    // With no spec at all, the text is empty.
    EXPECT_EQ(PackageDetailScreen::priceText(meal, 38.0f), QStringLiteral("￥30/套")) << "the stored price";
    meal.foodSpec.clear();
    EXPECT_EQ(PackageDetailScreen::priceText(meal, 38.0f), QString());
    // quantityText drops a zero fraction and keeps any other: 2 as "2", 10 as "10", 1.5 as "1.5",
    // 12.25 as "12.25".
    EXPECT_EQ(PackageDetailScreen::quantityText(2.0f), QStringLiteral("2"));
    EXPECT_EQ(PackageDetailScreen::quantityText(1.5f), QStringLiteral("1.5"));
    EXPECT_EQ(PackageDetailScreen::quantityText(10.0f), QStringLiteral("10"));
    EXPECT_EQ(PackageDetailScreen::quantityText(12.25f), QStringLiteral("12.25"));
}

} // namespace
