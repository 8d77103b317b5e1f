#include "platform/SettingsStore.h"

#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <cerrno>
#include <memory>
#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {
std::unique_ptr<QSettings> &store()
{
    static std::unique_ptr<QSettings> s;
    return s;
}
bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)) || pid == qint64(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The store writes under a lock file beside it. A stop at the wrong moment
// leaves that file behind: empty (between creating it and writing its
// owner) or naming a process that is gone. Left there, an empty one holds
// every write for 30 s until it counts as stale; so a lock that no running
// process owns is removed before the store opens. Nothing in this process
// writes the store before it is open, so a lock naming this process is a
// leftover too (a process number used again after a restart).
void removeStaleLock(const QString &lockPath)
{
    const QFileInfo info(lockPath);
    if (!info.exists() || !info.isFile())
        return;
    QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host;
    QString app;
    const bool stale = !lock.getLockInfo(&pid, &host, &app)
                       || ((host.isEmpty() || host == QSysInfo::machineHostName()) && !processRuns(pid));
    if (stale)
        QFile::remove(lockPath);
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
        removeStaleLock(filePath() + QStringLiteral(".lock"));
        removeUnfinishedSaves(AppFolders::configRoot());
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
