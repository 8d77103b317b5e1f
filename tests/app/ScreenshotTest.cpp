// Pictures of the cover and settings screens, grabbed from the real screens
// into <build>/screenshots. With APP_MENU_UPDATE_DOCS=1 they are written to
// docs/ instead (docs/cover.png, docs/settings.png); a plain test run never
// writes into the source tree.
#include "AppTestEnv.h"

#include "app/CoverViewCtl.h"
#include "app/SettingViewCtl.h"
#include "foundation/Constance.h"
#include "foundation/Preference.h"
#include "support/ScreenshotDir.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include "platform/ProgressOverlay.h"
#include "support/ScrollChecks.h"

using namespace apptest;

namespace {
class Screenshots : public AppTest
{
protected:
    static QString docsDir() { return testsupport::screenshotDir(); }
};
} // namespace

TEST_F(Screenshots, CoverAndSettings)
{
    auto *cover = new CoverViewCtl;
    cover->makeRoot();
    ASSERT_TRUE(waitFor([cover] { return cover->isOnScreen() && !cover->hud; }));
    spin(50);
    const QImage coverShot = platform::ScreenHost::window()->grab().toImage();
    EXPECT_EQ(coverShot.size(), QSize(1024, 768));
    ASSERT_TRUE(coverShot.save(docsDir() + QStringLiteral("/cover.png")));
    testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger

    Preference::commitInfo(QStringLiteral("MenuMode"), true);
    tap(cover->btnSetting);
    ASSERT_TRUE(waitFor([] { return topAs<SettingViewCtl>() != nullptr; }));
    spin(50);
    const QImage settingsShot = platform::ScreenHost::window()->grab().toImage();
    ASSERT_TRUE(settingsShot.save(docsDir() + QStringLiteral("/settings.png")));
    testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger
}
