// The dish detail's quantity actions: the dish's own practice that must be
// chosen first, and the typed quantity under the per-table limit.
#include "DishTestEnv.h"

#include "cart/PerTableLimit.h"
#include "dish/CollectionView.h"
#include "dish/FoodInfoMemoCollCell.h"
#include "foundation/InputNumViewCtl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dishtest;
using platform::Alerts;
using platform::ScreenHost;

namespace {
class DishActions : public DishTest
{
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

TEST_F(DishActions, KeypadUnderThePerTableLimit)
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
}
