// The settings screen, its one-setting editor and the store query, on real
// screens against the POS simulator.
#include "AppTestEnv.h"

#include "app/CoverViewCtl.h"
#include "app/SettingItemViewCtl.h"
#include "app/SettingViewCtl.h"
#include "app/SwitchButton.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace apptest;

namespace {

// Fixture that starts every test with a new settings screen as the root screen, on top of what
// AppTest::SetUp prepares. The tests open the one-setting editor from its buttons and check that
// it closes back to this same screen.
class SettingsScreen : public AppTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so the settings screen is built in the environment it
        // prepares. A fatal failure inside SetUp stops the test before its body runs.
        AppTest::SetUp();
        settings = new SettingViewCtl;
        settings->makeRoot();
        // makeRoot may finish showing only later through the event loop, so the tests wait for the
        // screen before tapping anything on it.
        ASSERT_TRUE(waitFor([this] { return settings->isOnScreen(); }));
    }

    // Taps a settings button and returns the editor it opens. The wait uses EXPECT because a fatal
    // assertion cannot sit in a function that returns a pointer. On timeout this returns null, and
    // callers check it with ASSERT_NE.
    SettingItemViewCtl *openEditor(QPushButton *button)
    {
        tap(button);
        EXPECT_TRUE(waitFor([] { return topAs<SettingItemViewCtl>() != nullptr; }));
        return topAs<SettingItemViewCtl>();
    }

    // Types text into the editor and taps save; returns the alert shown, or
    // "" when the editor closed.
    QString save(SettingItemViewCtl *editor, const QString &text)
    {
        // Alerts are cleared first, so any alert found after the tap came from this save and not
        // from an earlier case.
        platform::Alerts::dismissAll();
        editor->editInputInfo->setText(text);
        tap(editor->saveButton);
        // No alert means the value was taken. The empty string then stands for the editor having
        // closed.
        if (platform::AlertView *alert = platform::Alerts::topAlert())
            return alert->message();
        return QString();
    }

    // QPointer, so a deleted settings screen reads as null instead of dangling when the tests
    // compare it with top().
    QPointer<SettingViewCtl> settings;
};

} // namespace

// Each case opens the device-number editor again. A refused value leaves the stored number as it
// was, and an accepted one is stored left-padded to three digits. For example, 7 becomes 007 and
// 12 becomes 012. 1234 is too long and 000 lies outside 001 to 999, so both get the range alert.
// 12a gets the same alert.
TEST_F(SettingsScreen, DeviceNumberIsCheckedAndPadded)
{
    // One row per typed value: the alert expected after save (empty when the value is saved) and
    // the device number expected in the store afterwards.
    struct Case
    {
        const char *typed;
        const char *alert;
        const char *stored;
    };
    // The refused rows must come before the accepted ones. They expect the starting number 001,
    // which the first accepted row would overwrite.
    const Case cases[] = {
        {"", "设备序号不能为空", "001"},
        {"1234", "请输入正确的设备序号[001-999]", "001"},
        {"12a", "请输入正确的设备序号[001-999]", "001"},
        {"000", "请输入正确的设备序号[001-999]", "001"},
        {"7", "", "007"},
        {"12", "", "012"},
        {"999", "", "999"},
    };
    for (const Case &c : cases) {
        SettingItemViewCtl *editor = openEditor(settings->btnSysDevNo);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->showMode, 3);
        EXPECT_EQ(editor->txtTitle->text(), QStringLiteral("设备序号"));
        const QString alert = save(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(alert, QString::fromUtf8(c.alert)) << c.typed;
        // This is checked for every row, so a refused value is shown not to reach the store.
        EXPECT_EQ(Preference::getInfoStr(Constance::SYS_DEVNO), QLatin1String(c.stored)) << c.typed;
        if (alert.isEmpty()) {
            // On success the editor closes back to the fixture's settings screen, which then shows
            // the padded value.
            ASSERT_TRUE(waitFor([this] { return top() == settings; })) << c.typed;
            EXPECT_EQ(settings->txtSysDevNo->text(), QLatin1String(c.stored)) << "shown at the next appearance";
        } else {
            // A refused row dismisses the alert and cancels the editor, so the next row starts
            // from the settings screen again.
            EXPECT_EQ(top(), editor) << "a refused value leaves the editor open";
            platform::Alerts::dismissAll();
            tap(editor->cancelButton);
            ASSERT_TRUE(waitFor([this] { return top() == settings; }));
        }
    }
}

// The port accepts 0 through 65535 but refuses a leading zero (080). The address needs four
// dot-separated parts of 0 to 255 and no trailing space. An empty value gets its own alert for
// each setting.
TEST_F(SettingsScreen, PortAndAddressChecks)
{
    struct Case
    {
        // Pointer to a QPushButton member of SettingViewCtl. One table can then cover both
        // buttons, and settings->*(c.button) picks the button for the row.
        QPushButton *SettingViewCtl::*button;
        const char *typed;
        const char *alert;
    };
    const Case cases[] = {
        {&SettingViewCtl::btnSysPort, "0", ""},
        {&SettingViewCtl::btnSysPort, "65535", ""},
        {&SettingViewCtl::btnSysPort, "65536", "请输入正确的档案端口号"},
        {&SettingViewCtl::btnSysPort, "080", "请输入正确的档案端口号"},
        {&SettingViewCtl::btnSysPort, "", "档案端口号不能为空"},
        {&SettingViewCtl::btnSysIP, "10.0.255.1", ""},
        {&SettingViewCtl::btnSysIP, "10.0.1", "请输入正确的服务器IP地址"},
        {&SettingViewCtl::btnSysIP, "10.0.0.1 ", "请输入正确的服务器IP地址"},
        {&SettingViewCtl::btnSysIP, "10.0.0.256", "请输入正确的服务器IP地址"},
        {&SettingViewCtl::btnSysIP, "", "服务器IP地址不能为空"},
    };
    for (const Case &c : cases) {
        SettingItemViewCtl *editor = openEditor(settings->*(c.button));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(save(editor, QString::fromUtf8(c.typed)), QString::fromUtf8(c.alert)) << c.typed;
        // Only a refused value leaves the editor on top, because an accepted one has already
        // closed it. Cancel is therefore tapped only in that case.
        if (top() == editor) {
            platform::Alerts::dismissAll();
            tap(editor->cancelButton);
        }
        ASSERT_TRUE(waitFor([this] { return top() == settings; }));
    }
    // The refused rows 65536, 080 and the empty value came after 65535 and did not overwrite it,
    // and the same holds for the address rows after 10.0.255.1.
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_PORT), QStringLiteral("65535"));
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_IP), QStringLiteral("10.0.255.1"));
}

// The default-address button fills the field with SYS_DEF_IP, but saving stores SYS_DEF_REALIP.
// The settings screen and a reopened editor both show SYS_DEF_IP again, so the stored form is
// mapped back for display.
TEST_F(SettingsScreen, DefaultAddressIsStoredInItsRealFormAndShownAsTyped)
{
    SettingItemViewCtl *editor = openEditor(settings->btnSysIP);
    tap(editor->btnIpInfo);
    EXPECT_EQ(editor->editInputInfo->text(), Constance::SYS_DEF_IP);
    tap(editor->saveButton);
    ASSERT_TRUE(waitFor([this] { return top() == settings; }));
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_IP), Constance::SYS_DEF_REALIP);
    EXPECT_EQ(settings->txtSysIP->text(), Constance::SYS_DEF_IP);
    // Reopening checks that the editor reads the stored real address back in its shown form.
    editor = openEditor(settings->btnSysIP);
    EXPECT_EQ(editor->editInputInfo->text(), Constance::SYS_DEF_IP);
}

TEST_F(SettingsScreen, CancelAndReturnWriteNothing)
{
    // The file is read in a lambda that runs at once, so before can stay const. A failed open is
    // not checked here and reads as no bytes.
    const QByteArray before = [] {
        QFile f(platform::SettingsStore::filePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    SettingItemViewCtl *editor = openEditor(settings->btnSysPort);
    editor->editInputInfo->setText(QStringLiteral("1234"));
    // Return in the field must not save, so the editor stays on top. The byte comparison below
    // then shows that neither Return nor cancel wrote a changed value.
    pressReturn(editor->editInputInfo);
    EXPECT_EQ(top(), editor);
    tap(editor->cancelButton);
    ASSERT_TRUE(waitFor([this] { return top() == settings; }));
    QFile after(platform::SettingsStore::filePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Each switch tap is expected to change the Constance flag in memory and the stored preference
// together. The first switch is compared with its flag rather than a fixed value, since its
// starting state comes from the environment.
TEST_F(SettingsScreen, SwitchesWriteFlagAndStoreTogether)
{
    tap(settings->swtSysMenuMode);
    EXPECT_EQ(Constance::MENU_MODE, Preference::getInfoBool(QStringLiteral("MenuMode")));
    EXPECT_TRUE(platform::SettingsStore::contains(QStringLiteral("MenuMode")));
    tap(settings->swtSysClickItem);
    EXPECT_TRUE(Constance::QUICK_PLUS);
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("QuickPlus")));
    tap(settings->fourthSwitch);
    EXPECT_TRUE(Constance::HideClickButton);
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("HideClickButton")));

    // A new appearance shows the stored states of the first three switches.
    Preference::commitInfo(QStringLiteral("Some_Mode"), false);
    // Opening and cancelling the editor makes the settings screen appear again and read the
    // switches back. Some_Mode was stored false just before, so the third switch and its flag now
    // read off, while the click-item switch stays on.
    SettingItemViewCtl *editor = openEditor(settings->btnSysPort);
    tap(editor->cancelButton);
    ASSERT_TRUE(waitFor([this] { return top() == settings; }));
    EXPECT_FALSE(settings->thirdSwitch->isOn());
    EXPECT_FALSE(Constance::SOME_MODE);
    EXPECT_TRUE(settings->swtSysClickItem->isOn());
}

// An eight-character device tag is shown left-filled with zeros to ten characters: ABCD3456
// becomes 00ABCD3456. The value is picked up when the settings screen appears again after the
// editor closes.
TEST_F(SettingsScreen, ShortDeviceTagShowsFilledWithZeros)
{
    VornsKeyChainHelper::save(QStringLiteral("ABCD3456"), VornsKeyChainHelper::DEV_TAG);
    SettingItemViewCtl *editor = openEditor(settings->btnSysPort);
    tap(editor->cancelButton);
    ASSERT_TRUE(waitFor([this] { return top() == settings; }));
    EXPECT_EQ(settings->txtSysFuncPort->text(), QStringLiteral("00ABCD3456"));
    // Tapping the function-port button opens neither an editor nor another screen.
    tap(settings->btnSysFuncPort);
    EXPECT_EQ(top(), settings) << "the function-port button changes nothing";
}

TEST_F(SettingsScreen, StoreQueryWithoutOperationOpensUploadWithEmptyValues)
{
    // This handler answers with a bare success object that has shop code and id but no operation
    // field, and without the envelope that envelopeFor would build.
    sim().setHandler(QStringLiteral("HQMDN"), [](const possim::SimRequest &) {
        return possim::SimReply::json(QJsonObject{{"success_flag", "1"}, {"shop_code", "S09"}, {"shop_id", 4}});
    });
    tap(settings->btnUploadFile);
    ASSERT_TRUE(waitFor([] { return topAs<SettingItemViewCtl>() != nullptr; }));
    auto *upload = topAs<SettingItemViewCtl>();
    EXPECT_EQ(upload->showMode, 5);
    // A reply without the operation still opens the upload screen, but none of the shop values are
    // taken, and no alert or overlay is left.
    EXPECT_TRUE(upload->shop_code.isEmpty());
    EXPECT_TRUE(upload->shop_id.isEmpty());
    EXPECT_TRUE(upload->shop_name.isEmpty());
    EXPECT_EQ(upload->txtTitle->text(), QStringLiteral("日志上传"));
    // The upload layout shows the QR button and the text field and hides the save button and the
    // input line.
    EXPECT_FALSE(upload->buttonQr->isHidden());
    EXPECT_FALSE(upload->textField->isHidden());
    EXPECT_TRUE(upload->saveButton->isHidden());
    EXPECT_TRUE(upload->editInputInfo->isHidden());
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());

    // The request itself names the HQMDN operation and the IOSMENU machine type.
    const possim::SimRequest request = sim().lastRequest();
    EXPECT_EQ(request.json.value("operation").toString(), QStringLiteral("HQMDN"));
    EXPECT_EQ(request.json.value("machine_type").toString(), QStringLiteral("IOSMENU"));
}

// Three replies to the store query. A success with shop data opens the upload screen with id 12.
// Flag 0 still opens it, but with an alert and an empty id. A success naming another operation
// opens nothing and raises the protocol alert. Each case sends exactly one request.
TEST_F(SettingsScreen, StoreQueryOutcomes)
{
    struct Case
    {
        const char *name;
        QJsonObject extra;
        const char *flag;
        bool opens;
        const char *alert;
        const char *shopId;
    };
    const Case cases[] = {
        {"accepted", QJsonObject{{"shop_code", "S01"}, {"shop_id", 12}, {"shop_name", "总店"}}, "1", true, "", "12"},
        {"refused", QJsonObject{}, "0", true, "获取门店信息失败", ""},
        {"other operation", QJsonObject{{"operation", "HQMD"}}, "1", false, "获取门店信息失败，通讯协议格式错误", ""},
    };
    for (const Case &c : cases) {
        platform::Alerts::dismissAll();
        platform::Alerts::clearHistory();
        // Row values are copied into locals so the handler captures them by value and does not
        // rely on the loop's reference.
        const QJsonObject extra = c.extra;
        const QString flag = QLatin1String(c.flag);
        sim().setHandler(QStringLiteral("HQMDN"), [extra, flag](const possim::SimRequest &r) {
            // The row's extra fields are laid over the envelope for request r. insert overwrites
            // any key the envelope already set, which is how the third row names another
            // operation.
            QJsonObject reply = envelopeFor(r, flag);
            for (auto it = extra.begin(); it != extra.end(); ++it)
                reply.insert(it.key(), it.value());
            return possim::SimReply::json(reply);
        });
        // Clearing the recorded requests lets requestCount below count only this case's query.
        sim().clearRequests();
        tap(settings->btnUploadFile);
        // The query's overlay going away marks that the reply has been handled, whatever the
        // outcome.
        ASSERT_TRUE(waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); })) << c.name;
        if (c.opens) {
            EXPECT_TRUE(waitFor([] { return topAs<SettingItemViewCtl>() != nullptr; })) << c.name;
        }
        spin(50); // a second request or a screen that should not open would come now
        EXPECT_EQ(requestCount(QStringLiteral("HQMDN")), 1) << c.name;
        auto *upload = topAs<SettingItemViewCtl>();
        // An upload screen must be on top exactly when the row says it opens.
        EXPECT_EQ(upload != nullptr, c.opens) << c.name;
        if (upload) {
            EXPECT_EQ(upload->shop_id, QLatin1String(c.shopId)) << c.name;
        }
        platform::AlertView *alert = platform::Alerts::topAlert();
        EXPECT_EQ(alert ? alert->message() : QString(), QString::fromUtf8(c.alert)) << c.name;
        platform::Alerts::dismissAll();
        if (upload) {
            tap(upload->cancelButton);
            ASSERT_TRUE(waitFor([this] { return top() == settings; }));
        }
    }
}

// With hadData stored and the screen stack reset, the settings screen opened from the cover has
// isFromLoading false. Its start button then only closes back to the cover and presents nothing
// new.
TEST_F(SettingsScreen, StartStepClosesWhenOpenedFromCover)
{
    Preference::commitInfo(QStringLiteral("hadData"), true);
    // The reset removes the fixture's settings screen, so the new cover becomes the root.
    platform::ScreenHost::reset();
    auto *cover = new CoverViewCtl;
    cover->makeRoot();
    ASSERT_TRUE(waitFor([cover] { return cover->isOnScreen() && !cover->hud; }));
    tap(cover->btnSetting);
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    auto *opened = topAs<SettingViewCtl>();
    EXPECT_FALSE(opened->isFromLoading);
    tap(opened->btnStartUse);
    ASSERT_TRUE(waitFor([cover] { return top() == cover; }));
    EXPECT_EQ(Constance::usingCoverViewCtl, nullptr) << "nothing new was presented";
}

// The intercept drops every file fetch and lets other requests through. The sync ends with the
// download-failed alert and leaves the settings screen on top with no overlay. Only the single
// fetch of E_JCSJ was made.
TEST_F(SettingsScreen, FailedSyncStaysOnSettingsScreen)
{
    sim().setIntercept([](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.kind == possim::SimRequest::Kind::FileFetch)
            return possim::SimReply::dropped();
        return std::nullopt;
    });
    tap(settings->btnSyncData);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }, 20000));
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("基础数据下载失败，请重试！"));
    EXPECT_EQ(top(), settings);
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    // The cut-off download is not asked for again.
    EXPECT_EQ(sim().uploadCount(Constance::E_JCSJ), 1);
    EXPECT_EQ(sim().requestCount(), 1);
}

TEST_F(SettingsScreen, SyncWithTheDefaultAddressResetsThePort)
{
    // The address stored for the default one goes with the default port,
    // whatever port was stored: the sync asks 36006, not the simulator.
    Preference::commitInfo(Constance::SYS_IP, Constance::SYS_DEF_REALIP);
    Preference::commitInfo(MenuTools::SETTING_FIXED_HOST, QStringLiteral("127.0.0.1"));
    // Precondition: the stored port differs from the default, so the check below shows that the
    // sync changed it.
    ASSERT_NE(Preference::getInfoStr(Constance::SYS_PORT), Constance::SYS_DEF_PORT);
    sim().clearRequests();
    tap(settings->btnSyncData);
    // This is checked right after the tap, before any reply, so the port is rewritten as the sync
    // starts.
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_PORT), QStringLiteral("36006"));
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }, 20000));
    EXPECT_EQ(sim().requestCount(), 0);
}

TEST_F(SettingsScreen, SyncThenStartPresentsCoverOverSettings)
{
    // The simulator serves the sample restaurant's base data as the POS server
    // stores it, without its pictures.
    const QString dataDir = base() + QStringLiteral("/simdata");
    // The sample source JSON is re-encoded from UTF-8 to GB18030 and written under the name E_JCSJ
    // in a directory under the test base, which the simulator then serves.
    QDir().mkpath(dataDir);
    QFile source(QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile served(dataDir + QLatin1Char('/') + Constance::E_JCSJ);
    ASSERT_TRUE(served.open(QIODevice::WriteOnly));
    served.write(platform::encodeGb18030(QString::fromUtf8(source.readAll())));
    served.close();
    sim().setDataDir(dataDir);

    // isFromLoading is set as if the screen came from the loading screen, so after a sync start
    // presents a cover instead of closing.
    settings->isFromLoading = true;
    tap(settings->btnStartUse);
    // Before any sync, start is refused, and the alert is already there right after the tap.
    ASSERT_NE(platform::Alerts::topAlert(), nullptr);
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("请先同步菜谱数据"));
    platform::Alerts::dismissAll();

    tap(settings->btnSyncData);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }, 20000));
    // The menu is loaded; the user is told that pictures are missing.
    EXPECT_EQ(platform::Alerts::topAlert()->message(), QStringLiteral("部分图片下载失败，请重新同步菜谱数据"));
    EXPECT_EQ(top(), settings);
    // After the sync, hadData and ISFIRSTUSE are both stored true even though some pictures
    // failed.
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("hadData")));
    EXPECT_TRUE(Preference::getInfoBool(Constance::ISFIRSTUSE));
    platform::Alerts::dismissAll();

    tap(settings->btnStartUse);
    ASSERT_TRUE(waitFor([] { return topAs<CoverViewCtl>() != nullptr; }));
    // The new cover is registered as usingCoverViewCtl and is presented by this settings screen,
    // which stays beneath it.
    EXPECT_EQ(Constance::usingCoverViewCtl, topAs<CoverViewCtl>());
    EXPECT_EQ(topAs<CoverViewCtl>()->presentingScreen(), settings.data());
}
