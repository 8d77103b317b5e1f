#pragma once
#include <QString>
#include <functional>

// Ids of cart lines (both carts): the local time "yyyyMMddHHmmssSSS" from
// DeviceClock followed directly by an unsigned 32-bit random number in
// decimal. Two ids of the same millisecond differ only in the random part.
// Tests set a fixed random source; reset() returns to the system one.
class CartLineId
{
public:
    static QString make();
    static void setRandomSource(std::function<quint32()> source);
    static void reset();
};
