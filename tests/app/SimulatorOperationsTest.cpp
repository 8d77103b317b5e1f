// The simulator's operations for these screens, used by the demo run: the
// app's screens against them.
#include "AppTestEnv.h"

#include "AppOperations.h"
#include "app/CoverViewCtl.h"
#include "app/SettingItemViewCtl.h"
#include "app/SettingViewCtl.h"
#include "app/WaiterLoginViewCtl.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "foundation/Constance.h"
#include "foundation/Preference.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"

#include <QLineEdit>
#include <QPushButton>

using namespace apptest;

namespace {
using SimulatorOperations = AppTest;
} // namespace

// The cover reads the stored sample base data and reports the simulator's sample archive version.
// In waiter mode (MENU_MODE false) start opens the waiter login. There W01 with 0000 gets the
// wrong-password alert, and 1234 logs in and puts the waiter's name in the main screen's title.
TEST_F(SimulatorOperations, WaiterLoginAndServerVersion)
{
    Preference::commitInfo(Constance::ISFIRSTUSE, true);
    storeSampleBaseData();
    Constance::setMENU_MODE(false);
    auto *cover = new CoverViewCtl;
    // MenuData is cleared after the cover is built and before makeRoot, so the version check
    // reflects the cover's own read of the stored data.
    MenuData::sharedInstance().clear();
    cover->makeRoot();
    ASSERT_TRUE(waitFor([cover] { return cover->isOnScreen() && !cover->hud; }));
    EXPECT_EQ(Constance::NOW_BASE_DATA_VERSION, possim::kSampleArchVersion);

    tap(cover->btnStartUse);
    ASSERT_TRUE(waitFor([] { return topAs<WaiterLoginViewCtl>() != nullptr; }));
    auto *login = topAs<WaiterLoginViewCtl>();
    login->editWaiterCode->setText(QStringLiteral("W01"));
    login->editWaiterPwd->setText(QStringLiteral("0000"));
    tap(login->btnLogin);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("密码错误"));
    platform::Alerts::dismissAll();

    login->editWaiterPwd->setText(QStringLiteral("1234"));
    tap(login->btnLogin);
    ASSERT_TRUE(waitFor([] { return topAs<WaiterMainViewCtrl>() != nullptr; }));
    EXPECT_EQ(topAs<WaiterMainViewCtrl>()->waiterName, QStringLiteral("张三"));
    EXPECT_EQ(topAs<WaiterMainViewCtrl>()->titleLable->text(), QStringLiteral("操作员：张三"));
}

// With the simulator's default handlers, the store query fills the upload screen with the sample
// shop's id and name. The feedback text, which contains a plus sign, is sent through the QR
// button.
TEST_F(SimulatorOperations, StoreQueryAndFeedbackUpload)
{
    auto *settings = new SettingViewCtl;
    settings->makeRoot();
    ASSERT_TRUE(waitFor([settings] { return settings->isOnScreen(); }));
    tap(settings->btnUploadFile);
    ASSERT_TRUE(waitFor([] { return topAs<SettingItemViewCtl>() != nullptr; }));
    auto *upload = topAs<SettingItemViewCtl>();
    EXPECT_EQ(upload->shop_id, QString::number(possim::kSampleShopId));
    EXPECT_EQ(upload->shop_name, possim::kSampleShopName);
    upload->textField->setText(QStringLiteral("测试+反馈"));
    tap(upload->buttonQr);
    // Success shows as the text of the newest visible overlay, so the last entry is checked and
    // earlier overlays are ignored.
    ASSERT_TRUE(waitFor([] {
        const auto overlays = platform::ProgressOverlay::visibleOverlays();
        return !overlays.isEmpty() && overlays.last()->text() == QStringLiteral("上传成功");
    }));
}
