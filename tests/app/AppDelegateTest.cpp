// The application delegate: launch steps, the local crash reporter and
// analytics, the persistent store at termination and the root option.
#include "app/AppDelegate.h"
#include "app/CrashReporter.h"
#include "app/UsageAnalytics.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AppDelegateLaunch : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        // The day files are named from this clock, so a run across midnight
        // does not change today under the test.
        DeviceClock::set([] { return QDateTime(QDate(2024, 1, 5), QTime(12, 30)); });
    }
    void TearDown() override
    {
        DeviceClock::reset();
        CrashReporter::finish();
        FreshRootsTest::TearDown();
    }

    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    static QString dayFile(int daysAgo)
    {
        return DeviceClock::now().date().addDays(-daysAgo).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    }
    static QStringList logEntries()
    {
        return QDir(LogFile::folderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace

TEST_F(AppDelegateLaunch, LaunchCreatesLogFolderAndPrunesOldFiles)
{
    {
        AppDelegate delegate;
        EXPECT_TRUE(delegate.didFinishLaunchingWithOptions({{"url", "x"}}));
        EXPECT_TRUE(QFileInfo(LogFile::folderPath()).isDir());
        delegate.applicationWillTerminate();
    }
    // Four old files: nothing is deleted.
    const QString folder = LogFile::folderPath();
    for (const char *name : {"20000101.txt", "20000102.txt", "20000103.txt", "notes.txt"})
        touch(folder + QLatin1Char('/') + QLatin1String(name));
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        EXPECT_EQ(logEntries().size(), 4);
        delegate.applicationWillTerminate();
    }
    // Five or more: all but the day files of today and the four days before.
    touch(folder + QLatin1Char('/') + dayFile(0));
    touch(folder + QLatin1Char('/') + dayFile(4));
    touch(folder + QLatin1Char('/') + dayFile(5));
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        EXPECT_EQ(logEntries(), (QStringList{dayFile(4), dayFile(0)}));
        delegate.applicationWillTerminate();
    }
}

TEST_F(AppDelegateLaunch, CrashReporterNoticesARunWithoutCleanExit)
{
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        ASSERT_TRUE(QFile::exists(CrashReporter::markerPath()));
        QFile marker(CrashReporter::markerPath());
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
        const QByteArray text = marker.readAll();
        EXPECT_TRUE(text.contains("app: c2a7d04e16"));
        EXPECT_TRUE(text.contains(AppDelegate::deviceId().toUtf8()));
        // No clean exit: the marker stays behind.
        CrashReporter::finish();
        touch(CrashReporter::markerPath());
        QFile again(CrashReporter::markerPath());
        again.open(QIODevice::WriteOnly);
        again.write(text);
    }
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        EXPECT_EQ(CrashReporter::records().size(), 1);
        QFile events(UsageAnalytics::logPath());
        ASSERT_TRUE(events.open(QIODevice::ReadOnly));
        const QByteArray log = events.readAll();
        EXPECT_TRUE(log.contains("\tcrash\ttermination-"));
        EXPECT_TRUE(log.contains("a4e1907bd3c6f2580e9d7b41\tApp Store\tlaunch"));
        delegate.applicationWillTerminate();
        EXPECT_FALSE(QFile::exists(CrashReporter::markerPath())) << "a clean exit removes the marker";
    }
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        EXPECT_EQ(CrashReporter::records().size(), 1) << "a clean exit leaves no new record";
        delegate.applicationWillTerminate();
    }
}

TEST_F(AppDelegateLaunch, KeysComeFromSettingsWithBuiltInDefaults)
{
    Preference::commitInfo(AppDelegate::SETTING_ANALYTICS_CHANNEL, QStringLiteral("Local"));
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    QFile events(UsageAnalytics::logPath());
    ASSERT_TRUE(events.open(QIODevice::ReadOnly));
    EXPECT_TRUE(events.readAll().contains("\ta4e1907bd3c6f2580e9d7b41\tLocal\tlaunch"));
    delegate.applicationWillTerminate();
}

TEST_F(AppDelegateLaunch, DeviceIdIsOneUuidKeptInTheSecureStore)
{
    const QString id = AppDelegate::deviceId();
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(AppDelegate::deviceId(), id);
    EXPECT_EQ(VornsKeyChainHelper::load(AppDelegate::VENDOR_ID_KEY), id);
}

// A stop between an atomic save's write and its rename leaves a temporary
// file beside the saved one; the launch removes them and keeps the files.
TEST_F(AppDelegateLaunch, LaunchRemovesUnfinishedSaves)
{
    const QStringList folders{platform::AppFolders::dataRoot(), MenuTools::getBaseDataDir(),
                              MenuTools::getFuncDataDir(), MenuTools::getConfigDir(), MenuTools::getDownLoadDir()};
    for (const QString &folder : folders) {
        touch(folder + QStringLiteral("/1014.jpg"));
        touch(folder + QStringLiteral("/1014.jpg.pR3xQa"));
        touch(folder + QStringLiteral("/MMSelectItemList.plist.Zt0Wm1"));
    }
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    for (const QString &folder : folders) {
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/1014.jpg"))) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/1014.jpg.pR3xQa"))) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/MMSelectItemList.plist.Zt0Wm1"))) << folder.toStdString();
    }
    delegate.applicationWillTerminate();
}

// A process killed while it saves the cart, holding the settings lock,
// leaves the lock behind, and the cart's temporary file where the file
// system has no unnamed temporary files (a named one stands in for it
// here). The next launch removes both and keeps the cart saved before.
TEST_F(AppDelegateLaunch, AKillDuringACartSaveLeavesNothingForTheNextLaunch)
{
    const QString cart = MenuTools::getBaseDataDir() + Constance::E_MMYDPX;
    const QString lock = platform::SettingsStore::filePath() + QStringLiteral(".lock");
    touch(cart);
    platform::SettingsStore::setValue(QStringLiteral("SYS_DEVNO"), QStringLiteral("001")); // a store in use
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile settingsLock(lock);
        QSaveFile save(cart);
        if (!settingsLock.tryLock(0))
            _exit(3);
        QTemporaryFile named(cart + QStringLiteral(".XXXXXX"));
        named.setAutoRemove(false);
        if (!save.open(QIODevice::WriteOnly) || save.write("<plist>half") < 0 || !named.open()
            || named.write("<plist>half") < 0)
            _exit(4);
        save.flush();
        named.flush();
        (void)named.fileName(); // gives the file its name on disk
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped otherwise: " << status;
    const QStringList left = QDir(MenuTools::getBaseDataDir()).entryList({Constance::E_MMYDPX + QStringLiteral(".*")},
                                                                         QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << "no named temporary file of the cart was left";
    ASSERT_TRUE(QFileInfo::exists(lock));

    platform::SettingsStore::reopen(); // a new process opens the store afresh
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    EXPECT_FALSE(QFileInfo::exists(MenuTools::getBaseDataDir() + left.first()));
    EXPECT_FALSE(QFileInfo::exists(lock));
    QFile saved(cart);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("x"));
    EXPECT_EQ(platform::SettingsStore::value(QStringLiteral("SYS_DEVNO")).toString(), QStringLiteral("001"));
    delegate.applicationWillTerminate();
}

TEST_F(AppDelegateLaunch, TerminationSavesOnlyAStoreThatWasOpened)
{
    const QString path = platform::AppFolders::documentsRoot() + QStringLiteral("/SingleViewCoreData.sqlite");
    {
        // Nothing was written during the run: nothing is opened at exit.
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        delegate.applicationDidReceiveMemoryWarning();
        delegate.applicationDidEnterBackground();
        delegate.applicationWillEnterForeground();
        delegate.applicationWillTerminate();
        EXPECT_FALSE(QFile::exists(path)) << "the store was created at exit with nothing to save";
    }
    // A store opened during the run is there, with the model recorded.
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    ASSERT_NE(delegate.persistentStoreCoordinator(), nullptr);
    delegate.applicationWillTerminate();
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(16).startsWith("SQLite format 3"));
}

TEST_F(AppDelegateLaunch, RootOptionPointsFoldersAndSettings)
{
    const QString root = base() + QStringLiteral("/demo-root");
    EXPECT_TRUE(AppDelegate::applyRootOption({QStringLiteral("app_menu")}).isEmpty()
                || !qEnvironmentVariableIsEmpty(AppDelegate::ROOT_ENV));
    EXPECT_EQ(AppDelegate::applyRootOption({QStringLiteral("app_menu"), QStringLiteral("--root"), root}), root);
    EXPECT_EQ(platform::AppFolders::documentsRoot(), root + QStringLiteral("/documents"));
    EXPECT_EQ(platform::AppFolders::configRoot(), root + QStringLiteral("/config"));
    EXPECT_EQ(AppDelegate::applyRootOption({QStringLiteral("app_menu"), QStringLiteral("--root=") + root}), root);
}

TEST_F(AppDelegateLaunch, FatalSignalLeavesACrashRecordForTheNextStart)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString base = platform::AppFolders::cachesRoot();
    EXPECT_EXIT(
        {
            platform::AppFolders::setCachesRoot(base);
            CrashReporter::start(QStringLiteral("c2a7d04e16"), CrashReporter::Config{true, QStringLiteral("DEV")});
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    const QStringList records = CrashReporter::records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().startsWith(QStringLiteral("crash-")));
    QFile record(CrashReporter::folderPath() + QLatin1Char('/') + records.first());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().contains("signal: 6"));

    // The next start reports that record instead of a second one.
    const QStringList found = CrashReporter::start(QStringLiteral("c2a7d04e16"), CrashReporter::Config{});
    EXPECT_EQ(found, records);
    EXPECT_EQ(CrashReporter::records(), records);
}
