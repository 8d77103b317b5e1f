#pragma once
#include <QDateTime>
#include <functional>

// The local clock that log entries, request-file names and ticket times
// read. Tests set a fixed clock; reset() returns to the system clock.
class DeviceClock
{
public:
    static QDateTime now();
    static void set(std::function<QDateTime()> clock);
    static void reset();
};
