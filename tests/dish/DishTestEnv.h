#pragma once
#include "cart/CartLineId.h"
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartOper.h"
#include "dish/DishScreens.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "foundation/DeviceClock.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "platform/Alert.h"
#include "platform/Screen.h"
#include "support/CatalogueFixture.h"
#include "support/Gestures.h"
#include "support/SampleMenuTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QVariant>

namespace dishtest {

using testsupport::CatalogueFixture;

// The sample restaurant of the catalogue fixture in a fresh data holder, a
// fixed clock, counting line ids, and the screen host with a plain root
// screen that the dish screens are presented over.
class DishTest : public testsupport::SampleMenuTest
{
protected:
    void SetUp() override
    {
        SampleMenuTest::SetUp();
        platform::ScreenHost::reset();
        flush();
        platform::ScreenHost::window()->show();
        registerDishScreens();
        root = new platform::Screen;
        root->makeRoot();
        MenuFoodInfoViewCtl::shopCartIsShow = false;
    }
    void TearDown() override
    {
        platform::ScreenHost::reset();
        flush();
        SampleMenuTest::TearDown();
    }
    static void flush() { testsupport::flush(); }

    // 鱼香肉丝: 大份 38 (member 35) and 小份 22, its own request 加蛋 +3 per
    // portion, per-size limits (adult 2, child 1).
    static FoodItemPtr pork() { return dish(QStringLiteral("1002"), QStringLiteral("101")); }
    // 拍黄瓜 12/份 in 凉菜, the first shown dish of 热菜类.
    static FoodItemPtr cucumber() { return dish(QStringLiteral("2001"), QStringLiteral("102")); }
    // 宫保鸡丁(酒水) 30/份, the last dish of 酒水, the first first kind's only shown kind.
    static FoodItemPtr drinkChicken() { return dish(QStringLiteral("1001"), QStringLiteral("201")); }

    // A dish of its own kind "901" under first kind "10" (not in the
    // catalogue's lists unless added).
    static FoodItemPtr looseDish(const QString &code, const QString &name, const QString &price, const QString &unit)
    {
        return CatalogueFixture::dish(code, name, QStringLiteral("901"),
                                      {CatalogueFixture::spec(QStringLiteral("-1"), price, unit)});
    }

    // Opens the dish detail the way the pop-up cart does: by its TAG, the
    // dish and the line handed over as properties, presented without
    // animation. Waits until it is on display.
    MenuFoodInfoViewCtl *open(const FoodItemPtr &food, const ShopCartInfoPtr &line = {})
    {
        platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(MenuFoodInfoViewCtl::TAG));
        auto *detail = qobject_cast<MenuFoodInfoViewCtl *>(screen);
        EXPECT_NE(detail, nullptr);
        if (!detail)
            return nullptr;
        EXPECT_TRUE(detail->setProperty("foodInfo", QVariant::fromValue(food)));
        if (line) {
            EXPECT_TRUE(detail->setProperty("nowOperactionShopCartInfo", QVariant::fromValue(line)));
        }
        root->present(detail, false);
        EXPECT_TRUE(testsupport::waitUntil([detail] { return detail->isOnScreen(); }));
        flush();
        return detail;
    }

    platform::Screen *root = nullptr;
};

using testsupport::tap;

// A drag across the widget from one point to another (widget coordinates).
inline void drag(QWidget *widget, QPointF from, QPointF to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace dishtest
