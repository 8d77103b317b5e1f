#include "app/AppDelegate.h"

#include "foundation/AppConsole.h"
#include "app/AppScreens.h"
#include "app/CrashReporter.h"
#include "app/LoadingViewCtl.h"
#include "basedata/MenuLoadGate.h"
#include "app/PersistentStore.h"
#include "app/UsageAnalytics.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/AppFolders.h"
#include "platform/QtTranslations.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QGuiApplication>
#include <QUuid>
#include <QtDebug>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <memory>

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

QString AppDelegate::applyRootOption(const QStringList &arguments)
{
    QString root;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--root") && i + 1 < arguments.size()) {
            root = arguments[i + 1];
            break;
        }
        if (arg.startsWith(QLatin1String("--root="))) {
            root = arg.mid(7);
            break;
        }
    }
    if (root.isEmpty())
        root = qEnvironmentVariable(ROOT_ENV);
    if (root.isEmpty())
        return QString();
    root = QDir(root).absolutePath();
    QDir().mkpath(root);
    platform::AppFolders::useBase(root);
    platform::SettingsStore::reopen();
    return root;
}

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The start-up benchmark's way in: once a cover screen has been painted,
// its time since start goes to standard output and the application quits
// (with the value "loaded", once the stored menu has been read too).
class QuitAfterCoverPaint : public QObject
{
public:
    explicit QuitAfterCoverPaint(const QElapsedTimer &started) : m_started(started) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->inherits("CoverViewCtl")) {
            m_done = true;
            QTimer::singleShot(0, qApp, [ms = m_started.elapsed()] {
                // The monotonic clock, which the benchmark shares, and the
                // time since this process entered main.
                std::printf("painted at %lld ns; cover painted %lld ms after start\n", monotonicNs(),
                            static_cast<long long>(ms));
                std::fflush(stdout);
                // "loaded": also the stored menu, read after the cover's first frame.
                if (qgetenv(AppDelegate::BENCH_QUIT_ENV) != "loaded") {
                    // Quits now: what the paint left queued (the menu's
                    // read) is dropped.
                    QCoreApplication::removePostedEvents(nullptr);
                    QCoreApplication::quit();
                    return;
                }
                MenuLoadGate::whenLoaded([](bool) {
                    std::printf("menu read at %lld ns\n", monotonicNs());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

private:
    QElapsedTimer m_started;
    bool m_done = false;
};

} // namespace

int AppDelegate::run(int argc, char **argv, const std::function<void()> &registerScreens)
{
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    std::unique_ptr<QuitAfterCoverPaint> benchQuit;
    if (qEnvironmentVariableIsSet(BENCH_QUIT_ENV)) {
        benchQuit = std::make_unique<QuitAfterCoverPaint>(started);
        app.installEventFilter(benchQuit.get());
    }
    QApplication::setOrganizationName(QStringLiteral("vornelix"));
    QApplication::setApplicationName(QStringLiteral("app_menu"));
    // Numbers in request texts and files are always written with a '.'.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own texts (a socket's error in an alert) in the tablet's language;
    // without the catalogue they stay English and nothing else changes.
    if (!platform::installQtTranslations())
        appConsole(QStringLiteral("Qt 的中文翻译未找到：") + platform::qtTranslationsFolder());

    applyRootOption(QCoreApplication::arguments());
    registerAppScreens();
    if (registerScreens)
        registerScreens();

    AppDelegate delegate;
    // Crash reporter, analytics and log pruning run once the loading screen
    // has been painted, before the menu is read.
    LoadingViewCtl::setLaunchWork([&delegate] { delegate.didFinishLaunchingWithOptions(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         switch (state) {
                         case Qt::ApplicationActive:
                             delegate.applicationDidBecomeActive();
                             break;
                         case Qt::ApplicationInactive:
                             delegate.applicationWillResignActive();
                             break;
                         default:
                             delegate.applicationDidEnterBackground();
                             break;
                         }
                     });

    QWidget *window = platform::ScreenHost::window();
    window->setWindowTitle(QStringLiteral("点菜"));
    platform::Screen *loading = platform::ScreenRegistry::create(QLatin1String(LoadingViewCtl::TAG));
    if (!loading)
        loading = new LoadingViewCtl;
    loading->makeRoot();
    window->show();
    const int code = app.exec();
    delegate.applicationWillTerminate();
    return code;
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &)
{
    removeUnfinishedSaves();
    startCrashReporting();
    startUsageAnalytics();
    const QString logFolder = LogFile::folderPath();
    LogFile::createFolder(logFolder);
    LogFile::removeOldFiles(logFolder);
    return true;
}

void AppDelegate::removeUnfinishedSaves()
{
    // The settings store cleans its own folder when it opens.
    for (const QString &folder : {platform::AppFolders::dataRoot(), MenuTools::getBaseDataDir(),
                                  MenuTools::getFuncDataDir(), MenuTools::getConfigDir(), MenuTools::getDownLoadDir()})
        platform::removeUnfinishedSaves(folder);
}

QString AppDelegate::deviceId()
{
    QString id = VornsKeyChainHelper::load(VENDOR_ID_KEY).trimmed();
    if (QUuid::fromString(id).isNull()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        VornsKeyChainHelper::save(id, VENDOR_ID_KEY);
    }
    return id;
}

void AppDelegate::startCrashReporting()
{
    CrashReporter::Config config;
    config.unexpectedTerminationDetection = true;
    config.deviceId = deviceId();
    const QStringList previous =
        CrashReporter::start(Preference::getInfoStr(SETTING_CRASH_APP_ID, DEFAULT_CRASH_APP_ID), config);
    for (const QString &record : previous)
        appConsole(QStringLiteral("previous run ended abnormally: ") + record);
    // Handed to the analytics once it has started.
    setProperty("previousCrashRecords", previous);
}

void AppDelegate::startUsageAnalytics()
{
    UsageAnalytics::start(Preference::getInfoStr(SETTING_ANALYTICS_KEY, DEFAULT_ANALYTICS_KEY),
                          Preference::getInfoStr(SETTING_ANALYTICS_CHANNEL, DEFAULT_ANALYTICS_CHANNEL));
    UsageAnalytics::setLogEnabled(true);
    UsageAnalytics::setCrashReportEnabled(true);
    for (const QString &record : property("previousCrashRecords").toStringList())
        UsageAnalytics::event(QStringLiteral("crash"), record);
}

void AppDelegate::applicationDidReceiveMemoryWarning()
{
    appConsole(QStringLiteral("applicationDidReceiveMemoryWarning"));
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    saveContext();
    UsageAnalytics::event(QStringLiteral("terminate"));
    CrashReporter::finish();
}

QString AppDelegate::applicationDocumentsDirectory() const
{
    return platform::AppFolders::documentsRoot();
}

PersistentStore *AppDelegate::persistentStoreCoordinator()
{
    if (!m_store && !m_storeFailed) {
        auto store = std::make_unique<PersistentStore>(
            applicationDocumentsDirectory() + QLatin1Char('/') + STORE_FILE_NAME, MODEL_NAME);
        QString error;
        if (store->open(&error)) {
            m_store = std::move(store);
        } else {
            m_storeFailed = true;
            // The error the store reports, wrapped as the application's own.
            const QString userInfo =
                QStringLiteral("{description: Failed to initialize the application's saved data; "
                               "reason: There was an error creating or loading the application's saved data.; "
                               "underlying error: ")
                + error + QStringLiteral("}");
            qWarning().noquote() << QStringLiteral("Unresolved error YOUR_ERROR_DOMAIN 9999") + QStringLiteral(", ")
                    + userInfo;
        }
    }
    return m_store.get();
}

void AppDelegate::saveContext()
{
    // The store is opened here, at the latest: its file is made when missing
    // and kept as it is when present. Nothing writes objects to it, so it
    // holds no changes to save.
    PersistentStore *store = persistentStoreCoordinator();
    if (!store || !store->hasChanges())
        return;
    QString error;
    if (!store->save(&error))
        qWarning().noquote() << QStringLiteral("Unresolved error ") + error + QStringLiteral(", {}");
}
