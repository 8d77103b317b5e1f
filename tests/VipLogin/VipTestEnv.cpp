#include "VipTestEnv.h"

#include "app/AppScreens.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "platform/ProgressOverlay.h"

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
    platform::Alerts::setRecordHistory(true);
    platform::Alerts::clearHistory();
    platform::ProgressOverlay::setRecordTextHistory(true);
    platform::ProgressOverlay::clearTextHistory();

    m_sim = std::make_unique<possim::PosSimServer>();
    ASSERT_TRUE(m_sim->start(0));
    SysSetting first; // writes the first-use defaults
    Preference::commitInfo(Constance::SYS_IP, possim::PosSimServer::host());
    Preference::commitInfo(Constance::SYS_PORT, QString::number(m_sim->port()));
    Preference::commitInfo(Constance::SYS_DEVNO, kDevNo);
    VornsKeyChainHelper::save(kDevTag, VornsKeyChainHelper::DEV_TAG);

    auto *root = new platform::Screen;
    root->setObjectName(QStringLiteral("testRoot"));
    root->setAutoFillBackground(true);
    root->makeRoot();
    m_root = root;
    platform::ScreenHost::window()->show();
    spin(10);
}

void VipTest::TearDown()
{
    platform::ScreenHost::reset();
    spin(20);
    if (m_sim)
        m_sim->stop();
    m_sim.reset();
    MenuTools::setScaleSource({});
    MenuData::sharedInstance().clear();
    UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
    platform::Alerts::clearHistory();
    platform::Alerts::setRecordHistory(false);
    platform::ProgressOverlay::setRecordTextHistory(false);
    testsupport::FreshRootsTest::TearDown();
}

int VipTest::requestCount(const QString &operation) const
{
    int count = 0;
    for (const possim::SimRequest &request : m_sim->requests()) {
        if (request.operation() == operation)
            ++count;
    }
    return count;
}

void VipTest::presentScreen(platform::Screen *screen)
{
    m_root->present(screen, false, {}, platform::PresentationStyle::Custom);
    const QPointer<platform::Screen> guard(screen);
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
    waitFor([answer] { return answer->has_value(); });
    return answer->value_or(false);
}

QStringList VipTest::alertMessages()
{
    QStringList messages;
    for (const platform::AlertSpec &spec : platform::Alerts::history())
        messages << spec.message;
    return messages;
}

} // namespace viptest
