#pragma once
#include "support/TestEnv.h"

#include "cart/ShopCartOper.h"
#include "model/MenuData.h"

#include <QString>

namespace testsupport {

// Fresh roots and the sample catalogue of CatalogueFixture in the shared
// data holder; a clock standing at 2024-01-05 12:30:45.120; line ids whose
// random part counts 1, 2, 3, ...; table T01 chosen in the waiter cart.
class SampleCartTest : public FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static MenuData &data() { return MenuData::sharedInstance(); }
    static ShopCartOper &cart() { return *data().shopCartOper; }
    // The catalogue's dish with the code (its look-up by item code).
    static FoodItemPtr dish(const QString &code);
};

} // namespace testsupport
