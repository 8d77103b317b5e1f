#include "foundation/DeviceClock.h"

#include <limits>

namespace {
std::function<QDateTime()> &installedClock()
{
    static std::function<QDateTime()> c;
    return c;
}

// The system's local time. Turning a reading into local time looks the zone
// up again (a file check each time); a bill read asks for the time thousands
// of times within one millisecond, so a reading is turned once per millisecond.
QDateTime systemNow()
{
    struct Last
    {
        qint64 msecs = std::numeric_limits<qint64>::min();
        QDateTime local;
    };
    thread_local Last last;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    if (msecs != last.msecs) {
        last.local = QDateTime::fromMSecsSinceEpoch(msecs);
        last.msecs = msecs;
    }
    return last.local;
}
} // namespace

QDateTime DeviceClock::now() { return installedClock() ? installedClock()() : systemNow(); }
void DeviceClock::set(std::function<QDateTime()> c) { installedClock() = std::move(c); }
void DeviceClock::reset() { installedClock() = {}; }
