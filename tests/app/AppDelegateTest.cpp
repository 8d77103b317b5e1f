// The application delegate: launch steps, the local crash reporter and
// analytics, the persistent store at termination and the root option.
#include "AppTestEnv.h"
#include "app/AppDelegate.h"
#include "app/CrashReporter.h"
#include "app/PersistentStore.h"
#include "app/UsageAnalytics.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QUuid>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fixture for the delegate tests. It gives fresh folders and settings from FreshRootsTest and a
// clock pinned to one midday. Its helpers create files and read the SQLite store without writing
// to it.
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
        // The real clock comes back, and a reporter that any launch started is finished, so
        // neither carries over into the next test.
        DeviceClock::reset();
        CrashReporter::finish();
        FreshRootsTest::TearDown();
    }

    // Creates missing parent folders and writes the single byte "x". The cart test later checks
    // for that byte to show its file survived.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    // For example, dayFile(0) is the pinned day in yyyyMMdd followed by ".txt", and dayFile(5) is
    // the same for five days earlier.
    static QString dayFile(int daysAgo)
    {
        return DeviceClock::now().date().addDays(-daysAgo).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
    }
    static QStringList logEntries()
    {
        // Sorted by name, so day files come out oldest first. The pruning test compares against
        // that order.
        return QDir(LogFile::folderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QString storePath()
    {
        return platform::AppFolders::documentsRoot() + QLatin1Char('/') + AppDelegate::STORE_FILE_NAME;
    }
    // The store's tables and the model its metadata names, read without a write.
    static QStringList storeTables(const QString &path)
    {
        QStringList tables;
        readStore(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", [&](const QString &v) {
            tables << v;
        });
        return tables;
    }
    static QString storedModel(const QString &path)
    {
        QString model;
        // Only the metadata row with Z_VERSION 1 is read; with no such row the result stays empty.
        readStore(path, "SELECT Z_MODEL FROM Z_METADATA WHERE Z_VERSION = 1", [&](const QString &v) { model = v; });
        return model;
    }
    // Opens the file read-only, so the check itself cannot create, change or journal it. Column 0
    // of each row goes to row as text. If open or prepare fails, no row is delivered, so
    // storeTables gives an empty list and storedModel an empty string.
    static void readStore(const QString &path, const char *query, const std::function<void(const QString &)> &row)
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, query, -1, &stmt, nullptr) == SQLITE_OK) {
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    row(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
            }
            // Finalizing a null statement does nothing, so this runs whether or not the prepare
            // succeeded.
            sqlite3_finalize(stmt);
        }
        // Closed even after a failed open, because SQLite can still hand back a handle that has to
        // be released.
        sqlite3_close(db);
    }
};

} // namespace

TEST_F(AppDelegateLaunch, LaunchCreatesLogFolderAndPrunesOldFiles)
{
    {
        AppDelegate delegate;
        // A launch with an options map still reports success and leaves the log folder in place.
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
        // The launch added nothing and removed nothing: the four names, including the one that is
        // not a day file, are all still there.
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
        // Worked case: seven entries, namely the three old day files, notes.txt, today, four days
        // back and five days back. Only today and the four days before it are kept. That leaves
        // dayFile(4) and dayFile(0), in name order.
        EXPECT_EQ(logEntries(), (QStringList{dayFile(4), dayFile(0)}));
        delegate.applicationWillTerminate();
    }
}

TEST_F(AppDelegateLaunch, CrashReporterNoticesARunWithoutCleanExit)
{
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        // A launch writes a marker that holds the build string and the device id.
        ASSERT_TRUE(QFile::exists(CrashReporter::markerPath()));
        QFile marker(CrashReporter::markerPath());
        ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
        const QByteArray text = marker.readAll();
        EXPECT_TRUE(text.contains("app: c2a7d04e16"));
        EXPECT_TRUE(text.contains(AppDelegate::deviceId().toUtf8()));
        // No clean exit: the marker stays behind.
        CrashReporter::finish();
        // The marker is written again with its earlier text after finish, so the next launch finds
        // it just as a run without a clean exit would leave it.
        touch(CrashReporter::markerPath());
        QFile again(CrashReporter::markerPath());
        again.open(QIODevice::WriteOnly);
        again.write(text);
    }
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        // The leftover marker becomes exactly one crash record.
        EXPECT_EQ(CrashReporter::records().size(), 1);
        QFile events(UsageAnalytics::logPath());
        ASSERT_TRUE(events.open(QIODevice::ReadOnly));
        const QByteArray log = events.readAll();
        // The analytics log gains a crash event for the earlier run and a launch line that carries
        // the built-in values.
        EXPECT_TRUE(log.contains("\tcrash\ttermination-"));
        EXPECT_TRUE(log.contains("a4e1907bd3c6f2580e9d7b41\tApp Store\tlaunch"));
        delegate.applicationWillTerminate();
        EXPECT_FALSE(QFile::exists(CrashReporter::markerPath())) << "a clean exit removes the marker";
    }
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        // The clean exit removed the marker, so this third run finds nothing new, and the count
        // stays at one.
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
    // With the channel setting present, only the channel field changes. The field before it keeps
    // the same built-in value as in the crash test.
    EXPECT_TRUE(events.readAll().contains("\ta4e1907bd3c6f2580e9d7b41\tLocal\tlaunch"));
    delegate.applicationWillTerminate();
}

TEST_F(AppDelegateLaunch, DeviceIdIsOneUuidKeptInTheSecureStore)
{
    const QString id = AppDelegate::deviceId();
    // The id parses as a UUID, a second call returns the same id, and the keychain helper holds
    // that id under VENDOR_ID_KEY.
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(AppDelegate::deviceId(), id);
    EXPECT_EQ(VornsKeyChainHelper::load(AppDelegate::VENDOR_ID_KEY), id);
}

// A stop between an atomic save's write and its rename leaves a temporary
// file beside the saved one; the launch removes them and keeps the files.
TEST_F(AppDelegateLaunch, LaunchRemovesUnfinishedSaves)
{
    // Each folder the launch sweeps gets one finished file and two leftovers whose names add a dot
    // and a six-character suffix. One leftover has no finished file beside it.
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
        // Only the suffixed names go, whether or not a finished file sits beside them.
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
    // fork gives a separate process, so killing it mid-save leaves on disk only what a killed
    // application would leave.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child holds the settings lock, opens both an atomic save and a named temporary file for
    // the cart, and writes half a plist to each. It kills itself before committing either. Exit
    // code 3 means the lock was not taken, 4 means an open or write failed, and 2 means the kill
    // did not happen.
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
    // This rules out the child's own exit codes: only death by SIGKILL counts as the crash being
    // simulated.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped otherwise: " << status;
    const QStringList left = QDir(MenuTools::getBaseDataDir()).entryList({Constance::E_MMYDPX + QStringLiteral(".*")},
                                                                         QDir::Files | QDir::Hidden);
    // The atomic save left no named file here, so a single match is the named temporary file.
    ASSERT_EQ(left.size(), 1) << "no named temporary file of the cart was left";
    ASSERT_TRUE(QFileInfo::exists(lock));

    platform::SettingsStore::reopen(); // a new process opens the store afresh
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    // The launch deletes the leftover file and the stale lock. The cart still holds the "x"
    // written before the fork, and the setting made before the fork is still readable.
    EXPECT_FALSE(QFileInfo::exists(MenuTools::getBaseDataDir() + left.first()));
    EXPECT_FALSE(QFileInfo::exists(lock));
    QFile saved(cart);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("x"));
    EXPECT_EQ(platform::SettingsStore::value(QStringLiteral("SYS_DEVNO")).toString(), QStringLiteral("001"));
    delegate.applicationWillTerminate();
}

TEST_F(AppDelegateLaunch, TerminationCreatesTheMissingStoreAndSavesNothing)
{
    const QString path = storePath();
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        delegate.applicationDidReceiveMemoryWarning();
        delegate.applicationDidEnterBackground();
        delegate.applicationWillEnterForeground();
        delegate.applicationDidBecomeActive();
        // The memory-warning, background, foreground and active calls do not touch the store.
        EXPECT_FALSE(QFile::exists(path)) << "opened only when the application terminates";
        delegate.applicationWillTerminate();
        ASSERT_TRUE(QFile::exists(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A new SQLite file starts with the header text "SQLite format 3"; startsWith checks that
        // text and ignores the NUL byte after it.
        EXPECT_TRUE(file.read(16).startsWith("SQLite format 3"));
        // The model's name and nothing else: no object was saved.
        EXPECT_EQ(storeTables(path), QStringList{"Z_METADATA"});
        EXPECT_EQ(storedModel(path), QStringLiteral("kitora_pad1_2"));
    }
    // A store opened during the run is the one the termination uses.
    QFile::remove(path);
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    // Asking for the coordinator during the run opens the store at once. Termination then reuses
    // that same object instead of opening another, and it has no changes to save.
    PersistentStore *store = delegate.persistentStoreCoordinator();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(QFile::exists(path));
    delegate.applicationWillTerminate();
    EXPECT_EQ(delegate.persistentStoreCoordinator(), store);
    EXPECT_FALSE(store->hasChanges());
    EXPECT_EQ(storedModel(path), QStringLiteral("kitora_pad1_2"));
}

TEST_F(AppDelegateLaunch, TerminationLeavesAnExistingStoreAsItIs)
{
    const QString path = storePath();
    QByteArray earlierStore;
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        delegate.applicationWillTerminate();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        earlierStore = file.readAll();
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"the store of an earlier run", earlierStore},
        {"a file that is no store", QByteArray("not a database, kept as it is\n").repeated(200)},
    };
    // The modification time is set back after writing. Any write by termination would move it, so
    // an unchanged time shows the file was left alone.
    const QDateTime longAgo(QDate(2023, 3, 4), QTime(5, 6, 7), Qt::UTC);
    for (const Case &c : cases) {
        QFile::remove(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
            file.write(c.bytes);
            ASSERT_TRUE(file.flush()) << c.name;
            ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime)) << c.name;
        }
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions();
        delegate.applicationWillTerminate();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(file.readAll(), c.bytes) << c.name;
        EXPECT_EQ(QFileInfo(path).lastModified(), longAgo) << c.name;
        // No -journal file beside the store either, so no write transaction was started on it.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal"))) << c.name;
    }
}

// An empty file at the store's place is an empty database to SQLite: the
// termination writes the model's name into it, as into a new store.
TEST_F(AppDelegateLaunch, TerminationMakesAnEmptyFileAStore)
{
    const QString path = storePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(QFileInfo(path).size(), 0);
    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    delegate.applicationWillTerminate();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(16).startsWith("SQLite format 3"));
    EXPECT_EQ(storeTables(path), QStringList{"Z_METADATA"});
    EXPECT_EQ(storedModel(path), QStringLiteral("kitora_pad1_2"));
    // 8192 bytes is two pages at SQLite's default page size of 4096: the schema page and the
    // metadata table's page.
    EXPECT_EQ(QFileInfo(path).size(), 8192);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

TEST_F(AppDelegateLaunch, QuittingTheApplicationCreatesTheStoreThenKeepsIt)
{
    const QString program = QStringLiteral(MENU_BINARY_DIR "/src/app_menu");
    ASSERT_TRUE(QFileInfo::exists(program)) << "build the app_menu target first";
    // A tablet that has synced the sample restaurant, so the application
    // comes to its cover screen; nothing listens on the server's port.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    SysSetting firstUse; // the defaults of a new device
    Preference::commitInfo(Constance::ISFIRSTUSE, true);
    Preference::commitInfo(QStringLiteral("hadData"), true);
    Preference::commitInfo(Constance::SYS_IP, QStringLiteral("127.0.0.1"));
    Preference::commitInfo(Constance::SYS_PORT, QString::number(closedPort));
    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("001"));
    VornsKeyChainHelper::ensureDeviceTag(true);
    ASSERT_NO_FATAL_FAILURE(apptest::storeSampleBaseData());
    platform::SettingsStore::reopen(); // written out for the application

    // The application quits by itself once its cover screen is painted.
    const auto runAndQuit = [&] {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QLatin1String(AppDelegate::BENCH_QUIT_ENV), QStringLiteral("1"));
        // ROOT_ENV is removed, so only the --root argument decides the folders, and the child uses
        // this test's base.
        env.remove(QLatin1String(AppDelegate::ROOT_ENV));
        app.setProcessEnvironment(env);
        app.start(program, {QStringLiteral("--root"), base()});
        // At most thirty seconds. A child that hangs is killed, and its output goes into the
        // failure.
        if (!app.waitForFinished(30000)) {
            app.kill();
            app.waitForFinished();
            FAIL() << "the application did not quit: " << app.readAllStandardOutput().constData()
                   << app.readAllStandardError().constData();
        }
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
        // The application prints "cover painted" once it reaches its cover screen, so this shows
        // the run got that far before quitting.
        EXPECT_TRUE(app.readAllStandardOutput().contains("cover painted"));
    };
    const QString path = storePath();
    ASSERT_FALSE(QFile::exists(path));
    ASSERT_NO_FATAL_FAILURE(runAndQuit());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(storedModel(path), QStringLiteral("kitora_pad1_2"));
    QByteArray first;
    // The first run's bytes are kept and their time set back. The second run must leave both
    // unchanged, as a run finding an existing store does.
    const QDateTime longAgo(QDate(2023, 3, 4), QTime(5, 6, 7), Qt::UTC);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        first = file.readAll();
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    ASSERT_NO_FATAL_FAILURE(runAndQuit());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
    EXPECT_EQ(QFileInfo(path).lastModified(), longAgo);
}

TEST_F(AppDelegateLaunch, RootOptionPointsFoldersAndSettings)
{
    const QString root = base() + QStringLiteral("/demo-root");
    // With no --root the result is empty, unless ROOT_ENV is already set in the environment, so
    // the check accepts either case.
    EXPECT_TRUE(AppDelegate::applyRootOption({QStringLiteral("app_menu")}).isEmpty()
                || !qEnvironmentVariableIsEmpty(AppDelegate::ROOT_ENV));
    // Both "--root path" and "--root=path" are accepted, and the documents and config folders move
    // under that root.
    EXPECT_EQ(AppDelegate::applyRootOption({QStringLiteral("app_menu"), QStringLiteral("--root"), root}), root);
    EXPECT_EQ(platform::AppFolders::documentsRoot(), root + QStringLiteral("/documents"));
    EXPECT_EQ(platform::AppFolders::configRoot(), root + QStringLiteral("/config"));
    EXPECT_EQ(AppDelegate::applyRootOption({QStringLiteral("app_menu"), QStringLiteral("--root=") + root}), root);
}

TEST_F(AppDelegateLaunch, FatalSignalLeavesACrashRecordForTheNextStart)
{
    // The fast style forks straight into the statement. The child therefore sets the caches root
    // it inherited before starting the reporter, and the record lands where the parent reads it.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString base = platform::AppFolders::cachesRoot();
    EXPECT_EXIT(
        {
            platform::AppFolders::setCachesRoot(base);
            CrashReporter::start(QStringLiteral("c2a7d04e16"), CrashReporter::Config{true, QStringLiteral("DEV")});
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    // The abort left one record named crash-…, whose text holds signal 6, the number of SIGABRT.
    const QStringList records = CrashReporter::records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().startsWith(QStringLiteral("crash-")));
    QFile record(CrashReporter::folderPath() + QLatin1Char('/') + records.first());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().contains("signal: 6"));

    // The next start reports that record instead of a second one.
    const QStringList found = CrashReporter::start(QStringLiteral("c2a7d04e16"), CrashReporter::Config{});
    EXPECT_EQ(found, records);
    // The folder still holds only that record, so the second start added nothing.
    EXPECT_EQ(CrashReporter::records(), records);
}
