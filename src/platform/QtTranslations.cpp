/*
 * Installs Qt's own Chinese catalogue in the running application, and a later call replaces it;
 * g_installed remembers the translator between calls.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {

namespace {
QPointer<QTranslator> g_installed;
} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations(const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The old catalogue goes before the new one loads, so a failed load leaves Qt in English.
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
    }
    // The application owns the translator, so the guarded pointer clears when the application is
    // destroyed.
    auto *translator = new QTranslator(app);
    if (!translator->load(QLatin1String(QT_TRANSLATION), folder.isEmpty() ? qtTranslationsFolder() : folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_installed = translator;
    return true;
}

} // namespace platform
