/*
 * Sets up and tears down the fixture that the member-screen tests share, and holds its out-of-line
 * helpers. SetUp resets the screen host, registers the application's screens, empties the menu
 * data and the member model, starts a POS simulator, points the settings at it, and then shows a
 * blank root screen. TearDown undoes these steps. The helpers present screens over that root and
 * spin the event loop until the screen, or the simulator's answer, arrives, so they are only
 * meaningful between SetUp and TearDown.
 */
#include "VipTestEnv.h"

#include "VipLogin/CostHistoryViewController.h"
#include "app/AppScreens.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "platform/ProgressOverlay.h"
#include "support/SimulatorHelpers.h"

#include <optional>

namespace viptest {

void VipTest::SetUp()
{
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();
    MenuTools::setScaleSource({});
    MenuData::sharedInstance().clear();
    UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
    testsupport::recordNotices();

    m_sim = std::make_unique<possim::PosSimServer>();
    // A simulator that fails to start ends SetUp here, before the settings and the root screen are
    // made.
    ASSERT_TRUE(m_sim->start(0));
    testsupport::pointSettingsAt(*m_sim, kDevNo, kDevTag);

    platform::Screen *root = testsupport::makeTestRoot();
    root->setAutoFillBackground(true);
    // m_root is a QPointer, so root() turns null instead of dangling if the root screen is
    // destroyed.
    m_root = root;
    platform::ScreenHost::window()->show();
    spin(10);
}

void VipTest::TearDown()
{
    // Screens are closed and the simulator stopped before the models are replaced, so nothing
    // still on screen works with the fresh ones.
    testsupport::closeScreensAndStop(m_sim);
    MenuTools::setScaleSource({});
    MenuData::sharedInstance().clear();
    UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
    platform::Alerts::clearHistory();
    testsupport::stopRecordingNotices();
    testsupport::FreshRootsTest::TearDown();
}

int VipTest::requestCount(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

void VipTest::presentScreen(platform::Screen *screen)
{
    m_root->present(screen, false, {}, platform::PresentationStyle::Custom);
    const QPointer<platform::Screen> guard(screen);
    // The guard lets the wait end if the screen is deleted before it shows. The wait's result is
    // not checked, so a screen that never shows returns after the five-second default.
    waitFor([guard] { return guard && guard->isOnScreen(); });
    spin(10);
}

bool VipTest::logIn(const QString &number)
{
    // Shared with the callbacks, which may outlive a timed-out wait.
    auto answer = std::make_shared<std::optional<bool>>();
    HttpWorkTool::shareInstance().loginWithNumber(
        number, [answer](const std::shared_ptr<UserInfoModel> &) { *answer = true; },
        [answer](const QString &) { *answer = false; });
    // An unanswered query leaves the optional empty, so value_or turns a timed-out wait into
    // false.
    waitFor([answer] { return answer->has_value(); });
    return answer->value_or(false);
}


CostHistoryViewController *VipTest::presentHistory()
{
    auto *history = present<CostHistoryViewController>();
    if (!history)
        return nullptr;
    // First at least one visit, then no progress overlay. Neither wait is checked, so an empty
    // history returns after both timeouts.
    waitFor([history] { return history->leftTableView->numberOfRowsInSection(0) > 0; });
    waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); });
    return history;
}

} // namespace viptest
