#include "net/StagedFile.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

// The staged bytes are read in pieces of about this size.
constexpr qint64 kPiece = 1 << 20;

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kGb18030Bom("\x84\x31\x95\x33", 4);

// How much of piece ends in whole UTF-8 sequences: a sequence cut at the
// end waits for the next piece. (Broken bytes are left to the decoder.)
qsizetype wholeUtf8(const QByteArray &piece)
{
    const qsizetype size = piece.size();
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(piece[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte
        const qsizetype length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

// How much of piece ends in whole GB 18030 characters, walked from its start
// (where a character begins): a lead byte 0x81 to 0xFE begins two bytes, or
// four when a digit follows it. (Broken bytes are left to the decoder.)
qsizetype wholeGb18030(const QByteArray &piece)
{
    const qsizetype size = piece.size();
    qsizetype at = 0;
    while (at < size) {
        const auto byte = static_cast<unsigned char>(piece[at]);
        qsizetype length = 1;
        if (byte >= 0x81 && byte <= 0xFE) {
            if (at + 1 == size)
                break;
            const auto next = static_cast<unsigned char>(piece[at + 1]);
            length = next >= 0x30 && next <= 0x39 ? 4 : 2;
        }
        if (at + length > size)
            break;
        at += length;
    }
    return at;
}

bool hasHighByte(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// Finds a marker in text that comes in pieces, also across two pieces.
class MarkerSearch
{
public:
    explicit MarkerSearch(const QByteArray &marker) : m_marker(marker) {}
    void add(const QByteArray &piece)
    {
        if (m_found || m_marker.isEmpty())
            return;
        const qsizetype keep = m_marker.size() - 1;
        if ((m_tail + piece.left(keep)).contains(m_marker) || piece.contains(m_marker)) {
            m_found = true;
            return;
        }
        m_tail = piece.size() >= keep ? piece.right(keep) : (m_tail + piece).right(keep);
    }
    bool found() const { return m_found; }

private:
    QByteArray m_marker;
    QByteArray m_tail;
    bool m_found = false;
};

// Reads file from its start in pieces that end in whole characters and
// hands each to take; false when take refuses one, reading fails or the
// file ends inside a character. `whole` tells how much of a piece ends in
// whole characters.
bool readWhole(QFile &file, const std::function<qsizetype(const QByteArray &)> &whole,
               const std::function<bool(const QByteArray &)> &take)
{
    if (!file.seek(0))
        return false;
    QByteArray carry;
    for (;;) {
        const QByteArray read = file.read(kPiece);
        if (read.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        if (read.isEmpty())
            return carry.isEmpty();
        QByteArray piece = carry.isEmpty() ? read : carry + read;
        const qsizetype cut = whole(piece);
        carry = piece.mid(cut);
        piece.truncate(cut);
        if (!piece.isEmpty() && !take(piece))
            return false;
    }
}

} // namespace

StagedFile::StagedFile(const QString &target) : m_target(target) {}

StagedFile::~StagedFile()
{
    if (!m_stored && m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
}

bool StagedFile::open()
{
    const QFileInfo info(m_target);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString name = m_target + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
        m_file.setFileName(name);
        if (m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly))
            return true;
        if (m_file.error() != QFileDevice::OpenError || !QFileInfo::exists(name))
            return false; // not a name taken already
    }
    return false;
}

bool StagedFile::append(const char *data, qint64 size)
{
    if (m_writeFailed || !m_file.isOpen() || m_file.write(data, size) != size) {
        m_writeFailed = true;
        return false;
    }
    return true;
}

StagedFile::Scan StagedFile::scan(const QByteArray &marker, qsizetype headChars)
{
    Scan scan;
    if (m_writeFailed || !m_file.flush() || !m_file.seek(0))
        return scan;
    const QByteArray start = m_file.read(4);

    // UTF-8 first: decoded as it is checked, for the head and the length.
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        MarkerSearch search(marker);
        Scan utf8;
        utf8.encoding = Encoding::Utf8;
        utf8.bom = start.startsWith(kUtf8Bom);
        const bool ok = readWhole(m_file, wholeUtf8, [&](const QByteArray &piece) {
            if (utf8.ascii && hasHighByte(piece))
                utf8.ascii = false;
            search.add(piece);
            const QString text = decoder.decode(piece);
            if (decoder.hasError())
                return false;
            utf8.length += text.size();
            if (utf8.head.size() < headChars)
                utf8.head += text.left(headChars - utf8.head.size());
            return true;
        });
        if (ok) {
            utf8.found = search.found();
            return utf8;
        }
    }

    // Else GB 18030, checked through its UTF-8, where the marker is sought.
    MarkerSearch search(marker);
    Scan gb;
    gb.encoding = Encoding::Gb18030;
    gb.ascii = false;
    gb.bom = start.startsWith(kGb18030Bom);
    const bool ok = readWhole(m_file, wholeGb18030, [&](const QByteArray &piece) {
        const std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(piece);
        if (!utf8)
            return false;
        search.add(*utf8);
        return true;
    });
    if (!ok)
        return Scan{};
    gb.found = search.found();
    return gb;
}

bool StagedFile::store(const Scan &scan, Encoding encoding)
{
    if (m_writeFailed || scan.encoding == Encoding::Invalid || !m_file.flush())
        return false;
    if (scan.bom || (!scan.ascii && scan.encoding != encoding))
        return rewrite(scan, encoding);
    // The bytes are the text already: they take the target's name once they
    // are on the disk (as QSaveFile does), so a power cut right after cannot
    // leave a short file in place of a good one.
    const QString staged = m_file.fileName();
    const bool onDisk = ::fsync(m_file.handle()) == 0 || errno == EINVAL; // EINVAL: nothing to sync here
    m_file.close();
    m_stored = onDisk
               && std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(m_target).constData()) == 0;
    if (!m_stored)
        QFile::remove(staged);
    return m_stored;
}

// The text decoded and encoded anew, a leading byte order mark left out, as
// a whole decoding and encoding of it would give.
bool StagedFile::rewrite(const Scan &scan, Encoding encoding)
{
    QSaveFile out(m_target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8); // drops the byte order mark at the start only
    bool written = true;
    const auto put = [&](const QString &text) {
        const QByteArray bytes = encoding == Encoding::Utf8 ? text.toUtf8() : platform::encodeGb18030(text);
        written = written && out.write(bytes) == bytes.size();
        return written;
    };
    bool ok = false;
    if (scan.encoding == Encoding::Utf8) {
        ok = readWhole(m_file, wholeUtf8, [&](const QByteArray &piece) { return put(decoder.decode(piece)); });
    } else {
        ok = readWhole(m_file, wholeGb18030, [&](const QByteArray &piece) {
            const std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(piece);
            return utf8 && put(decoder.decode(*utf8));
        });
    }
    if (!ok || !written || !out.commit())
        return false;
    m_file.close();
    m_file.remove();
    m_stored = true;
    return true;
}
