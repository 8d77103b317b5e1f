#include "cart/CartText.h"

namespace CartText {

namespace {
// The code point at i, and where the next one starts.
char32_t codePointAt(const QString &text, qsizetype &i)
{
    const QChar c = text.at(i++);
    if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i++));
    return c.unicode();
}
} // namespace

int compare(const QString &a, const QString &b)
{
    // UTF-16 unit order differs from code-point order only where a surrogate
    // pair meets a character from U+E000 up, so walk code points.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = codePointAt(a, i);
        const char32_t cb = codePointAt(b, j);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace CartText
