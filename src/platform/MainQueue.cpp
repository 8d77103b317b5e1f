#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

void runAfter(int milliseconds, const QObject *context, std::function<void()> work)
{
    // Precise: a coarse timer may fire up to 5 % early, and a delay such as
    // the 3 s before a data file is asked for again is meant as stated.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, std::move(work));
}

void runOnMain(const QObject *context, std::function<void()> work)
{
    // Without a context the work belongs to the application (as runAfter does).
    QObject *target = context ? const_cast<QObject *>(context) : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}

} // namespace platform
