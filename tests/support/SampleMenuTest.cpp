/*
 * Prepares menu tests with the shared holder refilled from the sample catalogue and no member
 * logged in. The clock and the line-id source read this fixture's own fields, so a test can move
 * either mid-test. dish and kind search the two-level catalogue tree in order.
 */
#include "support/SampleMenuTest.h"

#include "cart/CartLineId.h"
#include "cart/ShopCartOper.h"
#include "foundation/DeviceClock.h"
#include "model/FirstKind.h"
#include "model/FoodInfoOper.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "support/CatalogueFixture.h"

namespace testsupport {

void SampleMenuTest::SetUp()
{
    FreshRootsTest::SetUp();
    MenuData &data = MenuData::sharedInstance();
    data.clear();
    CatalogueFixture::fillSampleMenu(data);
    UserInfoModel::shareInstance()->clearUserInfo();
    // Captures this, so each clock read returns the member as it stands: assigning clock moves
    // time without registering again.
    DeviceClock::set([this] { return clock; });
    // Pre-increments the member, so from 0 the first id draws 1.
    CartLineId::setRandomSource([this] { return ++random; });
}

void SampleMenuTest::TearDown()
{
    UserInfoModel::shareInstance()->clearUserInfo();
    DeviceClock::reset();
    CartLineId::reset();
    MenuData::sharedInstance().clear();
    FreshRootsTest::TearDown();
}

ShopCartOper &SampleMenuTest::cart() { return *MenuData::sharedInstance().shopCartOper; }

FoodItemPtr SampleMenuTest::dish(const QString &code, const QString &kindCode)
{
    for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
        for (const SecondKindPtr &second : first->secKindArr) {
            // The kind narrows the match when a dish code recurs under several kinds.
            if (second->code != kindCode)
                continue;
            for (const FoodItemPtr &food : second->foodItemArr) {
                if (food->code == code)
                    return food;
            }
        }
    }
    // An empty pointer when no kind of that code holds the dish.
    return {};
}

SecondKindPtr SampleMenuTest::kind(const QString &code)
{
    for (const FirstKindPtr &first : MenuData::sharedInstance().foodInfoOper->firstKindArr) {
        for (const SecondKindPtr &second : first->secKindArr) {
            if (second->code == code)
                return second;
        }
    }
    return {};
}

} // namespace testsupport
