#pragma once
#include <QPoint>
#include <functional>
#include <gtest/gtest.h>

class QString;
class QWidget;

namespace testsupport {

// A tap as the user makes it: press and release in the widget's centre.
void tap(QWidget *widget);

// A tap as the window system delivers it: a spontaneous press and release in
// the widget's centre. Unlike tap(), it gives the widget the keyboard focus
// when its focus policy takes a click, as a finger's tap does in the active
// window.
void fingerTap(QWidget *widget);
// The same tap at pos (the widget's coordinates), delivered as the window
// delivers it: to the widget's window's topmost child under that point.
void fingerTapAt(QWidget *widget, const QPoint &pos);

// A point of the widget, on display, that no child covers (scanned in 8-pixel steps from
// its top left), for a tap on its empty space; (-1, -1) when there is none.
QPoint emptySpotOf(const QWidget *widget);
// A finger's tap on such a point of the widget; fails the test when the
// widget has none.
void fingerTapEmptySpot(QWidget *widget);

// Keys typed as the window system delivers them: to the application's
// window, which hands them to whatever holds its keyboard (nothing typed
// reaches a widget directly).
void typeAtKeyboard(const QString &text);
// The widget the window hands typed keys to; the window itself when no
// widget holds its keyboard.
QWidget *keyboardHolder();

// A tap made while a text field holds the keyboard, and its name for the
// messages.
struct TapCase
{
    const char *name;
    std::function<void()> tapIt;
};
// Makes the tap; then the keyboard must still be in field, and typedNext is
// typed at the keyboard (the caller checks where it went). Fails, typing
// nothing, when the tap moved the keyboard.
::testing::AssertionResult keyboardStaysAfter(const std::function<void()> &tapIt, QWidget *field,
                                              const QString &typedNext);

// A finger's drag as the window system delivers it, through the widget's
// window: a press at from (the widget's coordinates), moves to from + by in
// steps a frame apart, the finger held still for holdMs, and the release
// there. A hold of 0 is a flick: the release follows the last move at once.
void fingerDrag(QWidget *widget, QPoint from, QPoint by, int holdMs = 150);
// The same drag, with afterMove called after the press (with (0, 0)) and
// after each move, with how far the finger has come: for what happens while
// the finger is down. widget is read at the press only.
void fingerDrag(QWidget *widget, QPoint from, QPoint by, int holdMs, const std::function<void(QPoint)> &afterMove);
// The same press and release with no move between, through the window: a
// tap in place, which a scroll area around it must let through at once.
void fingerTapThroughWindow(QWidget *widget, QPoint at);

// One wheel notch (angleDelta, as QWheelEvent gives it) over the middle of
// widget, as the window system delivers it: spontaneous, to the widget that
// lies there (a child, maybe), and passed up to its parents until one takes it.
void wheelOver(QWidget *widget, QPoint angleDelta);

// Delivers what is queued, deferred deletions included, three rounds over.
void flush();

// Runs the event loop (deferred deletions included) for ms milliseconds.
void spin(int ms);

} // namespace testsupport
