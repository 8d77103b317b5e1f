#include "platform/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <iconv.h>

namespace platform {

namespace {
// capacity: the expected output size; the buffer doubles when it runs out.
std::optional<QByteArray> convert(const char *to, const char *from, const QByteArray &in, qsizetype capacity)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(capacity);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char *outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            ok = false; // EILSEQ or EINVAL: invalid or truncated input
            break;
        }
    }
    if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
        ok = false;
    const qsizetype used = outPtr - out.data();
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(used);
    return out;
}

// UTF-8 takes at most 3 bytes for a 2-byte GB 18030 character and at most 4
// for a 4-byte one, so one and a half times the input always suffices.
qsizetype utf8Bound(qsizetype gbSize)
{
    return gbSize + gbSize / 2 + 16;
}

// GB 18030 text is mostly ASCII (JSON keys, digits, punctuation), which it
// shares with UTF-8: ASCII runs are copied, and only the runs of multi-byte
// characters go through iconv. Nothing when a run is refused or looks
// unusual; the caller then converts the whole text in one go, so the result
// is always that of a plain iconv conversion.
std::optional<QByteArray> gb18030ToUtf8ByRuns(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(utf8Bound(bytes.size()));
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = in + bytes.size();
    char *outPtr = out.data();
    bool ok = true;
    while (in < end) {
        const unsigned char *run = in;
#ifdef __SSE2__
        while (end - in >= 16) {
            const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in)));
            if (high) {
                in += __builtin_ctz(unsigned(high));
                break;
            }
            in += 16;
        }
#endif
        while (in < end && *in < 0x80)
            ++in;
        std::memcpy(outPtr, run, size_t(in - run));
        outPtr += in - run;
        if (in == end)
            break;
        // Multi-byte characters: a lead byte 0x81-0xFE, then one trail byte,
        // or three more when the second byte is a digit.
        run = in;
        while (in < end && *in >= 0x80) {
            if (*in == 0x80 || *in == 0xFF) {
                ok = false;
                break;
            }
            const bool fourBytes = end - in >= 2 && in[1] >= '0' && in[1] <= '9';
            in += std::min<qsizetype>(fourBytes ? 4 : 2, end - in);
        }
        if (!ok)
            break;
        char *inPtr = const_cast<char *>(reinterpret_cast<const char *>(run));
        size_t inLeft = size_t(in - run);
        size_t outLeft = size_t(out.data() + out.size() - outPtr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
            ok = false;
            break;
        }
    }
    size_t outLeft = size_t(out.data() + out.size() - outPtr);
    if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
        ok = false;
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(outPtr - out.data());
    return out;
}
} // namespace

QByteArray encodeGb18030(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (auto out = convert("GB18030", "UTF-8", utf8, utf8.size() + 16))
        return *out;
    // iconv refuses a whole text for one character it has no form for (a few
    // private-use code points, lone surrogates): encode character by
    // character and put "?" for a refused one, so nothing else is lost.
    QByteArray bytes;
    const QList<uint> points = text.toUcs4();
    for (uint point : points) {
        // Built by hand: QString::fromUcs4 reads a leading U+FEFF as a byte
        // order mark and drops it.
        QString one;
        if (QChar::requiresSurrogates(point)) {
            one.append(QChar(QChar::highSurrogate(point)));
            one.append(QChar(QChar::lowSurrogate(point)));
        } else {
            one.append(QChar(char16_t(point)));
        }
        const auto part = convert("GB18030", "UTF-8", one.toUtf8(), 16);
        bytes += part ? *part : QByteArray("?");
    }
    return bytes;
}

std::optional<QByteArray> gb18030ToUtf8(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QByteArray();
    if (auto out = gb18030ToUtf8ByRuns(bytes))
        return out;
    return convert("UTF-8", "GB18030", bytes, utf8Bound(bytes.size()));
}

std::optional<QString> decodeGb18030(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const auto out = gb18030ToUtf8(bytes);
    if (!out)
        return std::nullopt;
    return QString::fromUtf8(*out);
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeReply(const QByteArray &bytes)
{
    if (auto utf8 = decodeUtf8(bytes))
        return utf8;
    return decodeGb18030(bytes);
}

} // namespace platform
