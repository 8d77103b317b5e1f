#pragma once
#include <QObject>
#include <functional>

namespace platform {

// Work delayed or queued on the main thread. The context decides how long
// the work may wait: when it is destroyed first, the work is dropped. Pass a
// screen to tie a step to that screen, or a request object for a retry that
// must outlive the screen that started it.
void runAfter(int milliseconds, const QObject *context, std::function<void()> work);
void runOnMain(const QObject *context, std::function<void()> work);

} // namespace platform
