#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class PersistentStore;

// The application delegate: starts the crash reporter and the usage
// analytics, prepares and prunes the day-log folder, answers the lifecycle
// events and, at termination, opens the persistent store (creating its file
// when missing) and saves it when it holds changes.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "AppDelegate:";

    // Settings of the two local services; their built-in values are the defaults.
    static inline const QString SETTING_CRASH_APP_ID = QStringLiteral("CrashReporterAppId");
    static inline const QString SETTING_ANALYTICS_KEY = QStringLiteral("AnalyticsAppKey");
    static inline const QString SETTING_ANALYTICS_CHANNEL = QStringLiteral("AnalyticsChannel");
    static inline const QString DEFAULT_CRASH_APP_ID = QStringLiteral("c2a7d04e16");
    static inline const QString DEFAULT_ANALYTICS_KEY = QStringLiteral("a4e1907bd3c6f2580e9d7b41");
    static inline const QString DEFAULT_ANALYTICS_CHANNEL = QStringLiteral("App Store");
    // Secure-store item of the application-scoped device id.
    static inline const QString VENDOR_ID_KEY = QStringLiteral("VENDOR_ID");
    static inline const QString STORE_FILE_NAME = QStringLiteral("SingleViewCoreData.sqlite");
    static inline const QString MODEL_NAME = QStringLiteral("kitora_pad1_2");
    // Where the application keeps its folders and settings when not the
    // user's standard locations: "--root DIR" (or "--root=DIR") on the
    // command line, else the environment variable APP_MENU_ROOT.
    static inline const char *ROOT_ENV = "APP_MENU_ROOT";
    // Set only by the start-up benchmark and a test of quitting: the
    // application prints how long after start the cover screen was first
    // painted, then quits.
    static inline const char *BENCH_QUIT_ENV = "APP_MENU_BENCH_QUIT_ON_COVER";

    AppDelegate();
    ~AppDelegate() override;

    // The process entry: the application object, the roots, the launch, the
    // main window with the loading screen, the event loop and termination.
    // registerScreens (optional) registers the screens of the other folders.
    static int run(int argc, char **argv, const std::function<void()> &registerScreens = {});

    // Applies the root option of the arguments or the environment; returns
    // the root used, empty when the standard locations stay.
    static QString applyRootOption(const QStringList &arguments);

    // The launch steps; options are not read. Returns true.
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions = {});
    // Removes the temporary files of saves that a stop interrupted, from
    // the secure store's folder and the working folders (the first launch step).
    static void removeUnfinishedSaves();
    void startCrashReporting();
    void startUsageAnalytics();

    void applicationDidReceiveMemoryWarning();
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate();

    // The persistent store, made on first use: opening it creates the file
    // in the documents folder when missing.
    QString applicationDocumentsDirectory() const;
    PersistentStore *persistentStoreCoordinator();
    // Opens the store (the termination's step) and saves its changes.
    void saveContext();

    // The application-scoped device id: a random UUID made once and kept in
    // the secure store.
    static QString deviceId();

private:
    std::unique_ptr<PersistentStore> m_store;
    bool m_storeFailed = false;
    bool m_terminated = false;
};
