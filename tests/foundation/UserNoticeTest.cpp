// Notices, the progress overlay, named values and the layout factors.
#include "foundation/MenuTools.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "support/TestEnv.h"

namespace {

class UserNoticeTest : public testsupport::FreshRootsTest
{
protected:
    // Overlays opened through MenuTools are closed first, then any still visible are removed, so
    // no overlay carries into the next test.
    void TearDown() override
    {
        // Each closeWaitingDialog call closes one overlay, so the loop runs until hud() is null.
        while (MenuTools::hud())
            MenuTools::closeWaitingDialog();
        for (platform::ProgressOverlay *overlay : platform::ProgressOverlay::visibleOverlays())
            overlay->remove();
        FreshRootsTest::TearDown();
    }
};

TEST_F(UserNoticeTest, EachNoticeIsItsOwnAlertWithOneButton)
{
    // Each call opens its own alert, titled 通知, with the single button 好.
    MenuTools::showAlertView(nullptr, QStringLiteral("下单失败，请重试"));
    MenuTools::showAlertView(nullptr, QStringLiteral("第二"));
    const QList<platform::AlertView *> open = platform::Alerts::openAlerts();
    ASSERT_EQ(open.size(), 2);
    for (platform::AlertView *alert : open) {
        EXPECT_EQ(alert->title(), QStringLiteral("通知"));
        EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("好")});
    }
    EXPECT_EQ(open.first()->message(), QStringLiteral("下单失败，请重试"));
    // Clicking by title returns true when a button with that title exists. Only the clicked alert
    // closes, leaving one open.
    EXPECT_TRUE(open.last()->clickButton(QStringLiteral("好")));
    EXPECT_EQ(platform::Alerts::openAlerts().size(), 1);
}

TEST_F(UserNoticeTest, DialogReturnsTheAlertAndTellsTheDelegate)
{
    int tapped = -1;
    platform::AlertView *alert = MenuTools::showAlertDialog(
        nullptr, QStringLiteral("账单查询失败"), [&tapped](platform::AlertView *, int index) { tapped = index; });
    ASSERT_NE(alert, nullptr);
    alert->clickButton(0);
    EXPECT_EQ(tapped, 0);
    // Without a delegate, an alert is still opened and returned.
    EXPECT_NE(MenuTools::showAlertDialog(nullptr, QStringLiteral("无委托")), nullptr);
}

TEST_F(UserNoticeTest, OverlayIsRememberedAndClosedOneAtATime)
{
    // With no overlay open, both calls do nothing.
    MenuTools::setWiatingDialogMsg(QStringLiteral("nothing yet"));
    MenuTools::closeWaitingDialog();
    EXPECT_EQ(MenuTools::hud(), nullptr);

    QWidget *window = platform::ScreenHost::window();
    MenuTools::showWaitingDialog(window, false, QStringLiteral("Loading"));
    platform::ProgressOverlay *first = MenuTools::hud();
    MenuTools::showWaitingDialog(window, false, QStringLiteral("正在下单，请稍后..."));
    // Only the newest overlay takes the new message; the first one keeps "Loading".
    MenuTools::setWiatingDialogMsg(QStringLiteral("更新"));
    EXPECT_EQ(MenuTools::hud()->text(), QStringLiteral("更新"));
    EXPECT_EQ(first->text(), QStringLiteral("Loading"));
    EXPECT_EQ(platform::ProgressOverlay::visibleOverlays().size(), 2);

    // Closing removes the newest overlay and clears hud() instead of falling back to the first
    // one.
    MenuTools::closeWaitingDialog();
    EXPECT_EQ(MenuTools::hud(), nullptr);
    // This is polled with waitUntil, because the closed overlay may leave the visible list only
    // some time later.
    EXPECT_TRUE(testsupport::waitUntil([] { return platform::ProgressOverlay::visibleOverlays().size() == 1; }));
    EXPECT_EQ(platform::ProgressOverlay::visibleOverlays().first(), first);
}

TEST(NamedValues, LastValueWinsAndReadersGetACopy)
{
    // This test uses no fixture, so the shared map is saved here and put back at the end.
    const QMap<QString, QString> saved = MenuTools::customDictionary();
    MenuTools::setCustomDictionary({{QString(), QString()}});
    // setCustomDictionary replaces the whole map, an empty key included.
    EXPECT_EQ(MenuTools::getCustomValue().keys(), QStringList{QString()});
    MenuTools::setCustomValue(QStringLiteral("is_open_self"), QStringLiteral("0"));
    MenuTools::setCustomValue(QStringLiteral("is_open_self"), QStringLiteral("1"));
    QMap<QString, QString> copy = MenuTools::getCustomValue();
    EXPECT_EQ(copy.value(QStringLiteral("is_open_self")), QStringLiteral("1"));
    copy.insert(QStringLiteral("is_open_self"), QStringLiteral("changed"));
    // Changing the copy leaves the stored value alone.
    EXPECT_EQ(MenuTools::getCustomValue().value(QStringLiteral("is_open_self")), QStringLiteral("1"));
    MenuTools::setCustomDictionary(saved);
}

TEST(LayoutScale, FactorsComeFromTheMainWindowOrTheGivenSize)
{
    // With no source set, both factors are 1.0 here.
    MenuTools::setScaleSource({});
    EXPECT_FLOAT_EQ(MenuTools::scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(MenuTools::scaleY(), 1.0f);
    MenuTools::setScaleSource([] { return QSizeF(1366, 1024); });
    // The width is divided by 1024 and the height by 768, so 1366 × 1024 gives about 1.334 and
    // 1.333.
    EXPECT_FLOAT_EQ(MenuTools::scaleX(), 1366.0f / 1024.0f);
    EXPECT_FLOAT_EQ(MenuTools::scaleY(), 1024.0f / 768.0f);
    // The source is cleared again so later tests see the factors at 1.0.
    MenuTools::setScaleSource({});
    EXPECT_FLOAT_EQ(MenuTools::scaleX(), 1.0f);
}

} // namespace
