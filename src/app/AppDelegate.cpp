#include "app/AppDelegate.h"

#include "foundation/AppConsole.h"
#include "app/AppScreens.h"
#include "app/CrashReporter.h"
#include "app/LoadingViewCtl.h"
#include "app/PersistentStore.h"
#include "app/UsageAnalytics.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/AppFolders.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QUuid>
#include <QtDebug>
#include <clocale>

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

int AppDelegate::run(int argc, char **argv, const std::function<void()> &registerScreens)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("vornelix"));
    QApplication::setApplicationName(QStringLiteral("app_menu"));
    // Numbers in request texts and files are always written with a '.'.
    std::setlocale(LC_NUMERIC, "C");

    applyRootOption(QCoreApplication::arguments());
    registerAppScreens();
    if (registerScreens)
        registerScreens();

    AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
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
    PersistentStore *store = persistentStoreCoordinator();
    if (!store || !store->hasChanges())
        return;
    QString error;
    if (!store->save(&error))
        qWarning().noquote() << QStringLiteral("Unresolved error ") + error + QStringLiteral(", {}");
}
