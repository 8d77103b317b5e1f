#include "MainMenuTestEnv.h"

#include "app/AppScreens.h"
#include "cart/CartLineId.h"
#include "cart/SendOrderLink.h"
#include "cart/VipScreensLink.h"
#include "cart/ShopCartOper.h"
#include "dish/MenuFoodInfoViewCtl.h"
#include "foundation/Constance.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuSeachCollCell.h"
#include "mainmenu/MainMenuSearchCollDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "platform/Notifier.h"
#include "support/MainMenuTiles.h"
#include "support/MenuLookups.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenWaits.h"
#include "support/SimulatorHelpers.h"
#include "support/StubLogin.h"

namespace mainmenutest {

void MainMenuTest::SetUp()
{
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();
    platform::ScreenRegistry::add(QStringLiteral("WaiterLoginViewCtl"), [] { return new testsupport::StubLogin; });
    // The screens the menu opens by their TAG, as bare screens of the kinds
    // their links publish, keeping what the menu hands them.
    platform::ScreenRegistry::add(QStringLiteral("SenderPaperViewCtl"), [] { return new SenderPaperOpening; });
    platform::ScreenRegistry::add(QStringLiteral("VipLoginViewController"), [] { return new VipLoginOpening; });
    platform::ScreenRegistry::add(QStringLiteral("VipContentViewController"), [] { return new VipContentOpening; });
    Constance::setQUICK_PLUS(false);
    Constance::setNOW_BASE_DATA_VERSION(QString());
    Constance::setLAST_SELLOUT_LIMIT_TIME(QString());
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    CartLineId::reset();

    m_sim = std::make_unique<possim::PosSimServer>();
    // A failed start returns from SetUp here, so nothing below points settings at a simulator that
    // is not running.
    ASSERT_TRUE(m_sim->start(0));
    testsupport::pointSettingsAt(*m_sim, kDevNo, kDevTag);

    testsupport::loadSampleRestaurantLinked(MenuData::sharedInstance(), QStringLiteral(POSSIM_SAMPLE_DIR));
    // A fatal failure inside the loading helper only returns from that helper, so SetUp checks for
    // it and stops before the observer and the window.
    if (HasFatalFailure())
        return;

    m_observer = std::make_unique<QObject>();
    // The lambda holds its own copy of the shared counter rather than this, so the int it
    // increments stays alive as long as the lambda does.
    const std::shared_ptr<int> counts = m_updateCounts;
    platform::Notifier::instance().observe(QStringLiteral("updateCount"), m_observer.get(),
                                           [counts](const QVariant &) { ++*counts; });
    platform::ScreenHost::window()->show();
}

void MainMenuTest::TearDown()
{
    // The observer is dropped first, before the screens close and the simulator stops.
    m_observer.reset();
    testsupport::closeScreensAndStop(m_sim);
    // Tests turn QUICK_PLUS on, so it is reset here as well as in SetUp.
    Constance::setQUICK_PLUS(false);
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    testsupport::FreshRootsTest::TearDown();
}

int MainMenuTest::requestCount(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

MainMenuViewCtl *MainMenuTest::openMenu(bool fromMain)
{
    platform::Screen *opener = testsupport::makeTestRoot();
    // A QPointer, so root() reads null once that screen is destroyed.
    m_root = opener;
    platform::Screen *below = opener;
    if (!fromMain) {
        m_sendOrder = platform::ScreenRegistry::create(QStringLiteral("SenderPaperViewCtl"));
        opener->present(m_sendOrder, false);
        below = m_sendOrder;
    }
    auto *menu = qobject_cast<MainMenuViewCtl *>(platform::ScreenRegistry::create(QLatin1String(MainMenuViewCtl::TAG)));
    // EXPECT rather than ASSERT because an ASSERT cannot return from a function that returns a
    // pointer; callers ASSERT on the null instead.
    EXPECT_NE(menu, nullptr);
    if (!menu)
        return nullptr;
    menu->isFromMain = fromMain;
    cart().isFromMain = fromMain;
    menu->mainMenuViewCtlBackClickMessage = [] {};
    // Counted before the menu is presented, so the wait below needs a request from this
    // appearance: with 0 before, it waits for 1.
    const int before = requestCount(QStringLiteral("PXZT"));
    below->present(menu, false);
    // The wait reads the menu through a QPointer, so a menu destroyed meanwhile ends as false
    // instead of a dangling call.
    const QPointer<MainMenuViewCtl> guard(menu);
    EXPECT_TRUE(waitFor([guard] { return guard && guard->isOnScreen(); }));
    EXPECT_TRUE(waitFor([&] { return requestCount(QStringLiteral("PXZT")) > before; }));
    spin(30); // the refresh's reply is applied
    return menu;
}

ShopCartOper &MainMenuTest::cart() { return *MenuData::sharedInstance().shopCartOper; }

FoodItemPtr MainMenuTest::dish(const QString &code)
{
    return testsupport::firstDish(code);
}

SecondKindPtr MainMenuTest::kind(const QString &code)
{
    // The first second kind with the code, searched group by group; a null pointer when no kind
    // has it.
    for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
        for (const SecondKindPtr &second : first->secKindArr) {
            if (second->code == code)
                return second;
        }
    }
    return {};
}

void MainMenuTest::addLine(const FoodItemPtr &food, float quantity)
{
    ShopCartInfoPtr line = cart().shopCartInfoOf(food);
    line->num = quantity;
    cart().insert(line);
}

MainMenuFoodCollCell *MainMenuTest::tileOf(MainMenuViewCtl *menu, const QString &code)
{
    return testsupport::menuTileOf(menu, code);
}

MenuFoodInfoViewCtl *MainMenuTest::detailReadyToSend(MainMenuViewCtl *menu, const QString &code)
{
    addLine(dish(code), 1);
    cart().waiter_mode = QStringLiteral("1");
    MainMenuFoodCollCell *tile = tileOf(menu, code);
    if (!tile)
        return nullptr;
    tap(tile->btnFoodInfo);
    // There is no wait after the tap: the detail screen must already be on top, or the cast gives
    // nullptr.
    return qobject_cast<MenuFoodInfoViewCtl *>(top());
}

MainMenuSeachCollCell *MainMenuTest::searchTileOf(MainMenuViewCtl *menu, const QString &code)
{
    const auto source = menu->mainMenuSearchCollDataSource;
    if (!source)
        return nullptr;
    for (const auto &[path, widget] : menu->collOfSearch->visibleCells()) {
        auto *cell = qobject_cast<MainMenuSeachCollCell *>(widget);
        // A result section maps to an index into secondKindArr, and sections without a group give
        // a negative index and are skipped; the cell's row indexes that kind's dishes.
        const int group = source->groupOfSection(path.section);
        if (cell && group >= 0 && source->secondKindArr[size_t(group)]->foodItemArr[size_t(path.row)]->code == code)
            return cell;
    }
    return nullptr;
}

void MainMenuTest::answerSoldOut(const QList<std::tuple<QString, QString, QString>> &entries)
{
    testsupport::answerSoldOut(*m_sim, entries);
}

} // namespace mainmenutest
