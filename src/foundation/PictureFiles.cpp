/*
 * Keeps decoded dish pictures in one process-wide cache keyed by path. Each entry records the
 * file's size and modification time, so a file that has changed is decoded again. read checks that
 * the path is a file, asks kept for a matching entry, and otherwise decodes with decode and stores
 * the result through keep. Cost is counted in KB against a 64 MB budget.
 */
#include "foundation/PictureFiles.h"

#include <QCache>
#include <QDateTime>
#include <QImageReader>

namespace PictureFiles {

namespace {
struct Decoded
{
    QPixmap picture;
    qint64 size = -1;
    QDateTime modified;
};

QCache<QString, Decoded> &decodedPictures()
{
    static QCache<QString, Decoded> decoded(64 * 1024); // cost in KB
    return decoded;
}
} // namespace

void clearCache() { decodedPictures().clear(); }

QImage decode(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

QPixmap kept(const QString &path, const QFileInfo &info)
{
    const Decoded *entry = decodedPictures().object(path);
    // A size or time mismatch means the file changed, so the old entry is not handed out.
    if (entry && entry->size == info.size() && entry->modified == info.lastModified())
        return entry->picture;
    return {};
}

void keep(const QString &path, const QFileInfo &info, const QPixmap &picture)
{
    auto *entry = new Decoded{picture, info.size(), info.lastModified()};
    // Cost is the RGBA size in KB: a 200 x 150 picture costs 200*150*4/1024 = 117. The floor of 1
    // keeps tiny pictures from costing nothing.
    const qint64 cost = qMax<qint64>(1, qint64(picture.width()) * picture.height() * 4 / 1024);
    decodedPictures().insert(path, entry, cost);
}

QPixmap read(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    if (QPixmap picture = kept(path, info); !picture.isNull())
        return picture;
    QImage image = decode(path);
    if (image.isNull()) {
        // Drops any entry kept for an earlier state of the file.
        decodedPictures().remove(path);
        return {};
    }
    const QPixmap picture = QPixmap::fromImage(std::move(image));
    keep(path, info, picture);
    return picture;
}

} // namespace PictureFiles
