#include "basedata/BaseDataFields.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace basedata {

QJsonArray listOf(const QJsonObject &document, QLatin1String key)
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

void cleanJsonText(QString &text)
{
    constexpr char16_t cr = u'\r', lf = u'\n', tab = u'\t', backslash = u'\\';
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    const char16_t *const end = begin + text.size();
    char16_t *out = begin;
    // Written characters before this position are never part of an escaped
    // line break: the removal takes each one in the text left after the line
    // breaks and tabs, and does not look again where it removed one.
    char16_t *floor = begin;

    // One character that may be removed or may end an escaped line break.
    auto takeOne = [&](const char16_t *in) {
        const char16_t c = *in;
        // A lone LF, a tab, or a CR that starts a CR LF pair goes; after
        // those no LF is left, so no LF CR pair is either.
        if (c == lf || c == tab || (c == cr && in + 1 < end && in[1] == lf))
            return;
        *out++ = c;
        if (c == u'n' && out - floor >= 4 && out[-2] == backslash && out[-3] == u'r' && out[-4] == backslash) {
            out -= 4;
            floor = out;
        }
    };
    auto isPlain = [](char16_t c) { return c != lf && c != tab && c != cr && c != backslash; };

    const char16_t *in = begin;
    while (in < end) {
        // The character after a written backslash may end an escaped line break.
        if (out > floor && out[-1] == backslash) {
            takeOne(in++);
            continue;
        }
        const char16_t *run = in;
        while (in < end && isPlain(*in))
            ++in;
        if (out != run)
            std::memmove(out, run, size_t(in - run) * sizeof(char16_t));
        out += in - run;
        if (in < end)
            takeOne(in++);
    }
    text.truncate(out - begin);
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
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == n)
        return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace basedata
