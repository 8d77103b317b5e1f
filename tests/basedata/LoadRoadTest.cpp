// Loading the stored base data: at start, after a sync, and when the stored
// file cannot be read.
#include "BaseDataTestSupport.h"

#include "basedata/BaseData.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "platform/Alert.h"
#include "platform/Notifier.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace basedatatest;

namespace basedatatest {
// Stands in for the application's cover screen, known by its class name.
class CoverViewCtl : public platform::Screen
{
    Q_OBJECT
};
} // namespace basedatatest

namespace {

// Smallest catalogue the tests store: two kinds and one item whose kind_no 101 matches the first
// kind, so a successful load gives a dish count of exactly 1.
const QString MINIMAL = QStringLiteral(R"({"kind_list":[{"no":"101","name":"热菜"},{"no":"102","name":"凉菜"}],
  "item_list":[{"no":"1","kind_no":"101","name":"红烧肉","price":"8","unit":"份"}]})");

// Each test starts from the roots that FreshRootsTest sets up, loads against a fresh root screen,
// and counts "again" notifications.
class LoadRoadTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        screen = new platform::Screen;
        screen->makeRoot();
        // The receiver ties this observer to the fixture's lifetime; the counter lets tests tell
        // whether a load posted "again", which only the cover-screen case expects.
        platform::Notifier::instance().observe(QStringLiteral("again"), &receiver,
                                               [this](const QVariant &) { ++again; });
    }
    void TearDown() override
    {
        // Clears the host and the shared MenuData before the base teardown, so a catalogue loaded
        // in one test cannot satisfy the next test's checks.
        platform::ScreenHost::reset();
        MenuData::sharedInstance().clear();
        FreshRootsTest::TearDown();
    }
    void store(const QByteArray &bytes)
    {
        // Writes where the loader reads, under the E_JCSJ name; a failed ASSERT here returns only
        // from this helper, though gtest still marks the test failed.
        ASSERT_TRUE(writeFile(MenuTools::getBaseDataDir() + Constance::E_JCSJ, bytes));
    }

    // QPointer reads as null if the screen is deleted, so later checks against it do not touch a
    // freed object.
    QPointer<platform::Screen> screen;
    QObject receiver;
    int again = 0;
};

} // namespace

TEST_F(LoadRoadTest, StartUpLoadFillsTheCatalogueAndHandsOver)
{
    store(gb(MINIMAL));
    // Seeds a leftover cart value so the last check can show that a start-up load empties it.
    MenuData::sharedInstance().mmShopCartManage->perNum = QStringLiteral("4"); // a cart from before
    platform::Screen *handedOver = nullptr;
    auto loader = BaseData::create();
    loader->onLoaded = [&](platform::Screen *controller) { handedOver = controller; };
    // With onLoaded set, the loader hands the same screen back instead of presenting anything; no
    // alert, overlay or "again" post may remain.
    loader->loadBaseDataFromLoading(screen, false);

    EXPECT_EQ(handedOver, screen.data());
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("hadData")));
    EXPECT_EQ(dishCount(MenuData::sharedInstance()), 1);
    EXPECT_TRUE(MenuData::sharedInstance().mmShopCartManage->perNum.isEmpty());
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
    EXPECT_EQ(again, 0);
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(MenuTools::getConfigDir() + QStringLiteral("ff红烧肉.jpg")));
}

TEST_F(LoadRoadTest, WithoutHandlerTheRegisteredCoverScreenIsPresented)
{
    store(gb(MINIMAL));
    // The loader finds the cover screen by the registered class name; with no onLoaded handler,
    // the screen this factory builds should be presented.
    platform::ScreenRegistry::add(QStringLiteral("CoverViewCtl"), [] { return new basedatatest::CoverViewCtl; });
    BaseData::create()->loadBaseDataFromLoading(screen, false);
    ASSERT_TRUE(screen->presentedScreen());
    EXPECT_TRUE(screen->presentedScreen()->inherits("basedatatest::CoverViewCtl"));
}

TEST_F(LoadRoadTest, UnreadableFileIsAFailedLoad)
{
    // Four ways the stored file can be unusable; each must give the same failure, whether read
    // directly or through BaseData.
    const struct { const char *name; QByteArray bytes; bool write; } cases[] = {
        {"missing", {}, false},
        {"not GB 18030", QByteArray("{\"a\":\"\x81\x20\"}"), true},
        {"not an object", gb(QStringLiteral("[1,2]")), true},
        {"an error page", gb(QStringLiteral("<html><body>404</body></html>")), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file and hadData and clearing alert history per case keeps each case
        // independent of the previous one's file and state.
        QFile::remove(MenuTools::getBaseDataDir() + Constance::E_JCSJ);
        if (c.write)
            store(c.bytes);
        platform::SettingsStore::remove(QStringLiteral("hadData"));
        platform::Alerts::clearHistory();

        int code = -1;
        QString message;
        // T12BaseData is checked on its own first, so the failure code and message are pinned down
        // before the full load path.
        auto t12 = std::make_shared<T12BaseData>();
        t12->loadBaseData([&](int c2, const QString &m) {
            code = c2;
            message = m;
        });
        EXPECT_EQ(code, Constance::RESULT_CODE_NO);
        EXPECT_EQ(message, "基础数据读取失败，请重新同步菜谱数据");

        bool failedOver = false, loaded = false;
        auto loader = BaseData::create();
        loader->onLoadFailed = [&](platform::Screen *) { failedOver = true; };
        loader->onLoaded = [&](platform::Screen *) { loaded = true; };
        // A failed load must call onLoadFailed only, leave hadData unset and raise exactly one
        // alert.
        loader->loadBaseDataFromLoading(screen, false);
        EXPECT_TRUE(failedOver);
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(platform::SettingsStore::contains(QStringLiteral("hadData")));
        ASSERT_EQ(platform::Alerts::history().size(), 1);
        EXPECT_EQ(platform::Alerts::history().first().title, "通知");
        EXPECT_EQ(platform::Alerts::history().first().message, "基础数据读取失败，请重新同步菜谱数据");
        // Closes this case's alert so it is not still open during the next case.
        platform::Alerts::dismissAll();
    }
}

TEST_F(LoadRoadTest, LoadAfterASyncFromTheSettingsScreenTellsTheUser)
{
    store(gb(MINIMAL));
    bool handedOver = false;
    auto loader = BaseData::create();
    loader->isFromSetting = true;
    loader->onLoaded = [&](platform::Screen *) { handedOver = true; };
    // From the settings screen the loader tells the user with a completion alert instead of
    // handing the screen over.
    loader->loadBaseDataFromSetting(screen);
    EXPECT_FALSE(handedOver);
    ASSERT_EQ(platform::Alerts::history().size(), 1);
    EXPECT_EQ(platform::Alerts::history().first().message, "载入基础数据完成");
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    EXPECT_EQ(again, 0);
}

TEST_F(LoadRoadTest, LoadOnTheCoverScreenPostsAgainAndClosesItsAlert)
{
    store(gb(MINIMAL));
    auto *cover = new basedatatest::CoverViewCtl;
    // Loading runs with the cover screen as the controller, the case in which the loader posts
    // "again".
    screen->present(cover, false);
    int againAtAlert = -1;
    QObject watcher;
    // This second observer records how many alerts are open at the moment "again" is posted, which
    // fixes the order of the two steps.
    platform::Notifier::instance().observe(QStringLiteral("again"), &watcher, [&](const QVariant &) {
        againAtAlert = int(platform::Alerts::openAlerts().size());
    });
    bool handedOver = false;
    auto loader = BaseData::create();
    loader->onLoaded = [&](platform::Screen *) { handedOver = true; };
    loader->loadBaseDataFromLoading(cover, false);
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(againAtAlert, 0); // posted before the alert shows
    ASSERT_EQ(platform::Alerts::openAlerts().size(), 1);
    EXPECT_EQ(platform::Alerts::openAlerts().first()->message(), "载入基础数据完成");
    // The completion alert should close by itself within the 4500 wait bound, with no dismiss call
    // from the test.
    EXPECT_TRUE(testsupport::waitUntil([] { return platform::Alerts::openAlerts().isEmpty(); }, 4500));
}

#include "LoadRoadTest.moc"
