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
#include "package/PackageGridCell.h"
#include "package/PackageGridView.h"
#include "LargeMenu.h"
#include "basedata/T12BaseData.h"
#include "cart/CartLineDefaults.h"
#include "SimRestaurant.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTemporaryDir>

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

// The quantity the chosen items put into the group.
float groupTotal(const std::vector<SelPkgItemInfoPtr> &chosen, const PackageGroup &group)
{
    float total = 0;
    for (const SelPkgItemInfoPtr &entry : chosen) {
        if (entry->packageItem && entry->packageItem->groupCode == group.groupCode)
            total += entry->getSelItemNum();
    }
    return total;
}

// For each group of the set meal with a limit that a fresh line's default
// items break: "name/group: total > limit". Empty when all fit.
QStringList overLimits(const FoodItemPtr &setMeal)
{
    QStringList over;
    const std::vector<SelPkgItemInfoPtr> chosen = CartLineDefaults::packageChoices(setMeal);
    for (const PackageGroupPtr &group : setMeal->packGroupArr) {
        const float total = groupTotal(chosen, *group);
        if (group->canSelNum > 0 && total > group->canSelNum)
            over << QStringLiteral("%1/%2: %3 > %4")
                        .arg(setMeal->name, group->groupName)
                        .arg(double(total))
                        .arg(double(group->canSelNum));
    }
    return over;
}

std::vector<FoodItemPtr> setMealsOf(const MenuData &data)
{
    std::vector<FoodItemPtr> meals;
    for (const FirstKindPtr &first : data.foodInfoOper->firstKindArr)
        for (const SecondKindPtr &kind : first->secKindArr)
            for (const FoodItemPtr &dish : kind->foodItemArr)
                if (dish->isPackage)
                    meals.push_back(dish);
    return meals;
}

TEST_F(SampleSetMeal, EverySetMealOpensWithinItsGroupLimits)
{
    const std::vector<FoodItemPtr> meals = setMealsOf(MenuData::sharedInstance());
    for (const FoodItemPtr &meal : meals)
        EXPECT_EQ(overLimits(meal), QStringList()) << meal->name.toStdString();
    EXPECT_EQ(meals.size(), 4u);

    // 经济套餐: its default items fill every group exactly.
    const FoodItemPtr economy = MenuData::sharedInstance().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1074"));
    ASSERT_TRUE(economy && economy->isPackage);
    ASSERT_EQ(economy->packGroupArr.size(), 4u);
    const std::vector<SelPkgItemInfoPtr> chosen = CartLineDefaults::packageChoices(economy);
    for (const PackageGroupPtr &group : economy->packGroupArr) {
        const float total = groupTotal(chosen, *group);
        EXPECT_GT(group->canSelNum, 0.0f) << group->groupName.toStdString();
        EXPECT_EQ(total, group->canSelNum) << group->groupName.toStdString();
        EXPECT_EQ(total, group->mustSelNum) << group->groupName.toStdString();
    }

    // The large generated menu's set meals too.
    QTemporaryDir dir;
    ASSERT_TRUE(possimgen::writeLargeMenu(dir.path(), possimgen::LargeMenuShape::scaled(1000)));
    MenuData large;
    auto loader = std::make_shared<T12BaseData>(large);
    loader->setBaseDataDir(dir.path());
    int code = -1;
    loader->loadBaseData([&](int c, const QString &) { code = c; });
    ASSERT_EQ(code, Constance::RESULT_CODE_YES);
    const std::vector<FoodItemPtr> generated = setMealsOf(large);
    ASSERT_EQ(generated.size(), 10u);
    for (const FoodItemPtr &meal : generated)
        EXPECT_EQ(overLimits(meal), QStringList()) << meal->code.toStdString();
}

TEST_F(SampleSetMeal, BusinessSetOpensAtItsPriceAndSendsOneMainAndTheRice)
{
    // 商务套餐 (58): one main of three, the rice, an optional soup at a surcharge.
    const FoodItemPtr business = MenuData::sharedInstance().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1071"));
    ASSERT_TRUE(business);
    MMPackageViewCtl *chooser = MMPackageViewCtl::presentFrom(root, business);
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(waitUntil([chooser] { return chooser->isOnScreen(); }));
    flush();
    EXPECT_TRUE(chooser->txtFoodPrice->text().startsWith(QStringLiteral("￥58.0/"))) << chooser->txtFoodPrice->text().toStdString();
    const QPointer<platform::Screen> guard(chooser);
    tap(chooser->btnSave);
    ASSERT_TRUE(waitUntil([&] { return gone(guard); }));
    const MMShopCartInfoPtr line = guestCart().getShopCartInfoWithFoodItem(business);
    ASSERT_TRUE(line);
    QStringList items;
    for (const SelPkgItemInfoPtr &entry : line->selPackageItemArr)
        items << entry->packageItem->foodItemName + QLatin1Char('x') + QString::number(double(entry->num));
    EXPECT_EQ(items, (QStringList{QStringLiteral("鱼香肉丝x1"), QStringLiteral("米饭x1")}));
    EXPECT_EQ(line->getSelfTotal(), 58.0f);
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

// With every name of the base data 30 characters long, both set-meal
// screens of every set meal end each long name in "…": the set meal's own,
// its group headers and every item's name and other name. Nothing is cut
// at an edge.
TEST_F(SampleSetMeal, LongNamesEndInAnEllipsisOnBothScreens)
{
    ASSERT_NO_FATAL_FAILURE(
        testsupport::loadBaseData(testsupport::longTextBaseData(possim::SimRestaurant::sampleBaseData())));
    const std::vector<FoodItemPtr> meals = setMealsOf(MenuData::sharedInstance());
    ASSERT_GE(meals.size(), 4u);
    for (const FoodItemPtr &meal : meals) {
        ASSERT_EQ(meal->name.size(), 30);
        for (const char *tag : {MMPackageViewCtl::TAG, MenuFoodInfoPakViewCtl::TAG}) {
            const std::string where = std::string(tag) + " " + meal->code.toStdString();
            auto *screen =
                qobject_cast<PackageDetailScreen *>(platform::ScreenRegistry::create(QLatin1String(tag)));
            ASSERT_TRUE(screen) << where;
            screen->setProperty("foodInfo", QVariant::fromValue(meal));
            show(screen);
            PackageGridView *grid = screen->collPkgInfo;
            int names = 0;
            for (int s = 0; s < grid->numberOfSections(); ++s) {
                for (int i = 0; i < grid->numberOfItems(s); ++i) {
                    auto *cell = qobject_cast<PackageGridCell *>(grid->cellForItem(s, i));
                    ASSERT_TRUE(cell) << where;
                    EXPECT_EQ(cell->txtFoodName->text().size(), 30) << where;
                    ++names;
                }
            }
            EXPECT_GT(names, 0) << where;
            EXPECT_GT(testsupport::expectNothingCut(screen, where), names * 2);
            if (meal->code == QLatin1String("1073"))
                screen->grab().save(shotsDir() + QStringLiteral("/set-meal-long-names-%1.png").arg(QLatin1String(tag)));
            const QPointer<platform::Screen> guard(screen);
            screen->dismiss(false);
            ASSERT_TRUE(waitUntil([&] { return gone(guard); }));
        }
    }
}

// The set meal's five groups overflow the item grid, and a long description
// its text. On both set-meal screens, under a finger through the window, the
// grid and the description follow a drag down and back; a drag that starts
// on an item's select button chooses nothing, and a tap in place chooses the
// item at once.
TEST_F(SampleSetMeal, TheGridAndTheDescriptionScrollUnderAFingerAndATapInPlaceChooses)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("第%1道：适合四至五人，含招牌烤鸭半只。").arg(i);
    meal->foodDescribe = lines.join(QStringLiteral("<br>"));

    // 手工水饺 (1063), not chosen, in 主食, a group without a limit.
    const auto check = [&](PackageDetailScreen *screen, const std::function<std::vector<SelPkgItemInfoPtr>()> &chosen) {
        const QStringList dragged = testsupport::expectEveryScrollAreaDrags(screen);
        EXPECT_TRUE(dragged.contains(QStringLiteral("PackageGridView \"collPkgInfo\""))) << dragged.join(' ').toStdString();
        EXPECT_TRUE(dragged.contains(QStringLiteral("QTextEdit \"foodDescribeLabel\""))) << dragged.join(' ').toStdString();

        PackageGridView *grid = screen->collPkgInfo;
        PackageGridCell *dumplings = nullptr;
        for (int s = 0; s < grid->numberOfSections(); ++s) {
            for (int i = 0; i < grid->numberOfItems(s); ++i) {
                auto *cell = qobject_cast<PackageGridCell *>(grid->cellForItem(s, i));
                if (cell && cell->selPackageItem && cell->selPackageItem->packageItem
                    && cell->selPackageItem->packageItem->foodItemCode == QLatin1String("1063"))
                    dumplings = cell;
            }
        }
        ASSERT_TRUE(dumplings);
        const auto chosenDumplings = [&] {
            const std::vector<SelPkgItemInfoPtr> all = chosen();
            return std::count_if(all.begin(), all.end(), [](const SelPkgItemInfoPtr &entry) {
                return entry && entry->packageItem && entry->packageItem->foodItemCode == QLatin1String("1063");
            });
        };
        ASSERT_EQ(chosenDumplings(), 0);
        // Its middle two thirds down the view: a drag up by a quarter keeps it there.
        const int shown = grid->viewport()->height();
        const QPoint middle = dumplings->mapTo(grid->widget(), dumplings->rect().center());
        grid->verticalScrollBar()->setValue(middle.y() - shown * 2 / 3);
        testsupport::flush();
        EXPECT_TRUE(testsupport::dragsAndTaps(grid, dumplings->btnSel, QPoint(0, -shown / 4),
                                              [&] { return chosenDumplings() > 0; }));
        EXPECT_EQ(chosenDumplings(), 1);
    };

    {
        SCOPED_TRACE("kind-list screen");
        auto *screen = new MenuFoodInfoPakViewCtl;
        screen->foodInfo = meal;
        show(screen);
        check(screen, [screen] { return screen->shopCartInfo->selPackageItemArr; });
        const QPointer<platform::Screen> guard(screen);
        tap(screen->btnClose);
        ASSERT_TRUE(waitUntil([&] { return gone(guard); }));
    }
    {
        SCOPED_TRACE("page-mode chooser");
        MMPackageViewCtl *chooser = MMPackageViewCtl::presentFrom(root, meal);
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(waitUntil([chooser] { return chooser->isOnScreen(); }));
        flush();
        check(chooser, [chooser] { return chooser->shopCartInfo->selPackageItemArr; });
    }
}

} // namespace
