#include "platform/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <cerrno>
#include <cstdint>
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

// The two-byte characters of GB 18030 (lead byte 0x81-0xFE, trail byte
// 0x40-0x7E or 0x80-0xFE) with their UTF-8, taken from iconv once per
// process, so that the common characters of a text need no iconv call.
class TwoByteTable
{
public:
    static TwoByteTable &instance()
    {
        static TwoByteTable table;
        return table;
    }

    // The UTF-8 of lead and trail in the low bytes of utf8, and its length;
    // a length of 0 when the pair is not one character iconv decodes.
    struct Entry
    {
        uint32_t utf8 = 0;
        uint8_t length = 0;
    };
    // Each pair is asked of iconv the first time it is met and kept: a short
    // text pays for the characters it holds, not for all 24,000 pairs.
    Entry at(unsigned char lead, unsigned char trail)
    {
        std::atomic<uint64_t> &slot = m_entries[size_t(lead - 0x81) * TRAILS + size_t(trail - 0x40)];
        uint64_t packed = slot.load(std::memory_order_relaxed);
        if (packed == 0) {
            packed = compute(lead, trail);
            slot.store(packed, std::memory_order_relaxed);
        }
        return Entry{uint32_t(packed), uint8_t(packed >> 32)};
    }
    static bool isTrail(unsigned char trail) { return trail >= 0x40 && trail <= 0xFE && trail != 0x7F; }

    ~TwoByteTable()
    {
        if (m_iconv)
            iconv_close(static_cast<iconv_t>(m_iconv));
    }

private:
    static constexpr size_t LEADS = 0xFE - 0x81 + 1;
    static constexpr size_t TRAILS = 0xFE - 0x40 + 1;
    static constexpr uint64_t KNOWN = uint64_t(1) << 63; // set on every computed slot

    TwoByteTable() = default;

    uint64_t compute(unsigned char lead, unsigned char trail)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_iconv) {
            iconv_t cd = iconv_open("UTF-8", "GB18030");
            if (cd == reinterpret_cast<iconv_t>(-1))
                return KNOWN; // unknown: callers use iconv
            m_iconv = cd;
        }
        const auto cd = static_cast<iconv_t>(m_iconv);
        char in[2] = {char(lead), char(trail)};
        char out[8] = {};
        char *inPtr = in, *outPtr = out;
        size_t inLeft = 2, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return KNOWN;
        const size_t length = size_t(outPtr - out);
        if (length == 0 || length > 3) // more would outgrow utf8Bound
            return KNOWN;
        uint32_t utf8 = 0;
        std::memcpy(&utf8, out, 4);
        return KNOWN | (uint64_t(length) << 32) | utf8;
    }

    std::atomic<uint64_t> m_entries[LEADS * TRAILS] = {};
    std::mutex m_mutex;
    void *m_iconv = nullptr;
};

// GB 18030 text is mostly ASCII (JSON keys, digits, punctuation), which it
// shares with UTF-8: ASCII runs are copied, and only the runs of multi-byte
// characters are decoded. Nothing when a run is refused or looks unusual;
// the caller then converts the whole text in one go, so the result is
// always that of a plain iconv conversion.
std::optional<QByteArray> gb18030ToUtf8ByRuns(const QByteArray &bytes)
{
    Gb18030Decoder decoder;
    QByteArray out;
    out.resize(utf8Bound(bytes.size()));
    const char *in = bytes.constData();
    const char *const end = in + bytes.size();
    char *outPtr = out.data();
    while (in < end) {
        const char *run = in;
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
        while (in < end && static_cast<unsigned char>(*in) < 0x80)
            ++in;
        std::memcpy(outPtr, run, size_t(in - run));
        outPtr += in - run;
        if (in == end)
            break;
        if (!decoder.decode(in, end, outPtr))
            return std::nullopt;
    }
    out.resize(outPtr - out.data());
    return out;
}
} // namespace

Gb18030Decoder::Gb18030Decoder() = default;

Gb18030Decoder::~Gb18030Decoder()
{
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
}

bool Gb18030Decoder::decode(const char *&inRef, const char *endRef, char *&outRef)
{
    TwoByteTable &table = TwoByteTable::instance();
    const auto *in = reinterpret_cast<const unsigned char *>(inRef);
    const auto *const end = reinterpret_cast<const unsigned char *>(endRef);
    char *out = outRef;
    bool ok = true;
    while (in < end && *in >= 0x80) {
        if (end - in >= 2 && in[0] != 0x80 && in[0] != 0xFF && TwoByteTable::isTrail(in[1])) {
            const TwoByteTable::Entry entry = table.at(in[0], in[1]);
            if (entry.length == 0) {
                ok = false;
                break;
            }
            std::memcpy(out, &entry.utf8, 4);
            out += entry.length;
            in += 2;
            continue;
        }
        // A four-byte character (a digit as second byte), or bytes that are
        // no character: iconv says which.
        if (end - in < 4 || in[1] < '0' || in[1] > '9') {
            ok = false;
            break;
        }
        if (!m_iconv) {
            iconv_t cd = iconv_open("UTF-8", "GB18030");
            if (cd == reinterpret_cast<iconv_t>(-1)) {
                ok = false;
                break;
            }
            m_iconv = cd;
        }
        char *inPtr = const_cast<char *>(reinterpret_cast<const char *>(in));
        size_t inLeft = 4, outLeft = 4;
        char *outPtr = out;
        iconv(static_cast<iconv_t>(m_iconv), nullptr, nullptr, nullptr, nullptr);
        if (iconv(static_cast<iconv_t>(m_iconv), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)
            || inLeft != 0) {
            ok = false;
            break;
        }
        out = outPtr;
        in += 4;
    }
    inRef = reinterpret_cast<const char *>(in);
    outRef = out;
    return ok;
}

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
