#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

void runAfter(int milliseconds, const QObject *context, std::function<void()> work)
{
    // Precise: a coarse timer may fire up to 5 % early, and a 3-second retry
    // must not go out after 2.85 seconds.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, std::move(work));
}

void runOnMain(const QObject *context, std::function<void()> work)
{
    // Without a context the work belongs to the application (as runAfter does).
    QObject *target = context ? const_cast<QObject *>(context) : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}

} // namespace platform
