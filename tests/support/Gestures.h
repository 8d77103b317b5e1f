#pragma once
class QWidget;

namespace testsupport {

// A tap as the user makes it: press and release in the widget's centre.
void tap(QWidget *widget);

// Delivers what is queued, deferred deletions included, three rounds over.
void flush();

// Runs the event loop (deferred deletions included) for ms milliseconds.
void spin(int ms);

} // namespace testsupport
