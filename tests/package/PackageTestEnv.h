#pragma once
#include "cart/CartLineId.h"
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/DeviceClock.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "package/PackageScreens.h"
#include "platform/Alert.h"
#include "platform/Screen.h"
#include "support/CatalogueFixture.h"
#include "support/Gestures.h"
#include "support/SampleMenuTest.h"
#include "support/StubLogin.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

namespace packagetest {

using testsupport::CatalogueFixture;
using testsupport::waitUntil;

// An entry of a set meal's chosen items.
inline SelPkgItemInfoPtr chosenEntry(const PackageItemPtr &item, float num)
{
    auto entry = std::make_shared<SelPkgItemInfo>();
    entry->packageItem = item;
    entry->num = num;
    return entry;
}

// The screen the set-meal screens are presented over: counts its
// appearances.
class HostScreen : public platform::Screen
{
    Q_OBJECT
public:
    explicit HostScreen(const QString &name) { setObjectName(name); }
    void viewWillAppear(bool animated) override { appearances << animated; }
    QList<bool> appearances;
};

using testsupport::StubLogin;

// The sample restaurant in a fresh data holder with empty carts, a fixed
// clock and counting line ids, the screen host empty with a root screen
// on display, the set-meal, cart and stub login screens registered.
class PackageTest : public testsupport::SampleMenuTest
{
protected:
    void SetUp() override
    {
        SampleMenuTest::SetUp();
        platform::ScreenHost::reset();
        flush();
        platform::ScreenHost::window()->show();
        registerCartScreens();
        registerPackageScreens();
        platform::ScreenRegistry::add(QStringLiteral("WaiterLoginViewCtl"), [] { return new StubLogin; });
        root = new HostScreen(QStringLiteral("root"));
        root->makeRoot();
        ASSERT_TRUE(waitUntil([this] { return root->isOnScreen(); }));
    }
    void TearDown() override
    {
        platform::ScreenHost::reset();
        flush();
        SampleMenuTest::TearDown();
    }
    static void flush() { testsupport::flush(); }

    static MMShopCartManage &guestCart() { return *MenuData::sharedInstance().mmShopCartManage; }

    // The sample set meal 双人套餐 (88/套): group G1 主菜 (limit 1: 宫保鸡丁
    // default +2.5, 可乐 +5), group G2 凉菜 (limit 2: 拍黄瓜 default +3,
    // 凉拌木耳 +0); its line starts at 93.5.
    static FoodItemPtr setMeal()
    {
        for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
            for (const SecondKindPtr &second : first->secKindArr) {
                for (const FoodItemPtr &food : second->foodItemArr) {
                    if (food->code == QLatin1String("1003"))
                        return food;
                }
            }
        }
        return {};
    }
    static PackageItemPtr item(const FoodItemPtr &meal, int group, int index)
    {
        return meal->packGroupArr.at(size_t(group))->packageItemArr.at(size_t(index));
    }

    // Presents the screen over the root and waits until it is on display.
    void show(platform::Screen *screen)
    {
        root->present(screen, false);
        ASSERT_TRUE(waitUntil([screen] { return screen->isOnScreen(); }));
        flush();
    }
    static bool gone(const QPointer<platform::Screen> &screen) { return !screen || !screen->isOnScreen(); }

    // The texts of the alerts shown so far.
    static QStringList alertTexts()
    {
        QStringList texts;
        for (const platform::AlertSpec &spec : platform::Alerts::history())
            texts << spec.message;
        return texts;
    }

    HostScreen *root = nullptr;
};

// A tap as the user makes it (press and release in the widget's centre) on
// a widget that is not hidden.
inline void tap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisibleTo(widget->window())) << widget->objectName().toStdString() << " is hidden";
    testsupport::tap(widget);
}

} // namespace packagetest
