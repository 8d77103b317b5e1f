#include "basedata/BaseDataFields.h"

#include "basedata/BaseDataParse.h"

#include "model/ModelText.h"
#include "platform/TextCodec.h"

#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <limits>

namespace basedata {

namespace {
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Walks [+-]?(digits(.digits?)?|.digits)([eE][+-]?digits)? over the whole text.
bool isDecimalNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}
} // namespace

namespace {
// The first of [p, end) that is a CR, LF, tab or backslash, else end.
template <typename Char>
const Char *nextSpecial(const Char *p, const Char *const end)
{
#ifdef __SSE2__
    if constexpr (sizeof(Char) == 1) {
        // Sixteen bytes at a time: the text runs to megabytes, and its
        // lines (CR LF after every few dozen bytes) are mostly plain.
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t'),
                      backslash = _mm_set1_epi8('\\');
        while (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, backslash)));
            if (const int mask = _mm_movemask_epi8(hit))
                return p + __builtin_ctz(unsigned(mask));
            p += 16;
        }
    }
#endif
    while (p < end && *p != Char('\r') && *p != Char('\n') && *p != Char('\t') && *p != Char('\\'))
        ++p;
    return p;
}

// The clean-up's writing end, over UTF-16 code units or UTF-8 bytes: every
// character it looks at is ASCII, which UTF-8 never uses inside a
// multi-byte character, so both give the same text.
template <typename Char>
class LineBreakCleaner
{
public:
    explicit LineBreakCleaner(Char *out) : m_out(out), m_floor(out) {}

    Char *out() const { return m_out; }
    // The next character may end an escaped line break.
    bool followsBackslash() const { return m_out > m_floor && m_out[-1] == Char('\\'); }

    // Characters written at out() by the caller, none of CR, LF, tab and
    // backslash.
    void skipTo(Char *out) { m_out = out; }
    // Characters that are none of CR, LF, tab and backslash.
    void copy(const Char *run, size_t count)
    {
        if (m_out != run)
            std::memmove(m_out, run, count * sizeof(Char));
        m_out += count;
    }

    // One character that may be removed or may end an escaped line break;
    // nextIsLf: the character after it is an LF.
    void take(Char c, bool nextIsLf)
    {
        // A lone LF, a tab, or a CR that starts a CR LF pair goes; after
        // those no LF is left, so no LF CR pair is either.
        if (c == Char('\n') || c == Char('\t') || (c == Char('\r') && nextIsLf))
            return;
        *m_out++ = c;
        if (c == Char('n') && m_out - m_floor >= 4 && m_out[-2] == Char('\\') && m_out[-3] == Char('r')
            && m_out[-4] == Char('\\')) {
            m_out -= 4;
            m_floor = m_out;
        }
    }

private:
    Char *m_out;
    // Written characters before this position are never part of an escaped
    // line break: the removal takes each one in the text left after the line
    // breaks and tabs, and does not look again where it removed one.
    Char *m_floor;
};

// The clean-up in place. Returns the new length.
template <typename Char>
qsizetype cleanJsonUnits(Char *const begin, const qsizetype size)
{
    const Char *const end = begin + size;
    LineBreakCleaner<Char> cleaner(begin);
    const Char *in = begin;
    while (in < end) {
        if (cleaner.followsBackslash()) {
            cleaner.take(*in, in + 1 < end && in[1] == Char('\n'));
            ++in;
            continue;
        }
        const Char *run = in;
        in = nextSpecial(in, end);
        cleaner.copy(run, size_t(in - run));
        if (in < end) {
            cleaner.take(*in, in + 1 < end && in[1] == Char('\n'));
            ++in;
        }
    }
    return cleaner.out() - begin;
}

// Copies the bytes from in up to the first backslash, lone CR or byte that
// is not ASCII (or end) to out, and moves both past them, dropping the CR LF
// pairs, LFs and tabs on the way (the clean-up drops them wherever they
// stand). Sixteen bytes at a time are copied before they are looked at: out
// must have room for 16 bytes more than it keeps.
inline void copyPlainRun(const char *&in, const char *const end, char *&out)
{
    for (;;) {
#ifdef __SSE2__
        // As signed bytes, everything not ASCII and the control characters
        // up to CR are below 14: one comparison finds them with CR, LF and
        // tab; a control character that is none of those three is copied
        // on its own.
        const __m128i belowFourteen = _mm_set1_epi8(14), backslash = _mm_set1_epi8('\\');
        while (end - in >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), v);
            const __m128i hit = _mm_or_si128(_mm_cmplt_epi8(v, belowFourteen), _mm_cmpeq_epi8(v, backslash));
            if (const int mask = _mm_movemask_epi8(hit)) {
                const int count = __builtin_ctz(unsigned(mask));
                in += count;
                out += count;
                // The CR LF that ends every line of the file is dropped
                // without leaving the loop.
                if (in[0] == '\r' && end - in >= 2 && in[1] == '\n') {
                    in += 2;
                    continue;
                }
                goto stopped;
            }
            in += 16;
            out += 16;
        }
#endif
        while (in < end && static_cast<unsigned char>(*in) >= 14 && *in != '\\'
               && static_cast<unsigned char>(*in) < 0x80)
            *out++ = *in++;
#ifdef __SSE2__
    stopped:
#endif
        if (in == end)
            return;
        switch (*in) {
        case '\r':
            if (in + 1 == end || in[1] != '\n')
                return;
            in += 2;
            break;
        case '\n':
        case '\t':
            ++in;
            break;
        case '\\':
            return;
        default:
            if (static_cast<unsigned char>(*in) >= 0x80)
                return;
            *out++ = *in++; // another control character
            break;
        }
    }
}

// decodeCleanText the long way: decoding, then the clean-up. Its answer is
// the one the one-scan decoding must give.
std::optional<QByteArray> decodeThenClean(QByteArrayView gb18030)
{
    std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(QByteArray::fromRawData(gb18030.data(), gb18030.size()));
    if (!utf8)
        return std::nullopt;
    if (utf8->startsWith("\xEF\xBB\xBF"))
        utf8->remove(0, 3);
    cleanJsonText(*utf8);
    return utf8;
}
} // namespace

void cleanJsonText(QString &text)
{
    text.truncate(cleanJsonUnits(reinterpret_cast<char16_t *>(text.data()), text.size()));
}

void cleanJsonText(QByteArray &utf8)
{
    utf8.truncate(cleanJsonUnits(utf8.data(), utf8.size()));
}

std::optional<QByteArray> decodeCleanText(QByteArrayView gb18030)
{
    const char *in = gb18030.data();
    const char *const end = in + gb18030.size();
    // The byte order mark U+FEFF in GB 18030.
    if (gb18030.startsWith("\x84\x31\x95\x33"))
        in += 4;
    // UTF-8 takes at most one and a half times the bytes of GB 18030; the
    // decoder and the run copy may write 16 bytes past what they keep. The
    // pages past what is written are never touched.
    QByteArray utf8;
    utf8.resize(gb18030.size() + gb18030.size() / 2 + 32);
    preferLargePages(utf8.data(), size_t(utf8.size()));
    char *out = utf8.data();
    LineBreakCleaner<char> cleaner(out);
    platform::Gb18030Decoder decoder;
    while (in < end) {
        if (static_cast<unsigned char>(*in) >= 0x80) {
            // Characters of more than one byte: never part of the clean-up.
            out = cleaner.out();
            if (!decoder.decode(in, end, out))
                return decodeThenClean(gb18030);
            cleaner.skipTo(out);
            continue;
        }
        if (cleaner.followsBackslash()) {
            cleaner.take(*in, in + 1 < end && in[1] == '\n');
            ++in;
            continue;
        }
        out = cleaner.out();
        copyPlainRun(in, end, out);
        cleaner.skipTo(out);
        if (in < end && static_cast<unsigned char>(*in) < 0x80) {
            // A lone CR or a backslash.
            cleaner.take(*in, false);
            ++in;
        }
    }
    utf8.truncate(cleaner.out() - utf8.data());
    return utf8;
}

std::optional<float> strictFloat(const QString &text)
{
    // Most are a few digits ("0", "1", "12"): exact without the general
    // conversion.
    if (!text.isEmpty() && text.size() <= 9) {
        int value = 0;
        qsizetype i = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            value = value * 10 + (text[i].unicode() - '0');
        if (i == text.size())
            return static_cast<float>(double(value));
    }
    // Prices and amounts ("12.5", "0.75"): up to 15 digits with a point are
    // a whole number below 2^53 over a power of ten up to 10^15, both exact
    // doubles, so the one division rounds exactly as the general conversion.
    if (!text.isEmpty() && text.size() <= 16) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 digits = 0;
        int count = 0;
        int decimals = -1;
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (isDigit(c)) {
                digits = digits * 10 + (c.unicode() - '0');
                ++count;
                if (decimals >= 0)
                    ++decimals;
            } else if (c == QLatin1Char('.') && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (i == text.size() && count > 0 && count <= 15)
            return static_cast<float>(double(digits) / kTens[qMax(decimals, 0)]);
    }
    if (!isDecimalNumber(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok); // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int> strictInt(const QString &text)
{
    return ModelText::wholeNumber(text);
}

} // namespace basedata
