#include "basedata/BaseDataFields.h"

#include "model/ModelText.h"

#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <limits>

namespace basedata {

const QJsonArray listOf(const QJsonObject &document, QLatin1String key)
{
    const auto it = document.constFind(key);
    if (it == document.constEnd() || !it->isArray())
        return {};
    return it->toArray();
}

std::optional<QString> textOf(const QJsonObject &element, QLatin1String key)
{
    const auto it = element.constFind(key);
    if (it == element.constEnd() || !it->isString())
        return std::nullopt;
    return it->toString();
}

QString optionalText(const QJsonObject &element, QLatin1String key, const QString &fallback)
{
    return textOf(element, key).value_or(fallback);
}

QString textOrDefault(const QJsonObject &element, QLatin1String key, const QString &fallback)
{
    const std::optional<QString> text = textOf(element, key);
    return text && !text->isEmpty() ? *text : fallback;
}

Required &Required::operator()(QLatin1String key, QString &target)
{
    if (!m_ok)
        return *this;
    std::optional<QString> text = textOf(m_element, key);
    if (!text || text->isEmpty()) {
        m_ok = false;
        return *this;
    }
    target = std::move(*text);
    return *this;
}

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

// The clean-up over UTF-16 code units or UTF-8 bytes: every character it
// looks at is ASCII, which UTF-8 never uses inside a multi-byte character,
// so both give the same text. Returns the new length.
template <typename Char>
qsizetype cleanJsonUnits(Char *const begin, const qsizetype size)
{
    constexpr Char cr = '\r', lf = '\n', tab = '\t', backslash = '\\', letterR = 'r', letterN = 'n';
    const Char *const end = begin + size;
    Char *out = begin;
    // Written characters before this position are never part of an escaped
    // line break: the removal takes each one in the text left after the line
    // breaks and tabs, and does not look again where it removed one.
    Char *floor = begin;

    // One character that may be removed or may end an escaped line break.
    auto takeOne = [&](const Char *in) {
        const Char c = *in;
        // A lone LF, a tab, or a CR that starts a CR LF pair goes; after
        // those no LF is left, so no LF CR pair is either.
        if (c == lf || c == tab || (c == cr && in + 1 < end && in[1] == lf))
            return;
        *out++ = c;
        if (c == letterN && out - floor >= 4 && out[-2] == backslash && out[-3] == letterR && out[-4] == backslash) {
            out -= 4;
            floor = out;
        }
    };
    const Char *in = begin;
    while (in < end) {
        // The character after a written backslash may end an escaped line break.
        if (out > floor && out[-1] == backslash) {
            takeOne(in++);
            continue;
        }
        const Char *run = in;
        in = nextSpecial(in, end);
        if (out != run)
            std::memmove(out, run, size_t(in - run) * sizeof(Char));
        out += in - run;
        if (in < end)
            takeOne(in++);
    }
    return out - begin;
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

std::optional<float> strictFloat(const QString &text)
{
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
