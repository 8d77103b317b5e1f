/*
 * Swaps the device clock and the cart-line random source for fixed ones. Each call makes a new
 * lambda, so the tick restarts at zero.
 */
#include "support/SteppingClock.h"

#include "cart/CartLineId.h"
#include "foundation/DeviceClock.h"

#include <QDateTime>

namespace testsupport {

void useSteppingClock()
{
    DeviceClock::set([tick = qint64(0)]() mutable {
        return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45)).addMSecs(tick++);
    });
    CartLineId::setRandomSource([] { return quint32(4242); });
}

void resetSteppingClock()
{
    DeviceClock::reset();
    CartLineId::reset();
}

} // namespace testsupport
