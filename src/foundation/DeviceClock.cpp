#include "foundation/DeviceClock.h"
namespace {
std::function<QDateTime()> &installedClock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace
QDateTime DeviceClock::now() { return installedClock() ? installedClock()() : QDateTime::currentDateTime(); }
void DeviceClock::set(std::function<QDateTime()> c) { installedClock() = std::move(c); }
void DeviceClock::reset() { installedClock() = {}; }
