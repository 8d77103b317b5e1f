#include "platform/SettingsStore.h"

#include "platform/AppFolders.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<QSettings> &store()
{
    static std::unique_ptr<QSettings> s;
    return s;
}
} // namespace

QString SettingsStore::filePath()
{
    return AppFolders::configRoot() + QStringLiteral("/app_menu.ini");
}

QSettings &SettingsStore::settings()
{
    auto &s = store();
    if (!s) {
        QDir().mkpath(AppFolders::configRoot());
        s = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    }
    return *s;
}

bool SettingsStore::contains(const QString &key) { return settings().contains(key); }
QVariant SettingsStore::value(const QString &key) { return settings().value(key); }

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    settings().setValue(key, value);
    settings().sync();
}

void SettingsStore::remove(const QString &key)
{
    settings().remove(key);
    settings().sync();
}

void SettingsStore::clear()
{
    settings().clear();
    settings().sync();
}

void SettingsStore::reopen() { store().reset(); }

} // namespace platform
