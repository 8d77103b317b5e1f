// The start road on real screens: loading screen, settings for a first use,
// the cover screen with its sold-out refresh and its restore prompt.
#include "AppTestEnv.h"

#include "app/CoverViewCtl.h"
#include "app/LoadingViewCtl.h"
#include "app/SettingViewCtl.h"
#include "app/WaiterLoginViewCtl.h"
#include "basedata/MenuLoadGate.h"
#include "basedata/SoldOutRefresh.h"
#include "basedata/T12BaseData.h"
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "cart/PropertyList.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "menu_mode/MMMainViewCtl.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "support/ScreenWaits.h"

#include <QFile>
#include <QJsonArray>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

using namespace apptest;

namespace {

// Fixture helpers for starting the app as the process entry does, for seeding a device that has
// synced, and for finding dishes in the loaded menu.
class StartScreens : public AppTest
{
protected:
    // Starts the application's screens as the process entry does.
    void startApp()
    {
        // The loading screen is created through the registry by its tag, as the process entry
        // looks it up, instead of being constructed directly.
        platform::Screen *loading = platform::ScreenRegistry::create(QLatin1String(LoadingViewCtl::TAG));
        ASSERT_NE(loading, nullptr);
        loading->makeRoot();
    }

    // A device that has synced once, with the sample menu stored.
    void syncedDevice()
    {
        // With these flags and the stored base data, startApp leads to the cover screen in the
        // tests below. Without them it leads to the settings screen.
        Preference::commitInfo(Constance::ISFIRSTUSE, true);
        Preference::commitInfo(QStringLiteral("hadData"), true);
        storeSampleBaseData();
    }

    // Waits for a cover on top and then for its hud to clear. EXPECT rather than ASSERT lets it
    // return a pointer. It returns null on timeout, and callers check for that.
    CoverViewCtl *waitForCover()
    {
        EXPECT_TRUE(waitFor([] { return topAs<CoverViewCtl>() != nullptr; }));
        CoverViewCtl *cover = topAs<CoverViewCtl>();
        // The refresh's overlay goes once the reply is in.
        EXPECT_TRUE(waitFor([cover] { return cover && !cover->hud; }));
        return cover;
    }

    // Dishes of the sample menu that stand on a page of the page-mode menu.
    std::vector<FoodItemPtr> dishesOnPages()
    {
        // Collects every distinct non-null dish across the pages in first-seen order. A dish on
        // several pages is kept once. The linear search makes the cost grow with the square of the
        // dish count.
        std::vector<FoodItemPtr> dishes;
        for (const auto &page : MenuData::sharedInstance().mmPageManage->pageList) {
            for (const auto &dish : page->foodItemList) {
                if (dish && std::find(dishes.begin(), dishes.end(), dish) == dishes.end())
                    dishes.push_back(dish);
            }
        }
        return dishes;
    }

    // Looks the dish up by item code in the catalogue read so far. Callers test the result for
    // null, which covers a code the menu lacks.
    FoodItemPtr dishByCode(const QString &code)
    {
        return MenuData::sharedInstance().foodInfoOper->findFoodItemByItemCode(code);
    }
};

} // namespace

// Without a stored sync, the loading screen opens settings marked as coming from loading. The
// stored MenuMode is applied, the fixture's address, device number and machine number are shown,
// and no sold-out query is sent. Start is refused until a menu is synced.
TEST_F(StartScreens, FirstUseGoesToSettings)
{
    Preference::commitInfo(QStringLiteral("MenuMode"), true);
    startApp();
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    auto *settings = topAs<SettingViewCtl>();
    EXPECT_TRUE(settings->isFromLoading);
    EXPECT_TRUE(Constance::MENU_MODE);
    EXPECT_EQ(settings->txtSysIP->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(settings->txtSysDevNo->text(), kDevNo);
    EXPECT_EQ(settings->txtSysFuncPort->text(), kMachineNo);
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 0);

    // Without a synced menu the start step refuses.
    tap(settings->btnStartUse);
    ASSERT_NE(platform::Alerts::topAlert(), nullptr);
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("请先同步菜谱数据"));
    EXPECT_EQ(top(), settings);
}

// With SYS_DEF_SHOWIP stored, the settings screen shows the 192.168.X.X placeholder. Both sync and
// start alert that the address is wrong, and neither sends a request.
TEST_F(StartScreens, FirstUseWithDefaultAddressRefusesSyncAndStart)
{
    Preference::commitInfo(Constance::SYS_IP, Constance::SYS_DEF_SHOWIP);
    startApp();
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    auto *settings = topAs<SettingViewCtl>();
    EXPECT_EQ(settings->txtSysIP->text(), QStringLiteral("192.168.X.X"));
    for (QPushButton *button : {settings->btnSyncData, settings->btnStartUse}) {
        // Dismissing first means the alert checked below belongs to this button.
        platform::Alerts::dismissAll();
        tap(button);
        ASSERT_NE(platform::Alerts::topAlert(), nullptr);
        EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("请输入正确的服务器IP地址"));
    }
    EXPECT_EQ(sim().requestCount(), 0);
}

// A synced device reaches the cover, which is registered as usingCoverViewCtl and shows the app
// version, a filled catalogue and the built-in home picture. It sends one sold-out query carrying
// the device number, the machine number and the stored last sold-out time.
TEST_F(StartScreens, StoredMenuLoadsAndShowsCoverWithVersion)
{
    syncedDevice();
    startApp();
    CoverViewCtl *cover = waitForCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(Constance::usingCoverViewCtl, cover);
    EXPECT_EQ(cover->txtSysVersion->text(), QStringLiteral("版本号：") + MenuTools::getAppVersionInfo().first);
    EXPECT_FALSE(MenuData::sharedInstance().foodInfoOper->firstKindArr.empty());
    ASSERT_NE(cover->homePageImg->pixmap().isNull(), true) << "the built-in home picture shows";

    // The cover screen asked for the sold-out list with this device's identity.
    ASSERT_EQ(requestCount(QStringLiteral("PXZT")), 1);
    const possim::SimRequest request = sim().lastRequest();
    EXPECT_EQ(request.json.value("code").toString(), kDevNo);
    EXPECT_EQ(request.json.value("machine_no").toString(), kMachineNo);
    EXPECT_EQ(request.json.value("last_sellout_limit_time").toString(), QStringLiteral("2018-11-20 14:16:30"));
}

// The launch work records how many paints of the loading screen had happened and whether the
// catalogue was still empty when it ran. Together these show it ran after the first paint and
// before the menu was read.
TEST_F(StartScreens, TheLoadingScreenIsPaintedBeforeTheMenuIsRead)
{
    syncedDevice(); // the fixture's window is on screen
    platform::Screen *loading = platform::ScreenRegistry::create(QLatin1String(LoadingViewCtl::TAG));
    ASSERT_NE(loading, nullptr);
    // Counts paints without consuming them: returning false lets every event reach the screen.
    struct PaintSpy : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } spy;
    loading->installEventFilter(&spy);
    int launched = 0;
    int paintsAtLaunch = -1;
    bool menuEmptyAtLaunch = false;
    // The loading screen's launch work is replaced by a recorder, which must run exactly once.
    LoadingViewCtl::setLaunchWork([&] {
        ++launched;
        paintsAtLaunch = spy.paints;
        menuEmptyAtLaunch = MenuData::sharedInstance().foodInfoOper->firstKindArr.empty();
    });
    loading->makeRoot();
    // Right after makeRoot the catalogue is still empty, so the menu is read later through the
    // event loop and not inside makeRoot.
    EXPECT_TRUE(MenuData::sharedInstance().foodInfoOper->firstKindArr.empty());
    ASSERT_NE(waitForCover(), nullptr);
    // The filter is removed before spy goes out of scope with this function, while the loading
    // screen may still receive events.
    loading->removeEventFilter(&spy);
    EXPECT_EQ(launched, 1);
    EXPECT_GE(paintsAtLaunch, 1) << "the launch work and the menu ran before the loading screen was painted";
    EXPECT_TRUE(menuEmptyAtLaunch);
    EXPECT_FALSE(MenuData::sharedInstance().foodInfoOper->firstKindArr.empty());
}

// The reply's list marks the dishes. State 0 makes 1011 sold out. State 1 with limit 3 leaves 1012
// available with 3 allowed. State 1 with limit 0 makes 1013 sold out with state -1. The reply's
// version becomes the current base-data version, the last sold-out time is emptied, and no alert
// is shown.
TEST_F(StartScreens, SoldOutReplyMarksTheCatalogue)
{
    syncedDevice();
    sim().setHandler(QStringLiteral("PXZT"), [](const possim::SimRequest &r) {
        QJsonObject reply = envelopeFor(r, QStringLiteral("1"));
        reply["arch_version"] = "2099.01.01-01";
        reply["item_sellout_limit_list"] = QJsonArray{
            QJsonObject{{"no", "1011"}, {"state", "0"}, {"limit_number", "5"}},
            QJsonObject{{"no", "1012"}, {"state", "1"}, {"limit_number", "3"}},
            QJsonObject{{"no", "1013"}, {"state", "1"}, {"limit_number", "0"}},
        };
        return possim::SimReply::json(reply);
    });
    // A non-empty time is set beforehand, so seeing it emptied shows the reply was applied.
    Constance::setLAST_SELLOUT_LIMIT_TIME(QStringLiteral("x"));
    startApp();
    ASSERT_NE(waitForCover(), nullptr);
    const FoodItemPtr d1 = dishByCode(QStringLiteral("1011"));
    const FoodItemPtr d2 = dishByCode(QStringLiteral("1012"));
    const FoodItemPtr d3 = dishByCode(QStringLiteral("1013"));
    ASSERT_TRUE(d1 && d2 && d3) << "the sample menu has dishes 1011 to 1013";
    EXPECT_TRUE(d1->isSelOff);
    EXPECT_FALSE(d2->isSelOff);
    EXPECT_EQ(d2->state, QStringLiteral("1"));
    EXPECT_FLOAT_EQ(d2->canSelNum, 3.0f);
    EXPECT_TRUE(d3->isSelOff);
    EXPECT_EQ(d3->state, QStringLiteral("-1"));
    EXPECT_EQ(Constance::NOW_BASE_DATA_VERSION, QStringLiteral("2099.01.01-01"));
    EXPECT_TRUE(Constance::LAST_SELLOUT_LIMIT_TIME.isEmpty());
    EXPECT_TRUE(platform::Alerts::history().isEmpty()) << "the refresh shows nothing";
}

// A reply that names another machine_no is ignored as a whole. 1011 stays available, the OLD
// version set beforehand is kept, and only one query was sent.
TEST_F(StartScreens, ForeignSoldOutReplyChangesNothing)
{
    syncedDevice();
    Constance::setNOW_BASE_DATA_VERSION(QStringLiteral("OLD"));
    sim().setHandler(QStringLiteral("PXZT"), [](const possim::SimRequest &r) {
        QJsonObject reply = envelopeFor(r, QStringLiteral("1"));
        reply["machine_no"] = "OTHERDEVICE";
        reply["arch_version"] = "FOREIGN";
        reply["item_sellout_limit_list"] = QJsonArray{QJsonObject{{"no", "1011"}, {"state", "0"}}};
        return possim::SimReply::json(reply);
    });
    startApp();
    ASSERT_NE(waitForCover(), nullptr);
    EXPECT_FALSE(dishByCode(QStringLiteral("1011"))->isSelOff);
    EXPECT_EQ(Constance::NOW_BASE_DATA_VERSION, QStringLiteral("OLD"));
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 1);
}

// Returning to the cover from the full-screen settings sends a second sold-out query. Closing the
// waiter-login dialog over the cover sends no third.
TEST_F(StartScreens, CoverRefreshesAfterFullScreenScreenNotAfterLoginDialog)
{
    syncedDevice();
    startApp();
    CoverViewCtl *cover = waitForCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(requestCount(QStringLiteral("PXZT")), 1);

    // The settings screen covers the cover screen; closing it shows the cover again.
    tap(cover->btnSetting);
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    tap(topAs<SettingViewCtl>()->btnStartUse);
    ASSERT_TRUE(waitFor([cover] { return top() == cover; }));
    EXPECT_TRUE(waitFor([this] { return requestCount(QStringLiteral("PXZT")) == 2; }));
    ASSERT_TRUE(waitFor([cover] { return !cover->hud; }));

    // The waiter login is a dialog over the cover screen, which stays on display.
    tap(cover->btnHPSDMenu);
    ASSERT_TRUE(waitFor([] { return topAs<WaiterLoginViewCtl>() != nullptr; }));
    auto *login = topAs<WaiterLoginViewCtl>();
    EXPECT_TRUE(cover->isVisible());
    EXPECT_TRUE(login->viewmessage->isHidden());
    tap(login->btnClose);
    ASSERT_TRUE(waitFor([cover] { return top() == cover; }));
    // The wait lets any late query arrive first. The spin then gives a third query time to come
    // before the exact count is checked.
    EXPECT_TRUE(waitFor([this] { return requestCount(QStringLiteral("PXZT")) >= 2; }));
    spin(100); // a third would come now
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 2);
}

// In menu mode, start opens MMMainViewCtl and NOW_Controller reads 1, and back returns to the
// cover with 0. Once MENU_MODE is cleared in memory, start opens the waiter login instead, so the
// flag is read at tap time.
TEST_F(StartScreens, StartButtonFollowsMenuMode)
{
    syncedDevice();
    Preference::commitInfo(QStringLiteral("MenuMode"), true);
    startApp();
    CoverViewCtl *cover = waitForCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(Constance::MENU_MODE);
    tap(cover->btnStartUse);
    ASSERT_TRUE(waitFor([] { return topAs<MMMainViewCtl>() != nullptr; }));
    EXPECT_EQ(Constance::NOW_Controller, 1);
    tap(topAs<MMMainViewCtl>()->btnBack);
    ASSERT_TRUE(waitFor([cover] { return top() == cover && !cover->hud; }));
    EXPECT_EQ(Constance::NOW_Controller, 0);

    Constance::setMENU_MODE(false);
    tap(cover->btnStartUse);
    EXPECT_TRUE(waitFor([] { return topAs<WaiterLoginViewCtl>() != nullptr; }));
}

// The first cover, with no saved cart, shows no prompt. Two dishes are then put in the cart, the
// file at plistPath is read as the saved state, and the cart is cleared in memory. With HASYDPX
// set, the cover shown again after settings offers the cart. Loading restores both lines, with
// quantity 3 on the second, and leaves the file untouched.
TEST_F(StartScreens, RestorePromptLoadsSavedLinesOncePerRun)
{
    syncedDevice();
    startApp();
    CoverViewCtl *cover = waitForCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(platform::Alerts::history().isEmpty()) << "no saved cart, no prompt";
    EXPECT_FALSE(Constance::HASYDPX);

    // A cart saved by an earlier run: two dishes that stand on menu pages.
    const auto dishes = dishesOnPages();
    ASSERT_GE(dishes.size(), 2u);
    auto cart = MenuData::sharedInstance().mmShopCartManage;
    cart->updateShopCart(dishes[0], 1, MMShopCartOperaction::Alert, false);
    cart->updateShopCart(dishes[1], 3, MMShopCartOperaction::Alert, true);
    QFile saved(MMShopCartManage::plistPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();
    saved.close();
    // clear(false) empties the cart in memory, while the file keeps the saved bytes, as the later
    // byte comparison shows.
    cart->clear(false);
    ASSERT_TRUE(cart->shopCartKindArray.empty());

    // A new run: the first cover screen offers the saved dishes.
    Constance::setHASYDPX(true);
    // HASYDPX set here stands for a new run that has an unsent cart.
    platform::Alerts::clearHistory();
    tap(cover->btnSetting);
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    tap(topAs<SettingViewCtl>()->btnStartUse);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
    platform::AlertView *prompt = platform::Alerts::topAlert();
    EXPECT_EQ(prompt->title(), QStringLiteral("通知"));
    EXPECT_EQ(prompt->message(), QStringLiteral("有未发送的菜品"));
    EXPECT_EQ(prompt->buttonTitles(), (QStringList{QStringLiteral("清空"), QStringLiteral("加载")}));
    ASSERT_TRUE(prompt->clickButton(QStringLiteral("加载")));

    // The cart manager is read from MenuData again instead of reusing the earlier pointer.
    cart = MenuData::sharedInstance().mmShopCartManage;
    ASSERT_TRUE(cart->getShopCartInfoWithFoodItem(dishes[0]));
    ASSERT_TRUE(cart->getShopCartInfoWithFoodItem(dishes[1]));
    EXPECT_FLOAT_EQ(cart->getShopCartInfoWithFoodItem(dishes[1])->num, 3.0f);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), savedBytes) << "loading leaves the file as it was";
    saved.close();
    ASSERT_TRUE(waitFor([cover] { return !cover->hud; }));

    // The cover screen showing again in the same run asks nothing.
    platform::Alerts::clearHistory();
    tap(cover->btnSetting);
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    tap(topAs<SettingViewCtl>()->btnStartUse);
    ASSERT_TRUE(waitFor([cover] { return top() == cover; }));
    spin(100);
    // The prompt is used up by the load: the cover appearing again in the same run asks nothing.
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
}

// Clearing through the prompt empties the cart and resets a line a screen still holds to 0. It
// also leaves the file as an empty property list. The prompt has exactly one clear button, styled
// with #ff3b30.
TEST_F(StartScreens, RestorePromptClearEmptiesCartAndFile)
{
    syncedDevice();
    startApp();
    CoverViewCtl *cover = waitForCover();
    ASSERT_NE(cover, nullptr);
    const auto dishes = dishesOnPages();
    ASSERT_GE(dishes.size(), 2u);
    auto cart = MenuData::sharedInstance().mmShopCartManage;
    cart->updateShopCart(dishes[0], 1, MMShopCartOperaction::AddOne, true);
    cart->updateShopCart(dishes[1], 1, MMShopCartOperaction::AddOne, true);
    auto heldLine = cart->getShopCartInfoWithFoodItem(dishes[0]);

    Constance::setHASYDPX(true);
    // hasYDPX is called directly, which raises the prompt without any screen change.
    cover->hasYDPX();
    ASSERT_NE(platform::Alerts::topAlert(), nullptr);
    int destructive = 0;
    for (QPushButton *button : platform::Alerts::topAlert()->findChildren<QPushButton *>())
        destructive += button->text() == QStringLiteral("清空") && button->styleSheet().contains(QLatin1String("#ff3b30"));
    EXPECT_EQ(destructive, 1) << "\"清空\" is shown as the destructive choice";
    ASSERT_TRUE(platform::Alerts::topAlert()->clickButton(QStringLiteral("清空")));
    EXPECT_TRUE(cart->shopCartKindArray.empty());
    EXPECT_FLOAT_EQ(heldLine->num, 0.0f) << "a line a screen still holds is reset";
    const auto saved = PropertyList::readFile(MMShopCartManage::plistPath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(saved->toList().isEmpty());

    // An empty saved cart, or a file that is no property list, asks nothing.
    platform::Alerts::clearHistory();
    // After the clear, the empty saved list gives no prompt. A file holding bytes that are not a
    // property list then gives none either.
    cover->hasYDPX();
    QFile broken(MMShopCartManage::plistPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a plist");
    broken.close();
    cover->hasYDPX();
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
}

// The settings button has focus when it is tapped. Once the settings screen covers the cover, a
// space sent to whatever has focus must not reach the covered button, so the settings screen stays
// on top.
TEST_F(StartScreens, KeysGoToTheScreenOnDisplayNotTheCoveredOne)
{
    syncedDevice();
    startApp();
    CoverViewCtl *cover = waitForCover();
    ASSERT_NE(cover, nullptr);
    // The window is activated so that setting focus takes effect.
    testsupport::activateWindow();

    // The settings button keeps the keyboard after its tap; once the settings
    // screen covers it, a space must not tap it again.
    cover->btnSetting->setFocus();
    tap(cover->btnSetting);
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    SettingViewCtl *settings = topAs<SettingViewCtl>();
    // The result is not asserted here. The checks below test the focus directly.
    waitFor([settings] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == settings || settings->isAncestorOf(focus));
    });
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == settings || settings->isAncestorOf(focus));
    // Press and release are both sent, because a Qt button clicks on the space key's release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(focus, &release);
    spin(100);
    EXPECT_EQ(top(), settings);
}

// A stored menu is read after the cover screen's first frame; the cover's
// sold-out refresh waits for it, so its reply marks the read catalogue.
TEST_F(StartScreens, CoverIsPaintedBeforeTheStoredMenuIsReadAndItsRefreshWaits)
{
    // The spy watches the whole application. At the first paint of a CoverViewCtl it records
    // whether the catalogue is empty, how many sold-out queries have gone out, and how many of the
    // three buttons lie under a ProgressOverlay.
    syncedDevice();
    struct FirstCoverPaint : QObject
    {
        bool seen = false;
        bool menuEmpty = false;
        int refreshesSent = -1;
        int buttonsCovered = 0;
        std::function<int()> count;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            // seen keeps only the first paint. inherits checks the class by name, since the filter
            // sees every object.
            if (!seen && e->type() == QEvent::Paint && watched->inherits("CoverViewCtl")) {
                seen = true;
                menuEmpty = MenuData::sharedInstance().foodInfoOper->firstKindArr.empty();
                refreshesSent = count();
                // A tap meant for a button reaches the refresh's overlay.
                auto *cover = static_cast<CoverViewCtl *>(watched);
                for (QWidget *button : {static_cast<QWidget *>(cover->btnStartUse),
                                        static_cast<QWidget *>(cover->btnHPSDMenu),
                                        static_cast<QWidget *>(cover->btnSetting)}) {
                    // Walks from the child at each button's centre up through its parents. Any
                    // ProgressOverlay on the way counts the button as covered, and break keeps it
                    // to one count per button.
                    for (QWidget *hit = cover->childAt(button->geometry().center()); hit; hit = hit->parentWidget()) {
                        if (qobject_cast<platform::ProgressOverlay *>(hit)) {
                            ++buttonsCovered;
                            break;
                        }
                    }
                }
            }
            return false;
        }
    } spy;
    // count is a std::function so the spy can call the fixture's requestCount.
    spy.count = [this] { return requestCount(QStringLiteral("PXZT")); };
    qApp->installEventFilter(&spy);
    startApp();
    CoverViewCtl *cover = waitForCover();
    qApp->removeEventFilter(&spy);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(spy.seen);
    EXPECT_TRUE(spy.menuEmpty) << "the cover's first frame comes before the menu is read";
    EXPECT_EQ(spy.refreshesSent, 0) << "the refresh waits for the menu";
    EXPECT_EQ(spy.buttonsCovered, 3) << "no button can be tapped before the menu is read";
    EXPECT_FALSE(MenuData::sharedInstance().foodInfoOper->firstKindArr.empty());
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 1);
    // The gate's pending read has ended by the time the cover's hud clears.
    EXPECT_FALSE(MenuLoadGate::pending());
}

// A stored menu that cannot be read ends as it did when the menu was read
// before the cover: the failure's notice, the settings presented by the
// loading screen (the cover that went out first is gone), no sold-out
// refresh for a catalogue that is not there, and the offer of a saved cart
// kept for the cover screen that follows. An empty file takes the road
// without the cover (nothing to read); a cut one is read after it.
TEST_F(StartScreens, UnreadableStoredMenuEndsAsWhenReadBeforeTheCover)
{
    // The stored base-data file is replaced by empty bytes or by cut JSON, and a one-line cart is
    // saved. Both cases end on settings presented by the loading screen with no cover left. There
    // is one alert, LOAD_FAILED_MESSAGE, HASYDPX stays set, and no sold-out query goes out.
    const struct
    {
        const char *name;
        QByteArray stored;
    } cases[] = {{"empty", QByteArray()}, {"cut", QByteArray("{\"item_list\": [")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown and SetUp are called by hand so each case starts from a new environment within
        // one test. The framework's own TearDown still runs after the last case.
        TearDown();
        SetUp();
        syncedDevice();
        QFile file(MenuTools::getBaseDataDir() + Constance::E_JCSJ);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.stored);
        file.close();
        // A cart saved by an earlier run.
        ASSERT_TRUE(PropertyList::writeFile(MMShopCartManage::plistPath(),
                                            QVariantList{QVariantMap{{QStringLiteral("Item"), QStringLiteral("1001")},
                                                                     {QStringLiteral("Number"), 1.0}}}));
        startApp();
        ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
        SettingViewCtl *settings = topAs<SettingViewCtl>();
        EXPECT_TRUE(settings->isFromLoading);
        EXPECT_TRUE(qobject_cast<LoadingViewCtl *>(settings->presentingScreen()));
        ASSERT_TRUE(waitFor([] { return qApp->findChildren<CoverViewCtl *>().isEmpty(); }))
            << "the cover that went out first is gone";
        EXPECT_FALSE(MenuLoadGate::pending());
        const QList<platform::AlertSpec> told = platform::Alerts::history();
        ASSERT_EQ(told.size(), 1) << "the failure only, no offer of the saved cart";
        EXPECT_EQ(told.front().message, T12BaseData::LOAD_FAILED_MESSAGE);
        // HASYDPX still set means the cart offer is kept for the next cover.
        EXPECT_TRUE(Constance::HASYDPX);
        spin(200);
        EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 0) << "no refresh for a menu that is not there";

        // The settings' start leads to a cover screen, which offers the cart.
        platform::Alerts::dismissAll();
        platform::Alerts::clearHistory();
        // Start from this settings screen leads to a cover, which now offers the cart and clears
        // HASYDPX.
        tap(settings->btnStartUse);
        ASSERT_TRUE(waitFor([] { return topAs<CoverViewCtl>() != nullptr; }));
        ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
        EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("有未发送的菜品"));
        EXPECT_FALSE(Constance::HASYDPX);
        platform::Alerts::dismissAll();
    }
}

// The offer of a saved cart waits for the stored menu read after the cover's
// first frame: the dishes it puts back are found in the catalogue.
TEST_F(StartScreens, SavedCartOfferWaitsForTheStoredMenu)
{
    // In the first run the cart is saved through the manager and its file bytes are kept. Dish
    // codes are kept too, because after the reset the dishes are looked up again by code.
    syncedDevice();
    // A cart saved by an earlier run with two dishes that stand on pages.
    startApp();
    ASSERT_NE(waitForCover(), nullptr);
    const auto dishes = dishesOnPages();
    ASSERT_GE(dishes.size(), 2u);
    auto cart = MenuData::sharedInstance().mmShopCartManage;
    cart->updateShopCart(dishes[0], 1, MMShopCartOperaction::Alert, false);
    cart->updateShopCart(dishes[1], 2, MMShopCartOperaction::Alert, true);
    const QString first = dishes[0]->code, second = dishes[1]->code;
    QFile saved(MMShopCartManage::plistPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();
    saved.close();

    // The next run, with the cart saved.
    TearDown();
    // The reset stands for a new run, and the saved bytes are written back as that run's cart
    // file.
    SetUp();
    syncedDevice();
    QFile again(MMShopCartManage::plistPath());
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.write(savedBytes);
    again.close();
    // The catalogue as the offer shows.
    struct OfferShown : QObject
    {
        // shown counts the shows of AlertView objects. catalogue records whether the menu was
        // loaded at that moment.
        int shown = 0;
        bool catalogue = false;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<platform::AlertView *>(watched)) {
                ++shown;
                catalogue = !MenuData::sharedInstance().foodInfoOper->firstKindArr.empty();
            }
            return false;
        }
    } spy;
    qApp->installEventFilter(&spy);
    startApp();
    // The result is held so the filter is removed before an assertion can end the test with the
    // filter still installed.
    const bool offered = waitFor([] { return platform::Alerts::topAlert() != nullptr; });
    qApp->removeEventFilter(&spy);
    ASSERT_TRUE(offered);
    EXPECT_EQ(spy.shown, 1);
    EXPECT_TRUE(spy.catalogue) << "the offer comes once the menu is read";
    ASSERT_TRUE(platform::Alerts::topAlert()->clickButton(QStringLiteral("加载")));
    cart = MenuData::sharedInstance().mmShopCartManage;
    // Finds a dish by code among the dishes on the pages of the newly read menu. It returns null
    // when the code is absent, which makes the checks below fail.
    const auto dishByCodeOnPages = [&](const QString &code) {
        for (const auto &dish : dishesOnPages()) {
            if (dish->code == code)
                return dish;
        }
        return FoodItemPtr();
    };
    ASSERT_TRUE(cart->getShopCartInfoWithFoodItem(dishByCodeOnPages(first)));
    ASSERT_TRUE(cart->getShopCartInfoWithFoodItem(dishByCodeOnPages(second)));
    EXPECT_FLOAT_EQ(cart->getShopCartInfoWithFoodItem(dishByCodeOnPages(second))->num, 2.0f);
    // The sold-out query goes out once in this run too.
    EXPECT_TRUE(waitFor([this] { return requestCount(QStringLiteral("PXZT")) == 1; }));
}

// The sold-out refresh waits for a pending read of the stored menu, and
// goes out once, when the read ends; work waiting runs in its order.
TEST_F(StartScreens, SoldOutRefreshWaitsForAPendingMenuRead)
{
    // Drives MenuLoadGate directly. begin opens a pending read, the refresh and two callbacks
    // wait, and end runs them in the order given with the read's result. Here three entries wait,
    // end(true) runs them, order becomes {1, 2}, and one query follows.
    syncedDevice();
    MenuLoadGate::begin();
    std::vector<int> order;
    int outcomes = 0;
    SoldOutRefresh::send([&](SoldOutRefresh::Outcome) { ++outcomes; });
    MenuLoadGate::whenLoaded([&](bool read) { order.push_back(read ? 1 : -1); });
    MenuLoadGate::whenLoaded([&](bool read) { order.push_back(read ? 2 : -2); });
    // The refresh counts as one of the three waiting entries.
    EXPECT_EQ(MenuLoadGate::waiting(), 3) << "the refresh waits";
    EXPECT_TRUE(order.empty());
    MenuLoadGate::end(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MenuLoadGate::waiting(), 0);
    // The outcome arrives only after the reply, so it is waited for.
    ASSERT_TRUE(waitFor([&] { return outcomes == 1; }));
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 1);

    // Without a pending read, work runs at once.
    MenuLoadGate::whenLoaded([&](bool read) { order.push_back(read ? 3 : -3); });
    // With no pending read, the callback has already run when whenLoaded returns.
    EXPECT_EQ(order.back(), 3);

    // A read that fails: the refresh is not sent, and says so.
    MenuLoadGate::begin();
    // In the failed read, end(false) gives the refresh callback NotSent and the later callback
    // false, which records -4. The query count stays at 1.
    std::vector<SoldOutRefresh::Outcome> told;
    SoldOutRefresh::send([&](SoldOutRefresh::Outcome outcome) { told.push_back(outcome); });
    MenuLoadGate::whenLoaded([&](bool read) { order.push_back(read ? 4 : -4); });
    MenuLoadGate::end(false);
    EXPECT_EQ(told, (std::vector<SoldOutRefresh::Outcome>{SoldOutRefresh::Outcome::NotSent}));
    EXPECT_EQ(order.back(), -4);
    spin(200);
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 1);
}
