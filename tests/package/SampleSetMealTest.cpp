// The set-meal screens with a set meal of the sample restaurant as the base
// data load makes it, and a picture of the page-mode chooser. Written into
// <build>/screenshots; with APP_MENU_UPDATE_DOCS=1 into docs/ instead
// (docs/set-meal.png).
#include "PackageTestEnv.h"

#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "package/MMPackageCollCell.h"
#include "package/MMPackageCollHeader.h"
#include "package/MMPackageViewCtl.h"
#include "package/MenuFoodInfoPakViewCtl.h"
#include "package/PackageGridView.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenshotDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace packagetest;

namespace {

QString shotsDir() { return testsupport::screenshotDir(); }

class SampleSetMeal : public PackageTest
{
protected:
    // The sample restaurant as a sync leaves it: the catalogue loaded and
    // the pictures in the configuration folder and the resized copies made.
    void SetUp() override
    {
        PackageTest::SetUp();
        MenuData &data = MenuData::sharedInstance();
        ASSERT_NO_FATAL_FAILURE(testsupport::loadSampleRestaurant(data, QStringLiteral(POSSIM_SAMPLE_DIR)));
        // 1073: five groups, the first with two dishes of their own state.
        meal = data.foodInfoOper->findFoodItemByItemCode(QStringLiteral("1073"));
        ASSERT_TRUE(meal);
        ASSERT_TRUE(meal->isPackage);
    }
    FoodItemPtr meal;
};

TEST_F(SampleSetMeal, PageModeChooserShowsTheLoadedGroups)
{
    ASSERT_EQ(meal->packGroupArr.size(), 5u);
    MMPackageViewCtl *chooser = MMPackageViewCtl::presentFrom(root, meal);
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([chooser] { return chooser->isOnScreen(); }));
    flush();

    PackageGridView *grid = chooser->collPkgInfo;
    ASSERT_EQ(grid->numberOfSections(), 5);
    int defaults = 0;
    for (int s = 0; s < 5; ++s) {
        const PackageGroupPtr group = meal->packGroupArr[size_t(s)];
        auto *header = qobject_cast<MMPackageCollHeader *>(grid->headerView(s));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->txtHeaderInfo->text(), group->groupName);
        ASSERT_EQ(grid->numberOfItems(s), int(group->packageItemArr.size()));
        for (int i = 0; i < grid->numberOfItems(s); ++i) {
            auto *cell = qobject_cast<MMPackageCollCell *>(grid->cellForItem(s, i));
            ASSERT_TRUE(cell);
            const PackageItemPtr item = group->packageItemArr[size_t(i)];
            EXPECT_EQ(cell->txtFoodName->text(), item->foodItemName);
            const bool isDefault = item->defaultSel == QLatin1String("1") || item->defaultnum > 0.0001f;
            EXPECT_EQ(!cell->imgSel->isHidden(), isDefault) << item->foodItemName.toStdString();
            EXPECT_FALSE(cell->btnAdd->isHidden()) << "every loaded item may change its quantity";
            defaults += isDefault ? 1 : 0;
        }
    }
    EXPECT_EQ(chooser->shopCartInfo->selPackageItemArr.size(), size_t(defaults));
    ASSERT_TRUE(grid->cellForItem(0, 0));
    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    ASSERT_TRUE(shot.save(shotsDir() + QStringLiteral("/set-meal.png")));

    // Saved with its default items, the file reads back into the same line.
    const QPointer<platform::Screen> guard(chooser);
    tap(chooser->btnSave);
    ASSERT_TRUE(waitUntil([&] { return gone(guard); }));
    MMShopCartInfoPtr line = guestCart().getShopCartInfoWithFoodItem(meal);
    ASSERT_TRUE(line);
    std::vector<PackageItemPtr> chosen;
    for (const SelPkgItemInfoPtr &entry : line->selPackageItemArr)
        chosen.push_back(entry->packageItem);
    guestCart().clear(false);
    guestCart().readPList();
    MMShopCartInfoPtr restored = guestCart().getShopCartInfoWithFoodItem(meal);
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->selPackageItemArr.size(), chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(restored->selPackageItemArr[i]->packageItem, chosen[i]) << i;
}

TEST_F(SampleSetMeal, KindListScreenOpensForTheLoadedSetMeal)
{
    auto *screen = new MenuFoodInfoPakViewCtl;
    screen->foodInfo = meal;
    show(screen);
    EXPECT_EQ(screen->collPkgInfo->numberOfSections(), 5);
    EXPECT_EQ(screen->foodName->text(), meal->name);
    tap(screen->btnAddToShopCart);
    ASSERT_EQ(cart().shopCartArr.size(), 1u);
    EXPECT_EQ(cart().shopCartArr[0], screen->shopCartInfo);
}

} // namespace
