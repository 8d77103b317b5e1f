#pragma once
#include <QList>
#include <QRect>
#include <string>

class QScrollArea;
class QWidget;

namespace testsupport {

// Where a widget of a scroll area's content lies in what the area shows (its
// viewport).
QRect shownIn(const QScrollArea *area, const QWidget *widget);

// What a strip that scrolls across only holds, checked on a strip wider than
// its view: no range up and down; every item whole from top to bottom in what
// the strip shows; a plain wheel turn scrolls it across and back, and it and
// the Down key leave it at the top;
// the wheel turned sideways takes it to its end, where the last item shows
// whole; from the start again, the last item brought into view moves it
// across only. items are in order; name goes into the messages. The strip is
// left at its start.
void expectScrollsAcrossOnly(QScrollArea *strip, const QList<QWidget *> &items, const std::string &name);

} // namespace testsupport
