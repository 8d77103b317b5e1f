#pragma once
#include <QFileDevice>
#include <QString>

namespace platform {

// The application's folders. The documents root plays the role of the
// tablet's "Documents" folder, the caches root that of its caches folder.
// Each root can be overridden (tests point them at a temporary folder).
class AppFolders
{
public:
    static QString documentsRoot();
    static QString cachesRoot();
    static QString dataRoot();   // private data: the secure store lives here
    static QString configRoot(); // the settings store's INI file lives here

    static void setDocumentsRoot(const QString &path);
    static void setCachesRoot(const QString &path);
    static void setDataRoot(const QString &path);
    static void setConfigRoot(const QString &path);

    // Points all four roots below one folder (documents/, caches/, data/, config/).
    static void useBase(const QString &base);
};

// True when name can be joined to a folder as one path component: not empty,
// not "." or "..", and free of '/', '\\' and NUL.
bool isSinglePathComponent(const QString &name);

// Writes data to path through a temporary file and a rename, so a reader
// never sees a half-written file. Creates missing parent folders.
bool writeFileAtomically(const QString &path, const QByteArray &data);
// The same, with the file's permissions set before it takes the final name,
// so the file is never readable by others even for a moment.
bool writeFileAtomically(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions);

// Removes the temporary files that writeFileAtomically (and every other
// save through QSaveFile) leaves beside its file when the process stops
// between writing the data and renaming it into place: files of folder
// named after a file with an extension, then '.' and six letters or digits
// ("keychain.json.eHNIHR"). Call at start, before anything saves there.
void removeUnfinishedSaves(const QString &folder);

} // namespace platform
