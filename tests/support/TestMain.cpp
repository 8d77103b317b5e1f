// One QApplication on the offscreen platform with a single 1024 x 768 screen,
// so every scaled frame is computed as on the tablet.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/QtTranslations.h"
#include "support/ScrollSweep.h"
#include "support/TestEnv.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MENU_OFFSCREEN_CONFIG);
    qputenv("QT_QPA_FONTDIR", "/usr/share/fonts");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtimeDir;
        QFile::setPermissions(runtimeDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("vornelix-tests"));
    QApplication::setApplicationName(QStringLiteral("app_menu-tests"));
    // Qt's own texts in the language the tablet shows them in.
    platform::installQtTranslations();
    testing::InitGoogleTest(&argc, argv);
    testsupport::installTestRoots();
    // The application records no alert or overlay text; the tests read them.
    platform::Alerts::setRecordHistory(true);
    platform::ProgressOverlay::setRecordTextHistory(true);
    // Every scroll area any screen test shows must scroll under a finger.
    testsupport::installScrollSweep();
    return RUN_ALL_TESTS();
}
