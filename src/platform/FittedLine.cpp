/*
 * Joins parts into one line and, when it is too wide, shortens only the names, so each part's
 * before and after texts stay whole. fitted takes those fixed texts from the room, then shares the
 * rest out to the non-empty names from shortest to longest.
 */
#include "platform/FittedLine.h"

#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <numeric>

namespace platform::FittedLine {

QString whole(const QList<Part> &parts)
{
    QString text;
    for (const Part &part : parts)
        text += part.before + part.name + part.after;
    return text;
}

QString fitted(const QList<Part> &parts, const QFont &font, qreal width, const QWidget *device)
{
    const QString all = whole(parts);
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // A hair of room for the ink that stands past a line's advance.
    const qreal room = width - 2;
    if (metrics.horizontalAdvance(all) <= room)
        return all;

    qreal left = room;
    QList<qsizetype> named;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        left -= metrics.horizontalAdvance(parts[i].before) + metrics.horizontalAdvance(parts[i].after);
        if (!parts[i].name.isEmpty())
            named << i;
    }
    // The shortest names first: each takes what it needs, up to an even
    // share of what is left.
    std::sort(named.begin(), named.end(), [&](qsizetype a, qsizetype b) {
        return metrics.horizontalAdvance(parts[a].name) < metrics.horizontalAdvance(parts[b].name);
    });
    QList<QString> names(parts.size());
    for (qsizetype k = 0; k < named.size(); ++k) {
        const Part &part = parts[named[k]];
        // Left 90 for names of widths 20, 50 and 60: shares 30, 35 and 35, giving 20, an elided 35
        // and an elided 35. The share drops to 0 when the fixed texts alone overflow.
        const qreal share = std::max<qreal>(0, left / qreal(named.size() - k));
        const qreal need = metrics.horizontalAdvance(part.name);
        // Empty names stay empty strings in names.
        names[named[k]] = need <= share ? part.name : metrics.elidedText(part.name, Qt::ElideRight, share);
        left -= std::min(need, share);
    }
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i)
        text += parts[i].before + names[i] + parts[i].after;
    return text;
}

} // namespace platform::FittedLine
