/*
 * Keeps the decoded cover picture as a raw pixel dump in the caches folder. load tries readCopy,
 * which accepts the copy only when its header matches the source file's size and change time and
 * describes a bounded, well-formed image; otherwise it decodes the file with QImageReader and
 * queues writeCopy on the event loop. The header is a plain struct written and read byte for byte,
 * so a copy only reads back under the same struct layout and byte order.
 */
#include "app/CoverPicture.h"

#include "platform/AppFolders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTimer>

#include <cstring>

namespace CoverPicture {

namespace {

// The copy: this header, then the image's bytes as QImage holds them.
struct Header
{
    // Eight bytes compared with memcmp, with no terminator.
    char magic[8];
    qint64 sourceSize;
    qint64 sourceChanged; // ms since the epoch
    qint32 width;
    qint32 height;
    qint32 format;
    // Stored so the file size can be checked and the new image's stride must match it before
    // pixels are copied in.
    qint32 bytesPerLine;
};
constexpr char MAGIC[8] = {'c', 'o', 'v', 'e', 'r', '0', '0', '1'};
// Caps the allocation a damaged header could request.
constexpr qint32 MAX_SIDE = 8192; // a copy claiming more is not read

Header headerFor(const QFileInfo &source, const QImage &image)
{
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.sourceSize = source.size();
    header.sourceChanged = source.lastModified().toMSecsSinceEpoch();
    header.width = image.width();
    header.height = image.height();
    header.format = qint32(image.format());
    header.bytesPerLine = qint32(image.bytesPerLine());
    return header;
}

// The copy, when it was made from this file.
QImage readCopy(const QFileInfo &source)
{
    QFile file(copyPath());
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    Header header{};
    // Any failed check returns a null image, which makes load decode the file. The size must be
    // exact: a 1024 x 768 image at 4 bytes per pixel needs 4096 * 768 = 3,145,728 bytes after the
    // header.
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0 || header.sourceSize != source.size()
        || header.sourceChanged != source.lastModified().toMSecsSinceEpoch() || header.width <= 0
        || header.height <= 0 || header.width > MAX_SIDE || header.height > MAX_SIDE
        || header.format <= QImage::Format_Invalid || header.format >= QImage::NImageFormats
        || file.size() != qint64(sizeof header) + qint64(header.bytesPerLine) * header.height)
        return QImage();
    QImage image(header.width, header.height, QImage::Format(header.format));
    // A format value in range that QImage cannot allocate, or a different stride, rejects the
    // copy.
    if (image.isNull() || image.bytesPerLine() != header.bytesPerLine)
        return QImage();
    if (file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return QImage();
    return image;
}

void writeCopy(const QFileInfo &source, const QImage &image)
{
    const Header header = headerFor(source, image);
    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    // Header and pixels go out as one byte array, replacing any earlier copy at the same path.
    platform::writeFileAtomically(copyPath(), bytes);
}

} // namespace

QString copyPath()
{
    // A single copy, shared by whichever picture was loaded last.
    return platform::AppFolders::cachesRoot() + QStringLiteral("/cover-picture.bin");
}

QPixmap load(const QString &path)
{
    const QFileInfo source(path);
    QImage copy = readCopy(source);
    if (!copy.isNull())
        return QPixmap::fromImage(std::move(copy));
    QImage picture = QImageReader(path).read();
    // A missing or undecodable file returns a null pixmap and schedules no copy.
    if (picture.isNull())
        return QPixmap();
    // The copy is written once the screen is drawn.
    QTimer::singleShot(0, [source, picture] { writeCopy(source, picture); });
    // The lambda holds its own reference to the implicitly shared QImage, so moving picture here
    // leaves the queued write its pixels.
    return QPixmap::fromImage(std::move(picture));
}

} // namespace CoverPicture
