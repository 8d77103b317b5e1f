/*
 * create() writes into a ".part" file beside the target through minizip. It adds each name from
 * entryNames() with addFile, which streams the file in chunks as a deflated entry carrying its
 * modification time and a Unix file mode. The part is renamed to zipPath only when every entry and
 * the archive's closing succeed; any failure deletes the part and returns false.
 */
#include "app/LogArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <minizip/zip.h>

namespace {
// "Version made by": high byte 3 = Unix, low byte 20 = zip 2.0.
constexpr uLong kMadeByUnix = (3u << 8) | 20u;
// General purpose flag bit 11: names and comments are UTF-8.
constexpr uLong kFlagUtf8 = 1u << 11;
// Reading in 64 KiB pieces keeps memory use flat however large a log file is.
constexpr int kChunk = 64 * 1024;

zip_fileinfo fileInfoFor(const QFileInfo &info)
{
    zip_fileinfo zi{};
    const QDateTime modified = info.lastModified();
    const QDate d = modified.date();
    const QTime t = modified.time();
    // minizip turns these fields into a DOS date and time; its month counts from 0, hence the
    // minus one.
    zi.tmz_date.tm_year = uInt(d.year());
    zi.tmz_date.tm_mon = uInt(d.month() - 1);
    zi.tmz_date.tm_mday = uInt(d.day());
    zi.tmz_date.tm_hour = uInt(t.hour());
    zi.tmz_date.tm_min = uInt(t.minute());
    zi.tmz_date.tm_sec = uInt(t.second());
    // Unix mode in the high half of the external attributes: a plain file, rw-r--r--.
    zi.external_fa = uLong(0100644) << 16;
    return zi;
}

bool addFile(zipFile zf, const QFileInfo &info)
{
    QFile in(info.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = info.fileName().toUtf8();
    const zip_fileinfo zi = fileInfoFor(info);
    // Negative window bits give raw deflate data, as zip entries need. The last argument makes the
    // entry zip64 once the file size reaches the 32-bit limit.
    if (zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, kMadeByUnix, kFlagUtf8, info.size() >= 0xffffffffLL ? 1 : 0)
        != ZIP_OK)
        return false;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk with no error only means end of data, and the loop ends on atEnd.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else if (!chunk.isEmpty() && zipWriteInFileInZip(zf, chunk.constData(), unsigned(chunk.size())) != ZIP_OK)
            ok = false;
    }
    // The entry is closed even after a failed read or write, before zipClose finishes the archive.
    if (zipCloseFileInZip(zf) != ZIP_OK)
        ok = false;
    return ok;
}
} // namespace

QStringList LogArchive::entryNames(const QString &folder)
{
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                             QDir::Name);
    for (const QFileInfo &info : entries) {
        // Hidden files are included by the filter, but symbolic links and anything that is not a
        // regular file are left out.
        if (info.isFile() && !info.isSymLink())
            names.append(info.fileName());
    }
    return names;
}

bool LogArchive::create(const QString &folder, const QString &zipPath)
{
    // Removed before any check, so a failed call leaves nothing at zipPath.
    QFile::remove(zipPath);
    if (!QFileInfo(folder).isDir())
        return false;
    const QString partPath = zipPath + QStringLiteral(".part");
    QFile::remove(partPath);
    QDir().mkpath(QFileInfo(zipPath).absolutePath());

    zipFile zf = zipOpen64(QFile::encodeName(partPath).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    const QDir dir(folder);
    for (const QString &name : entryNames(folder)) {
        if (!addFile(zf, QFileInfo(dir.filePath(name)))) {
            ok = false;
            break;
        }
    }
    if (zipClose(zf, nullptr) != ZIP_OK)
        ok = false;
    // QFile::rename does not overwrite, so the earlier removal of zipPath is what lets this rename
    // succeed.
    if (!ok || !QFile::rename(partPath, zipPath)) {
        QFile::remove(partPath);
        return false;
    }
    return true;
}
