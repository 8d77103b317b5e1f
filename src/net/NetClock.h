#pragma once
#include <QtGlobal>
#include <functional>

// The monotonic clock that the transport's time limits are measured on, in
// milliseconds. Tests may put a clock of their own in its place to check a
// 10-second or 60-second limit without waiting for it.
namespace NetClock {

qint64 now();
void setSourceForTests(std::function<qint64()> source);
void resetSource();

} // namespace NetClock
