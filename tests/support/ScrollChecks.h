#pragma once
#include <QList>
#include <QRect>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>

class QAbstractScrollArea;
class QScrollArea;
class QScrollBar;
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

// How far the content moves, in pixels, for a step of the area's scroll
// bars (across, down): one, but a plain text view steps a line at a time.
QPoint pixelsPerStep(const QAbstractScrollArea *area);
// Where the area's content is scrolled to, in pixels: (across, down).
QPoint scrollPlace(const QAbstractScrollArea *area);
// Waits until the area's kinetic scroller is at rest (a glide over), at
// most two seconds.
void waitForRest(const QAbstractScrollArea *area);
// How far the content may lag behind a finger: the way a press moves before
// it turns into a drag, and a pixel or two of rounding.
int dragSlack(const QAbstractScrollArea *area);

// A finger's drag on the area's content from `from` (the viewport's
// coordinates) by `by`, held still before the release: the content must
// move with the finger, by about -by, on the axes it can scroll (clamped to
// its range), and not at all on the others. Waits for rest afterwards.
::testing::AssertionResult dragMovesContent(QAbstractScrollArea *area, QPoint from, QPoint by);

// What a screen's scroll area must do under a finger, for an item of its
// content (a tile, row or chip; acted() tells whether a tap on it did its
// work, counted from the start): a drag that starts on the item scrolls the
// area by about the drag and the item does not act (a button springs back
// up); a tap on it in place, after, acts at once. by must fit the area's range from where it stands.
::testing::AssertionResult dragsAndTaps(QAbstractScrollArea *area, QWidget *item, QPoint by,
                                        const std::function<bool()> &acted);

// The first of items (widgets of the area's content) whose middle lies in
// the lower half of what the area shows, with the whole item in view: a drag
// up by a third of the view leaves its middle in view. nullptr when none does.
QWidget *firstInLowerHalf(const QAbstractScrollArea *area, const QList<QWidget *> &items);

// Where a part of the bar (QStyle::SubControl: groove, handle, ...) lies, in
// the bar's coordinates.
QRect barPart(const QScrollBar *bar, int subControl);
// A scroll bar on display that has a range answers a finger as a bar does:
// a tap in its groove beside the handle pages towards the tap, and a drag of
// its handle moves the content, each through the window. The bar is left
// where the last check put it.
::testing::AssertionResult barAnswers(QScrollBar *bar);

// Every scroll area on display under root (a screen, the window) that holds
// more than it shows follows a finger's drag on its content: down and back
// up, across and back, each by about the drag. Areas with gestures of their
// own are left out, and so are areas another screen presented over theirs
// hides. Every bar of theirs on display answers a tap and a drag too
// (barAnswers). Returns the names of the areas dragged, for the caller
// to check it saw the ones it expects.
QStringList expectEveryScrollAreaDrags(QWidget *root);

} // namespace testsupport
