#include "app/CoverPicture.h"

#include "platform/AppFolders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTimer>

#include <cstring>

namespace CoverPicture {

namespace {

// The copy: this header, then the image's bytes as QImage holds them. It
// names the file it was made from by the file's bytes (their size and a
// 64-bit hash), not by its time: a sync may bring a picture of the same
// size within the same clock tick. Its own pixels carry a hash too, so a
// copy damaged on the disk is decoded anew rather than shown.
struct Header
{
    char magic[8];
    qint64 sourceSize;
    quint64 sourceHash;
    quint64 pixelHash;
    qint32 width;
    qint32 height;
    qint32 format;
    qint32 bytesPerLine;
};
static_assert(sizeof(Header) == 48, "the header is written as it stands");
constexpr char MAGIC[8] = {'c', 'o', 'v', 'e', 'r', '0', '0', '2'};
constexpr qint32 MAX_SIDE = 8192; // a copy claiming more is not read
// A 64-bit hash of bytes that every process computes alike (Qt's qHash
// mixes in a seed of its own process), in the manner of xxHash64: four
// lanes of eight bytes a step, a few megabytes in about a millisecond.
quint64 hashOf(const char *bytes, qsizetype size)
{
    constexpr quint64 P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full, P3 = 0x165667B19E3779F9ull,
                      P4 = 0x85EBCA77C2B2AE63ull, P5 = 0x27D4EB2F165667C5ull;
    const auto rotl = [](quint64 x, int r) { return (x << r) | (x >> (64 - r)); };
    const auto word = [](const char *p) {
        quint64 w;
        std::memcpy(&w, p, 8);
        return w;
    };
    const auto round = [&](quint64 acc, quint64 w) { return rotl(acc + w * P2, 31) * P1; };
    const char *p = bytes;
    const char *const end = bytes + size;
    quint64 hash;
    if (size >= 32) {
        quint64 v1 = P1 + P2, v2 = P2, v3 = 0, v4 = 0 - P1;
        for (; end - p >= 32; p += 32) {
            v1 = round(v1, word(p));
            v2 = round(v2, word(p + 8));
            v3 = round(v3, word(p + 16));
            v4 = round(v4, word(p + 24));
        }
        hash = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
        for (const quint64 v : {v1, v2, v3, v4})
            hash = (hash ^ round(0, v)) * P1 + P4;
    } else {
        hash = P5;
    }
    hash += quint64(size);
    for (; end - p >= 8; p += 8)
        hash = rotl(hash ^ round(0, word(p)), 27) * P1 + P4;
    for (; p < end; ++p)
        hash = rotl(hash ^ (quint64(static_cast<unsigned char>(*p)) * P5), 11) * P1;
    hash ^= hash >> 33;
    hash *= P2;
    hash ^= hash >> 29;
    hash *= P3;
    hash ^= hash >> 32;
    return hash;
}

// The formats a JPEG decodes to; any other (one with a colour table, say)
// is neither kept nor taken from a copy.
bool isKeptFormat(int format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_Grayscale8;
}

// The copy, when it was made from these bytes and is whole.
QImage readCopy(const QByteArray &source)
{
    QFile file(copyPath());
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    Header header{};
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0 || header.sourceSize != source.size()
        || header.width <= 0 || header.height <= 0 || header.width > MAX_SIDE || header.height > MAX_SIDE
        || !isKeptFormat(header.format)
        || file.size() != qint64(sizeof header) + qint64(header.bytesPerLine) * header.height
        || header.sourceHash != hashOf(source.constData(), source.size()))
        return QImage();
    QImage image(header.width, header.height, QImage::Format(header.format));
    if (image.isNull() || image.bytesPerLine() != header.bytesPerLine)
        return QImage();
    char *const bits = reinterpret_cast<char *>(image.bits());
    if (file.read(bits, image.sizeInBytes()) != image.sizeInBytes()
        || hashOf(bits, image.sizeInBytes()) != header.pixelHash)
        return QImage();
    return image;
}

void writeCopy(const QByteArray &source, const QImage &image)
{
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.sourceSize = source.size();
    header.sourceHash = hashOf(source.constData(), source.size());
    header.pixelHash = hashOf(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    header.width = image.width();
    header.height = image.height();
    header.format = qint32(image.format());
    header.bytesPerLine = qint32(image.bytesPerLine());
    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    platform::writeFileAtomically(copyPath(), bytes);
}

} // namespace

QString copyPath()
{
    return platform::AppFolders::cachesRoot() + QStringLiteral("/cover-picture.bin");
}

QPixmap load(const QString &path)
{
    // The file's bytes (a few hundred kB): what the copy is checked against,
    // and what is decoded when there is no copy of them.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    const QByteArray source = file.readAll();
    file.close();
    QImage copy = readCopy(source);
    if (!copy.isNull())
        return QPixmap::fromImage(std::move(copy));
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    QImage picture = QImageReader(&buffer).read();
    if (picture.isNull())
        return QPixmap();
    // The copy is written once the screen is drawn.
    if (isKeptFormat(picture.format()))
        QTimer::singleShot(0, [source, picture] { writeCopy(source, picture); });
    return QPixmap::fromImage(std::move(picture));
}

} // namespace CoverPicture
