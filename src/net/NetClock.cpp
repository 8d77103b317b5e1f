/*
 * Returns milliseconds from a test-installed function when one is set, otherwise from one
 * process-wide QElapsedTimer.
 */
#include "net/NetClock.h"

#include <QElapsedTimer>

namespace {

std::function<qint64()> &source()
{
    static std::function<qint64()> s;
    return s;
}

} // namespace

namespace NetClock {

qint64 now()
{
    if (const auto &s = source())
        return s();
    // Started on the first real reading, which is the real clock's zero.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void setSourceForTests(std::function<qint64()> s)
{
    source() = std::move(s);
}

void resetSource()
{
    source() = nullptr;
}

} // namespace NetClock
