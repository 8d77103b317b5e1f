/*
 * Turns a stored dish description into display text: each written break marker becomes one tag,
 * the text is split on that tag and rejoined with real line breaks, and breaks at both ends are
 * trimmed.
 */
#include "foundation/DishDescription.h"

namespace DishDescription {

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    // LF, VT, FF and CR, then NEL and the Unicode line and paragraph separators.
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

} // namespace

QString describeText(const QString &foodDescribe)
{
    const QString br = QStringLiteral("<BR>");
    QString text = foodDescribe;
    text.replace(QStringLiteral("\\n\\r"), br, Qt::CaseSensitive);
    text.replace(QStringLiteral("<bR>"), br, Qt::CaseSensitive);
    text.replace(QStringLiteral("<br>"), br, Qt::CaseSensitive);
    text.replace(QStringLiteral("<Br>"), br, Qt::CaseSensitive);
    QString joined;
    // Every piece, the last one included, gets a trailing "\n", so "a<br>b" becomes "a\nb\n" and
    // the trim below leaves "a\nb".
    for (const QString &piece : text.split(br, Qt::KeepEmptyParts, Qt::CaseSensitive)) {
        joined += piece;
        joined += QLatin1Char('\n');
    }
    qsizetype begin = 0;
    qsizetype end = joined.size();
    while (begin < end && isLineBreak(joined.at(begin)))
        ++begin;
    while (end > begin && isLineBreak(joined.at(end - 1)))
        --end;
    return joined.mid(begin, end - begin);
}

} // namespace DishDescription
