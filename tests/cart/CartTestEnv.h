#pragma once
#include "cart/CartLineId.h"
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartOper.h"
#include "foundation/DeviceClock.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "support/CatalogueFixture.h"
#include "support/Gestures.h"
#include "support/SampleMenuTest.h"

#include <QWidget>

namespace carttest {

using testsupport::CatalogueFixture;

// The sample restaurant in a fresh data holder, no member logged in, a fixed
// clock (2024-03-05 14:07:09.042) and a counting random source for line ids.
class CartTest : public testsupport::SampleMenuTest
{
protected:
    // 宫保鸡丁 (28, member 25), 鱼香肉丝 (38/22, own request), 双人套餐 (88, set
    // meal), 拍黄瓜 (12), 可乐 (6).
    static FoodItemPtr chicken() { return dish(QStringLiteral("1001"), QStringLiteral("101")); }
    static FoodItemPtr pork() { return dish(QStringLiteral("1002"), QStringLiteral("101")); }
    static FoodItemPtr setMeal() { return dish(QStringLiteral("1003"), QStringLiteral("101")); }
    static FoodItemPtr cucumber() { return dish(QStringLiteral("2001"), QStringLiteral("102")); }
    static FoodItemPtr cola() { return dish(QStringLiteral("3001"), QStringLiteral("201")); }

    // A line of the dish with its first size and the first serving mode.
    ShopCartInfoPtr line(const FoodItemPtr &food, float num, const QString &sendFlag = QStringLiteral("1"),
                         const QString &submitFlag = QStringLiteral("1"))
    {
        ShopCartInfoPtr l = cart().shopCartInfoOf(food);
        l->num = num;
        l->sendFlag = sendFlag;
        l->submitFlag = submitFlag;
        return l;
    }
    // The same, filed with insert().
    ShopCartInfoPtr filed(const FoodItemPtr &food, float num, const QString &sendFlag = QStringLiteral("1"),
                          const QString &submitFlag = QStringLiteral("1"))
    {
        ShopCartInfoPtr l = line(food, num, sendFlag, submitFlag);
        cart().insert(l);
        return l;
    }
};

using testsupport::tap;

} // namespace carttest
