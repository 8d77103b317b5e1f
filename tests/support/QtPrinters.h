/*
 * Lets GoogleTest print QString, QByteArray, QStringList and QPoint values as readable text in
 * failure messages.
 */
#pragma once
// GoogleTest printers for Qt types, so failing comparisons show readable text.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <ostream>

// The printers live in Qt's namespace so that argument-dependent lookup finds them for Qt types.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << "QByteArray(\"" << bytes.toStdString() << "\")"; }
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << ']';
}
inline void PrintTo(const QPoint &point, std::ostream *os) { *os << '(' << point.x() << ", " << point.y() << ')'; }
QT_END_NAMESPACE
