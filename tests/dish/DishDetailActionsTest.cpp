// The dish detail's quantity actions: the dish's own practice that must be
// chosen first, and the typed quantity under the per-table limit.
#include "DishTestEnv.h"

#include "cart/PerTableLimit.h"
#include "cart/ShopCartTabCell.h"
#include "cart/ShopCartTableView.h"
#include "cart/ShopCartViewCtl.h"
#include "dish/CollectionView.h"
#include "dish/FoodInfoMemoCollCell.h"
#include "dish/TableView.h"
#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "support/MenuLookups.h"
#include "support/SampleRestaurant.h"
#include "support/ScrollChecks.h"
#include "support/StubLogin.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

using namespace dishtest;
using platform::Alerts;
using platform::ScreenHost;

namespace {
class DishActions : public DishTest
{
};

// The dish detail over the generated sample restaurant.
class SampleDishActions : public DishTest
{
protected:
    void SetUp() override
    {
        DishTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            testsupport::loadSampleRestaurant(MenuData::sharedInstance(), QStringLiteral(POSSIM_SAMPLE_DIR)));
    }
    // The chip of the dish's own practice of that name.
    static FoodInfoMemoCollCell *chipNamed(MenuFoodInfoViewCtl *detail, const QString &name)
    {
        const std::vector<MemoInfoPtr> &requests = detail->shopCartInfo->foodItem->itemRequestList;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (requests[i]->memoInfoName == name)
                return qobject_cast<FoodInfoMemoCollCell *>(detail->collMemoInfo->cellForItem(int(i)));
        }
        return nullptr;
    }
};
} // namespace

TEST_F(DishActions, OneMoreAsksForTheDishsOwnPracticeFirst)
{
    MenuFoodInfoViewCtl *detail = open(pork());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->labRequestTitle->text(), QStringLiteral("专属做法"));
    ASSERT_FALSE(detail->collMemoInfo->isHidden());
    EXPECT_TRUE(detail->textViewMmo->isHidden());
    ASSERT_EQ(detail->collMemoInfo->numberOfItems(), 1);
    auto *chip = qobject_cast<FoodInfoMemoCollCell *>(detail->collMemoInfo->cellForItem(0));
    EXPECT_EQ(chip->txtName->text(), QStringLiteral("加蛋*3"));
    EXPECT_EQ(chip->backgroundColor(), FoodInfoMemoCollCell::otherColor());

    tap(detail->btnAddToShopCart);
    ASSERT_TRUE(Alerts::topAlert());
    EXPECT_EQ(Alerts::topAlert()->title(), QStringLiteral("通知"));
    EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("请选择专属做法"));
    EXPECT_EQ(detail->shopCartInfo->num, 0.0f);
    EXPECT_EQ(cart().getTotalRowNum(), 0);
    EXPECT_FALSE(detail->btnAddToShopCart->isHidden());
    Alerts::dismissAll();

    // With the practice chosen the dish goes in.
    tap(chip);
    flush();
    EXPECT_EQ(detail->shopCartInfo->selItemRequest, pork()->itemRequestList.front());
    EXPECT_EQ(qobject_cast<FoodInfoMemoCollCell *>(detail->collMemoInfo->cellForItem(0))->backgroundColor(),
              FoodInfoMemoCollCell::pickedColor());
    tap(detail->btnAddToShopCart);
    EXPECT_EQ(Alerts::openAlerts().size(), 0);
    EXPECT_EQ(detail->shopCartInfo->num, 1.0f);
    EXPECT_EQ(cart().getTotalRowNum(), 1);
    EXPECT_EQ(detail->txtShopCartNum->text(), QStringLiteral("1"));
    EXPECT_TRUE(detail->btnAddToShopCart->isHidden());
    EXPECT_EQ(detail->btnShopCartInfo->text(), QStringLiteral("共￥41"));
}

TEST_F(DishActions, KeypadAndOneMoreUnderThePerTableLimit)
{
    // L = 2 x 3 adults + 1 x 2 children = 8 for 鱼香肉丝 at a buffet table.
    cart().orderMode = QStringLiteral("2");
    pork()->foodOrderMode = QStringLiteral("2");
    cart().manNumberArray = {{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("2"), QStringLiteral("2")}};
    // 5 already on the dish's other lines: 2 of the other size here, 3 on the bill.
    ShopCartInfoPtr small = cart().shopCartInfoOf(pork());
    small->selSpec = pork()->foodSpec[1];
    small->num = 2;
    cart().insert(small);
    ShopCartInfoPtr bill = cart().shopCartInfoOf(pork());
    bill->num = 3;
    bill->sendFlag = QStringLiteral("2");
    bill->submitFlag = QStringLiteral("2");
    cart().insert(bill);
    ASSERT_EQ(PerTableLimit::limitOf(cart(), pork(), pork()->foodSpec[0]), 8.0f);

    MenuFoodInfoViewCtl *detail = open(pork());
    ASSERT_TRUE(detail);
    auto type = [detail](const QStringList &keys) {
        tap(detail->btnChgNum);
        auto *keypad = qobject_cast<InputNumViewCtl *>(ScreenHost::topScreen());
        ASSERT_NE(keypad, nullptr);
        for (const QString &key : keys)
            tap(keypad->key(key));
        tap(keypad->key(QStringLiteral("sure")));
        flush();
    };

    type({QStringLiteral("3")});
    EXPECT_EQ(Alerts::openAlerts().size(), 0);
    EXPECT_EQ(detail->shopCartInfo->num, 3.0f) << "5 + 3 reaches the limit";
    EXPECT_EQ(detail->txtShopCartNum->text(), QStringLiteral("3"));
    EXPECT_EQ(cart().getTotalRowNum(), 2);

    type({QStringLiteral("3"), QStringLiteral("dot"), QStringLiteral("5")});
    ASSERT_TRUE(Alerts::topAlert());
    EXPECT_EQ(Alerts::topAlert()->message(), PerTableLimit::NOTICE);
    EXPECT_EQ(detail->shopCartInfo->num, 3.0f) << "5 + 3.5 passes it";
    EXPECT_EQ(detail->txtShopCartNum->text(), QStringLiteral("3"));
    EXPECT_EQ(ScreenHost::topScreen(), detail) << "the keypad closed as usual";
    Alerts::dismissAll();

    // One more looks at what the cart holds already: refused once the dish
    // stands at the limit, accepted just below it even when it passes it.
    tap(detail->collMemoInfo->cellForItem(0)); // the dish's own practice comes first
    flush();
    ASSERT_TRUE(detail->shopCartInfo->selItemRequest);
    struct Step
    {
        const char *typed;   // the line's quantity keyed in first
        bool accepted;       // one more is taken
        float after;         // the line's quantity after one more
    };
    const Step steps[] = {
        {"3", false, 3.0f},   // 5 + 3 = 8 = L
        {"2.5", true, 3.5f},  // 5 + 2.5 = 7.5 < L: reaches 8.5
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed);
        QStringList keys;
        for (const QChar c : QString::fromLatin1(s.typed))
            keys << (c == QLatin1Char('.') ? QStringLiteral("dot") : QString(c));
        type(keys);
        ASSERT_TRUE(Alerts::openAlerts().isEmpty());
        tap(detail->btnAddNum);
        EXPECT_EQ(Alerts::openAlerts().isEmpty(), s.accepted);
        if (!s.accepted && Alerts::topAlert())
            EXPECT_EQ(Alerts::topAlert()->message(), PerTableLimit::NOTICE);
        EXPECT_EQ(detail->shopCartInfo->num, s.after);
        EXPECT_EQ(PerTableLimit::orderedOf(cart(), pork()), 5.0f + s.after);
        Alerts::dismissAll();
    }
}

TEST_F(DishActions, OneLessStepsDownToZeroAndTakesTheLineOut)
{
    MenuFoodInfoViewCtl *detail = open(cucumber());
    ASSERT_TRUE(detail);
    tap(detail->btnAddToShopCart);
    tap(detail->btnAddNum);
    ASSERT_EQ(detail->shopCartInfo->num, 2.0f);
    ASSERT_EQ(cart().getTotalRowNum(), 1);

    struct Step
    {
        float num;       // the line's quantity afterwards
        const char *shown;
        int lines;       // lines of the local order
        bool addShown;   // the add-to-cart button
        const char *summary;
    };
    const Step steps[] = {
        {1, "1", 1, false, "共￥12"},
        {0, "0", 0, true, "购物车是空的"},
        {0, "0", 0, true, "购物车是空的"}, // never below 0
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.shown);
        tap(detail->btnMulNum);
        EXPECT_EQ(detail->shopCartInfo->num, s.num);
        EXPECT_EQ(detail->txtShopCartNum->text(), QLatin1String(s.shown));
        EXPECT_EQ(cart().getTotalRowNum(), s.lines);
        EXPECT_EQ(int(cart().shopCartAllArr.size()), s.lines);
        EXPECT_EQ(detail->btnAddToShopCart->isHidden(), !s.addShown);
        EXPECT_EQ(detail->btnShopCartInfo->text(), QString::fromUtf8(s.summary));
        EXPECT_EQ(detail->txtShopCartItemNum->text(), QString::number(s.lines));
    }
    EXPECT_TRUE(Alerts::openAlerts().isEmpty());
}

TEST_F(DishActions, SendAsksForAWaiterOnlyWhenTheCartSaysSo)
{
    platform::ScreenRegistry::add(QStringLiteral("WaiterLoginViewCtl"), [] { return new testsupport::StubLogin; });
    for (const char *mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        const bool login = QByteArray(mode) == "0";
        cart().waiter_mode = QLatin1String(mode);
        MenuFoodInfoViewCtl *detail = open(cucumber());
        ASSERT_TRUE(detail);
        // Outlives a failed assertion, when a follow-up may still come.
        const auto handedOver = std::make_shared<int>(0);
        detail->callBack = [handedOver] { ++*handedOver; };

        // An empty cart: the send and cart buttons only say so.
        for (QPushButton *button : {detail->btnSendPaper, detail->btnShopCart, detail->btnShopCartInfo}) {
            SCOPED_TRACE(button->objectName().toStdString());
            tap(button);
            ASSERT_TRUE(Alerts::topAlert());
            EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("当前购物车是空的"));
            Alerts::dismissAll();
            flush();
            EXPECT_EQ(ScreenHost::topScreen(), detail) << "no login, no cart";
            EXPECT_EQ(*handedOver, 0);
        }

        tap(detail->btnAddToShopCart);
        const QPointer<platform::Screen> guard(detail);

        if (login) {
            // Closing the dialog without a login sends nothing and keeps the detail.
            tap(detail->btnSendPaper);
            auto *dialog = qobject_cast<testsupport::StubLogin *>(ScreenHost::topScreen());
            ASSERT_TRUE(dialog) << "the waiter login comes first";
            EXPECT_EQ(dialog->shown, (QList<bool>{true, false}));
            dialog->dismiss(false);
            ASSERT_TRUE(testsupport::waitUntil([detail] { return ScreenHost::topScreen() == detail; }));
            flush();
            EXPECT_EQ(*handedOver, 0);
            EXPECT_TRUE(guard && guard->isOnScreen());

            tap(detail->btnSendPaper);
            dialog = qobject_cast<testsupport::StubLogin *>(ScreenHost::topScreen());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(*handedOver, 0);
            dialog->accept();
        } else {
            tap(detail->btnSendPaper);
            EXPECT_FALSE(qobject_cast<testsupport::StubLogin *>(ScreenHost::topScreen())) << "no login asked";
            EXPECT_EQ(*handedOver, 0) << "the follow-up runs on a later turn";
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return *handedOver == 1 && (!guard || !guard->isOnScreen()); }));
        flush();
        EXPECT_EQ(*handedOver, 1);
        EXPECT_EQ(ScreenHost::topScreen(), root);
        EXPECT_EQ(cart().getTotalRowNum(), 1) << "send hands the cart on as it is";
        cart().clear();
    }
}

// The pop-up cart opened from the detail changes the detail's own line and
// another; however the pop-up leaves (a tap outside, or 下单 with or without
// a waiter login, which only closes it here), the detail's bar shows the
// cart as it now is.
TEST_F(DishActions, TheBarShowsTheCartAfterThePopUpCartLeaves)
{
    platform::ScreenRegistry::add(QStringLiteral("WaiterLoginViewCtl"), [] { return new testsupport::StubLogin; });
    cart().isFromMain = true;
    ShopCartInfoPtr other = cart().shopCartInfoOf(pork()); // 大份 38
    other->num = 2;
    cart().insert(other);
    MenuFoodInfoViewCtl *detail = open(cucumber());
    ASSERT_TRUE(detail);
    tap(detail->btnAddToShopCart);
    const ShopCartInfoPtr own = detail->shopCartInfo;
    ASSERT_TRUE(own);
    ASSERT_EQ(cart().getTotalRowNum(), 2);

    struct Way
    {
        const char *name;
        const char *waiterMode; // "0": 下单 asks for a waiter first
        bool send;
    };
    const Way ways[] = {
        {"a tap outside", "1", false},
        {"下单 without a login", "1", true},
        {"下单 after a login", "0", true},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        cart().waiter_mode = QLatin1String(way.waiterMode);
        tap(detail->btnShopCartInfo);
        QPointer<ShopCartViewCtl> popup = qobject_cast<ShopCartViewCtl *>(ScreenHost::topScreen());
        ASSERT_TRUE(popup);
        ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isOnScreen(); }));
        flush();
        ASSERT_EQ(popup->tabShopCart->numberOfSections(), 2);
        // Each tap reloads the table: the line's header is looked up afresh.
        const auto oneMore = [&popup](const ShopCartInfoPtr &line) {
            for (int section = 0; section < popup->tabShopCart->numberOfSections(); ++section) {
                ShopCartTabCell *header = popup->tabShopCart->headerView(section);
                if (header && header->shopCartInfo == line) {
                    tap(header->btnShopCartAdd);
                    return true;
                }
            }
            return false;
        };
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(oneMore(own));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(oneMore(other));
        const QString before = detail->btnShopCartInfo->text();
        ASSERT_NE(before, QStringLiteral("共￥") + MenuTools::showMoneyStr(cart().getShopCartTotal()))
            << "the pop-up changed the total behind the detail";

        if (!way.send) {
            tap(popup->btnSpace);
        } else {
            tap(popup->btnSendPaper);
            if (cart().isAutoLogin()) {
                ASSERT_TRUE(testsupport::waitUntil(
                    [] { return qobject_cast<testsupport::StubLogin *>(ScreenHost::topScreen()) != nullptr; }));
                qobject_cast<testsupport::StubLogin *>(ScreenHost::topScreen())->accept();
            }
        }
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return (!popup || !popup->isOnScreen()) && ScreenHost::topScreen() == detail; }));
        flush();
        EXPECT_EQ(detail->shopCartInfo, own);
        EXPECT_EQ(detail->txtShopCartNum->text(), MenuTools::showNumStr(own->num));
        EXPECT_EQ(detail->btnShopCartInfo->text(),
                  QStringLiteral("共￥") + MenuTools::showMoneyStr(cart().getShopCartTotal()));
        EXPECT_EQ(detail->txtShopCartItemNum->text(), QStringLiteral("2"));
        EXPECT_TRUE(detail->btnAddToShopCart->isHidden());
    }
    // Three rounds of 7 and 3 more: 22 x 12 and 11 x 38.
    EXPECT_EQ(own->num, 22.0f);
    EXPECT_EQ(other->num, 11.0f);
    EXPECT_EQ(detail->btnShopCartInfo->text(), QStringLiteral("共￥682"));
    EXPECT_EQ(detail->txtShopCartNum->text(), QStringLiteral("22"));
}

// Thirteen practices of its own overflow the dish's chip collection, and a
// long description its text. Under a finger, through the window, both follow
// a drag down and back; a drag that starts on a chip chooses nothing, and a
// tap in place chooses that practice at once.
TEST_F(DishActions, ManyOwnPracticesAndALongDescriptionScrollUnderAFinger)
{
    FoodItemPtr food = pork();
    for (int i = 1; i <= 12; ++i) {
        food->itemRequestList.push_back(CatalogueFixture::memo(QStringLiteral("R%1").arg(i), QStringLiteral("做法%1").arg(i),
                                                               QStringLiteral("K1"), QStringLiteral("0")));
    }
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("第%1行：选用上等里脊，鱼香汁现炒。").arg(i);
    food->foodDescribe = lines.join(QStringLiteral("<br>"));
    MenuFoodInfoViewCtl *detail = open(food);
    ASSERT_TRUE(detail);
    CollectionView *chips = detail->collMemoInfo;
    ASSERT_EQ(chips->numberOfItems(), 13);
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(detail);
    EXPECT_TRUE(dragged.contains(QStringLiteral("CollectionView \"collMemoInfo\""))) << dragged.join(' ').toStdString();
    EXPECT_TRUE(dragged.contains(QStringLiteral("QPlainTextEdit \"foodDescribeLabel\""))) << dragged.join(' ').toStdString();

    QList<QWidget *> cells;
    for (int i = 0; i < chips->numberOfItems(); ++i)
        cells << chips->cellForItem(i);
    QWidget *chip = testsupport::firstInLowerHalf(chips, cells);
    ASSERT_TRUE(chip);
    const MemoInfoPtr practice = food->itemRequestList[size_t(cells.indexOf(chip))];
    const ShopCartInfoPtr line = detail->shopCartInfo;
    EXPECT_TRUE(testsupport::dragsAndTaps(chips, chip, QPoint(0, -chips->viewport()->height() / 3),
                                          [&] { return bool(line->selItemRequest); }));
    EXPECT_EQ(line->selItemRequest, practice) << "the practice tapped";
}

// A tap on a chip of the dish's own practices changes the line's surcharge:
// with the line in the cart, the bar's total follows at once, as it does
// after a new size, and reads what the pop-up cart reads.
TEST_F(SampleDishActions, TheBarFollowsEveryTapOnTheDishsOwnPractice)
{
    const FoodItemPtr pork = testsupport::firstDish(QStringLiteral("1013"));   // 东坡肉 68
    const FoodItemPtr fish = testsupport::firstDish(QStringLiteral("1032"));   // 酸菜鱼 小份 68, 大份 88
    const FoodItemPtr rice = testsupport::firstDish(QStringLiteral("1061"));   // 扬州炒饭 22
    ASSERT_TRUE(pork && fish && rice);
    ShopCartInfoPtr other = cart().shopCartInfoOf(pork);
    other->num = 1;
    cart().insert(other);

    struct Step
    {
        const char *what;
        std::function<void()> tapIt;
        const char *bar;
    };
    const auto run = [](MenuFoodInfoViewCtl *detail, const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            step.tapIt();
            flush();
            EXPECT_EQ(detail->btnShopCartInfo->text(), QString::fromUtf8(step.bar));
            // The pop-up cart sums the same lines.
            EXPECT_EQ(detail->btnShopCartInfo->text(),
                      QStringLiteral("共￥") + MenuTools::showMoneyStr(cart().getShopCartTotal()));
        }
    };
    const auto chip = [](MenuFoodInfoViewCtl *detail, const char *name) {
        return [detail, name] {
            FoodInfoMemoCollCell *cell = chipNamed(detail, QString::fromUtf8(name));
            ASSERT_TRUE(cell) << name;
            testsupport::fingerTap(cell);
        };
    };

    // 酸菜鱼 大份 with 加肉 (12 a portion), added and raised to 2; then 微辣
    // (nothing), 打包盒 (2 once), and 打包盒 dropped again.
    MenuFoodInfoViewCtl *detail = open(fish);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->tabSpecInfo->numberOfRows(), 2);
    run(detail, {
                    {"大份, not in the cart yet", [detail] { tap(detail->tabSpecInfo->cellForRow(1)); }, "共￥68"},
                    {"加肉, not in the cart yet", chip(detail, "加肉"), "共￥68"},
                    {"added", [detail] { tap(detail->btnAddToShopCart); }, "共￥168"},
                    {"raised to 2", [detail] { tap(detail->btnAddNum); }, "共￥268"},
                    {"微辣 in 加肉's place", chip(detail, "微辣"), "共￥244"},
                    {"打包盒 in 微辣's place", chip(detail, "打包盒"), "共￥246"},
                    {"打包盒 dropped", chip(detail, "打包盒"), "共￥244"},
                    {"加肉 again", chip(detail, "加肉"), "共￥268"},
                });
    ASSERT_TRUE(detail->shopCartInfo->selItemRequest);
    EXPECT_EQ(detail->shopCartInfo->selItemRequest->memoInfoName, QStringLiteral("加肉"));
    detail->dismiss(false);
    flush();

    // 扬州炒饭 with 加蛋 (3 a portion), already in the cart, opened from it:
    // untick 加蛋, tick it again.
    ShopCartInfoPtr riceLine = cart().shopCartInfoOf(rice);
    riceLine->num = 1;
    riceLine->selItemRequest = rice->itemRequestList.front();
    cart().insert(riceLine);
    detail = open(rice, riceLine);
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->shopCartInfo, riceLine);
    EXPECT_EQ(detail->btnShopCartInfo->text(), QStringLiteral("共￥293"));
    run(detail, {
                    {"加蛋 unticked", chip(detail, "加蛋"), "共￥290"},
                    {"加蛋 ticked again", chip(detail, "加蛋"), "共￥293"},
                    {"加蛋 unticked once more", chip(detail, "加蛋"), "共￥290"},
                });
    EXPECT_FALSE(riceLine->selItemRequest);
    EXPECT_EQ(riceLine->num, 1.0f);
    EXPECT_EQ(cart().getTotalRowNum(), 3);
}
