#pragma once
#include <QFont>
#include <QList>
#include <QString>

class QWidget;

// A one-line text made of names and the numbers beside them: a size's
// prices around its unit ("￥ 24/" + unit), a request's name before its
// surcharge (name + "+5"), a set-meal item before its count (name + " x 2"),
// a kind before its number of memos (name + "[4]"). Where the line is too
// wide for its label, the names end in "…" and the numbers stay whole, so
// a guest still reads every price and count.
namespace platform::FittedLine {

struct Part
{
    QString before; // shown whole
    QString name;   // may end in "…"
    QString after;  // shown whole
};

// The parts joined, as they are.
QString whole(const QList<Part> &parts);

// The parts joined for a line of that width in that font (device of the
// widget that draws it): whole when it fits; else each name shortened to
// end in "…", the room the whole texts leave shared out so that a short
// name keeps its length and the longer ones split the rest evenly.
QString fitted(const QList<Part> &parts, const QFont &font, qreal width, const QWidget *device = nullptr);

} // namespace platform::FittedLine
