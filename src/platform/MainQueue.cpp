#include "platform/MainQueue.h"

#include <QTimer>

namespace platform {

void runAfter(int milliseconds, const QObject *context, std::function<void()> work)
{
    QTimer::singleShot(milliseconds, context, std::move(work));
}

void runOnMain(const QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(const_cast<QObject *>(context), std::move(work), Qt::QueuedConnection);
}

} // namespace platform
