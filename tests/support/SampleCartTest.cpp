/*
 * Prepares each cart test: SetUp runs the base setup, empties the shared holder and refills it
 * with the sample catalogue, pins the clock and the line-id source, then picks a table. TearDown
 * undoes these before the base teardown.
 */
#include "support/SampleCartTest.h"

#include "cart/CartLineId.h"
#include "foundation/DeviceClock.h"
#include "model/FoodInfoOper.h"
#include "model/SeatInfoOper.h"
#include "support/CatalogueFixture.h"

namespace testsupport {

void SampleCartTest::SetUp()
{
    FreshRootsTest::SetUp();
    MenuData::sharedInstance().clear();
    CatalogueFixture::fillSampleMenu(MenuData::sharedInstance());
    DeviceClock::set([] { return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45, 120)); });
    CartLineId::setRandomSource([n = quint32(0)]() mutable { return ++n; });
    // Runs after the fill, because the table is looked up in the catalogue that was just loaded.
    cart().seatInfoSelected = data().seatInfoOper->findSeatInfoWith(QStringLiteral("T01"));
}

void SampleCartTest::TearDown()
{
    MenuData::sharedInstance().clear();
    DeviceClock::reset();
    CartLineId::reset();
    FreshRootsTest::TearDown();
}

FoodItemPtr SampleCartTest::dish(const QString &code)
{
    return data().foodInfoOper->findFoodItemByItemCode(code);
}

} // namespace testsupport
