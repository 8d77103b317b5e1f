#pragma once
#include <QPoint>

class QWidget;

namespace testsupport {

// A tap as the user makes it: press and release in the widget's centre.
void tap(QWidget *widget);

// A tap as the window system delivers it: a spontaneous press and release in
// the widget's centre. Unlike tap(), it gives the widget the keyboard focus
// when its focus policy takes a click, as a finger's tap does in the active
// window.
void fingerTap(QWidget *widget);

// One wheel notch (angleDelta, as QWheelEvent gives it) over the middle of
// widget, as the window system delivers it: spontaneous, to the widget that
// lies there (a child, maybe), and passed up to its parents until one takes it.
void wheelOver(QWidget *widget, QPoint angleDelta);

// Delivers what is queued, deferred deletions included, three rounds over.
void flush();

// Runs the event loop (deferred deletions included) for ms milliseconds.
void spin(int ms);

} // namespace testsupport
