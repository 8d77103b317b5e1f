// A picture of the dish detail screen with a dish of the sample restaurant,
// its pictures made as a sync makes them. Written into <build>/screenshots;
// with APP_MENU_UPDATE_DOCS=1 into docs/ instead (docs/dish-detail.png).
#include "DishTestEnv.h"

#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

using namespace dishtest;

namespace {

QString docsDir() { return testsupport::screenshotDir(); }

class DishScreenshot : public DishTest
{
protected:
    // The sample restaurant as a sync leaves it: the catalogue loaded, the
    // pictures in the configuration folder and the resized copies made.
    void loadSampleRestaurant()
    {
        ASSERT_NO_FATAL_FAILURE(
            testsupport::loadSampleRestaurant(MenuData::sharedInstance(), QStringLiteral(POSSIM_SAMPLE_DIR)));
    }
};

} // namespace

TEST_F(DishScreenshot, DishDetailOfTheSampleRestaurant)
{
    loadSampleRestaurant();
    MenuData &data = MenuData::sharedInstance();
    // 剁椒鱼头: three sizes with member prices, a description and a picture.
    const FoodItemPtr fishHead = data.foodInfoOper->findFoodItemByItemCode(QStringLiteral("1014"));
    ASSERT_TRUE(fishHead);
    ASSERT_TRUE(QFileInfo::exists(MenuTools::getConfigDir() + fishHead->name + QStringLiteral(".jpg")));

    ShopCartOper &waiterCart = *data.shopCartOper;
    ShopCartInfoPtr line = waiterCart.shopCartInfoOf(fishHead);
    line->selSpec = fishHead->foodSpec.at(1);
    line->num = 2;
    const auto &practice = data.foodMemoOper->memoPracKind;
    if (!practice.empty() && !practice.front()->memoInfoArr.empty())
        line->selMemoInfoArr = {practice.front()->memoInfoArr.front()};
    line->inputMemo = QStringLiteral("多放剁椒");
    waiterCart.insert(line);
    if (const FoodItemPtr duck = data.foodInfoOper->findFoodItemByItemCode(QStringLiteral("1013"))) {
        ShopCartInfoPtr other = waiterCart.shopCartInfoOf(duck);
        other->num = 1;
        waiterCart.insert(other);
    }

    MenuFoodInfoViewCtl *detail = open(fishHead, line);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->img->property("imageName").toString(), fishHead->name + QStringLiteral(".jpg"));
    EXPECT_EQ(detail->txtFoodPrice->text(), QStringLiteral("￥78/小份"));
    flush();
    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    ASSERT_TRUE(shot.save(docsDir() + QStringLiteral("/dish-detail.png")));
    testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger
    detail->onCloseBtnClick();
    flush();

    // A dish name that is not a single file name never reaches outside the
    // picture folder, even where a picture lies there.
    ASSERT_TRUE(QFile::copy(MenuTools::getConfigDir() + fishHead->name + QStringLiteral(".jpg"),
                            MenuTools::getConfigDir() + QStringLiteral("../outside.jpg")));
    FoodItemPtr outside = std::make_shared<FoodItem>(*fishHead);
    outside->name = QStringLiteral("../outside");
    MenuFoodInfoViewCtl *other = open(outside);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->img->property("imageName").toString(), QStringLiteral("image_error.png"));
}
