#include "foundation/PictureFiles.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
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

QPixmap read(const QString &path)
{
    if (path.isEmpty())
        return {};
    QCache<QString, Decoded> &decoded = decodedPictures();
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    if (const Decoded *kept = decoded.object(path)) {
        if (kept->size == info.size() && kept->modified == info.lastModified())
            return kept->picture;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        decoded.remove(path);
        return {};
    }
    auto *entry = new Decoded{QPixmap::fromImage(std::move(image)), info.size(), info.lastModified()};
    const QPixmap picture = entry->picture;
    const qint64 cost = qMax<qint64>(1, qint64(picture.width()) * picture.height() * 4 / 1024);
    decoded.insert(path, entry, cost);
    return picture;
}

} // namespace PictureFiles
