#pragma once
#include "cart/CartLineId.h"
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartOper.h"
#include "foundation/DeviceClock.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "support/CatalogueFixture.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace carttest {

using testsupport::CatalogueFixture;

// The sample restaurant in a fresh data holder, no member logged in, a fixed
// clock (2024-03-05 14:07:09.042) and a counting random source for line ids.
class CartTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        MenuData &data = MenuData::sharedInstance();
        data.clear();
        CatalogueFixture::fillSampleMenu(data);
        UserInfoModel::shareInstance()->clearUserInfo();
        DeviceClock::set([this] { return clock; });
        CartLineId::setRandomSource([this] { return ++random; });
    }
    void TearDown() override
    {
        UserInfoModel::shareInstance()->clearUserInfo();
        DeviceClock::reset();
        CartLineId::reset();
        MenuData::sharedInstance().clear();
        FreshRootsTest::TearDown();
    }

    static ShopCartOper &cart() { return *MenuData::sharedInstance().shopCartOper; }

    // The first dish of the catalogue with that code under that kind.
    static FoodItemPtr dish(const QString &code, const QString &kindCode)
    {
        for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
            for (const SecondKindPtr &second : first->secKindArr) {
                if (second->code != kindCode)
                    continue;
                for (const FoodItemPtr &food : second->foodItemArr) {
                    if (food->code == code)
                        return food;
                }
            }
        }
        return {};
    }
    static SecondKindPtr kind(const QString &code)
    {
        for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
            for (const SecondKindPtr &second : first->secKindArr) {
                if (second->code == code)
                    return second;
            }
        }
        return {};
    }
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

    QDateTime clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    quint32 random = 0;
};

// A tap as the user makes it: press and release in the widget's centre.
inline void tap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace carttest
