/*
 * Chooses the application's folders and writes files so that a file under its final name is either
 * the old one or the new one, never a partial write. Each root is the path set for it, or Qt's
 * writable standard location when nothing is set; useBase points all four roots under one folder.
 * Writes go through QSaveFile, which writes a temporary file and renames it on commit.
 * removeUnfinishedSaves deletes temporary files that a write never finished.
 */
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>

namespace platform {

namespace {
struct Roots
{
    QString documents, caches, data, config;
};
Roots &roots()
{
    static Roots r;
    return r;
}
// An empty setting means the default, so setting "" goes back to the standard location.
QString orDefault(const QString &set, QStandardPaths::StandardLocation loc, const QString &suffix)
{
    if (!set.isEmpty())
        return set;
    return QStandardPaths::writableLocation(loc) + suffix;
}
} // namespace

// Documents lives in a "/Documents" subfolder of the app data location, while the data root is
// that location itself.
QString AppFolders::documentsRoot() { return orDefault(roots().documents, QStandardPaths::AppDataLocation, QStringLiteral("/Documents")); }
QString AppFolders::cachesRoot() { return orDefault(roots().caches, QStandardPaths::CacheLocation, QString()); }
QString AppFolders::dataRoot() { return orDefault(roots().data, QStandardPaths::AppDataLocation, QString()); }
QString AppFolders::configRoot() { return orDefault(roots().config, QStandardPaths::AppConfigLocation, QString()); }

void AppFolders::setDocumentsRoot(const QString &path) { roots().documents = path; }
void AppFolders::setCachesRoot(const QString &path) { roots().caches = path; }
void AppFolders::setDataRoot(const QString &path) { roots().data = path; }
void AppFolders::setConfigRoot(const QString &path) { roots().config = path; }

// Example: the base "/tmp/t" gives "/tmp/t/documents", "/tmp/t/caches", "/tmp/t/data" and
// "/tmp/t/config".
void AppFolders::useBase(const QString &base)
{
    setDocumentsRoot(base + QStringLiteral("/documents"));
    setCachesRoot(base + QStringLiteral("/caches"));
    setDataRoot(base + QStringLiteral("/data"));
    setConfigRoot(base + QStringLiteral("/config"));
}

// Accepts exactly one plain name: for example "dish.jpg" passes, while "a/b", "a\\b", ".", ".."
// and "" fail, as does any name containing a NUL character.
bool isSinglePathComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            return false;
    }
    return true;
}

namespace {
bool writeAtomically(const QString &path, const QByteArray &data, std::optional<QFileDevice::Permissions> permissions)
{
    // The parent folder is made first; mkpath's result is not checked, so a missing folder shows
    // up as a failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile applies this to its temporary file, before the rename.
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return false;
    }
    // On a short write cancelWriting discards the temporary file, and the target keeps its old
    // contents.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    // Only commit renames the temporary file over the target; its result is the write's result.
    return file.commit();
}
} // namespace

void removeUnfinishedSaves(const QString &folder)
{
    // The final name keeps its extension and QSaveFile adds ".XXXXXX".
    static const QRegularExpression leftover(QStringLiteral("^[^/]+\\.[^./]+\\.[A-Za-z0-9]{6}$"));
    // Hidden and system files are listed too, and symbolic links are skipped.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch())
            QFile::remove(folder + QLatin1Char('/') + name);
    }
}

bool writeFileAtomically(const QString &path, const QByteArray &data)
{
    return writeAtomically(path, data, std::nullopt);
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    return writeAtomically(path, data, permissions);
}

} // namespace platform
