#pragma once
#include <QString>
#include <QStringList>

// Packs the files of one folder into a zip archive for the log upload.
class LogArchive
{
public:
    // Writes a zip at zipPath holding every regular file directly inside
    // folder, each named by its file name alone (UTF-8, flagged as such,
    // "made by" Unix). The archive is written beside its final place and
    // renamed over it, so a failed run leaves no half-written archive; an
    // earlier archive at zipPath is removed first either way, so it can never
    // be sent in place of a new one. False when the archive could not be made.
    static bool create(const QString &folder, const QString &zipPath);

    // The names create() puts into an archive of folder, in archive order.
    static QStringList entryNames(const QString &folder);
};
