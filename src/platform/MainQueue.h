#pragma once
#include <QObject>

class QWidget;
#include <functional>

namespace platform {

// Work delayed or queued on the main thread. The context decides how long
// the work may wait: when it is destroyed first, the work is dropped. Pass a
// screen to tie a step to that screen, or a request object for a retry that
// must outlive the screen that started it.
void runAfter(int milliseconds, const QObject *context, std::function<void()> work);
void runOnMain(const QObject *context, std::function<void()> work);
// Once, on the turn of the event loop after widget has first been painted,
// so that work which may take a while never keeps a screen blank. A widget
// whose window is not on screen gets it on the next turn; one that is shown
// but never painted gets it after fallbackMs.
void runAfterFirstPaint(QWidget *widget, std::function<void()> work, int fallbackMs = 500);

} // namespace platform
