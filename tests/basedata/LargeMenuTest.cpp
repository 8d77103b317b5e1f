// The large generated menu loads whole: every dish, kind and page.
#include "BaseDataTestSupport.h"

#include "LargeMenu.h"
#include "foundation/Constance.h"
#include "basedata/T12BaseData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace basedatatest;

TEST(LargeMenu, TenThousandDishesLoadWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(possimgen::writeLargeMenu(dir.path()));
    MenuData menu;
    // The loader is pointed at the folder before loadBaseData and reports through the callback.
    // code starts at -1, so a callback that never runs fails the assertion.
    auto loader = std::make_shared<T12BaseData>(menu);
    loader->setBaseDataDir(dir.path());
    int code = -1;
    loader->loadBaseData([&](int c, const QString &) { code = c; });
    ASSERT_EQ(code, Constance::RESULT_CODE_YES);

    EXPECT_EQ(dishCount(menu), 10000);
    EXPECT_EQ(menu.foodInfoOper->firstKindArr.size(), 10u);
    int kinds = 0;
    for (const auto &first : menu.foodInfoOper->firstKindArr)
        kinds += int(first->secKindArr.size());
    EXPECT_EQ(kinds, 200);
    const auto &pages = menu.mmPageManage->pageList;
    ASSERT_EQ(pages.size(), 500u);
    size_t placed = 0;
    // nowIndex runs from 1 to 500 in list order, and the dishes placed on all pages add up to the
    // 10000 dishes loaded.
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->nowIndex, int(i) + 1);
        placed += pages[i]->foodItemList.size();
    }
    EXPECT_EQ(placed, 10000u);
    EXPECT_EQ(menu.seatInfoOper->seatInfoArr.size(), 200u);
    // Dish "100099" must load as a set meal with three groups, the third offering four items.
    const auto meal = dish(menu, "100099");
    ASSERT_TRUE(meal);
    EXPECT_TRUE(meal->isPackage);
    EXPECT_EQ(meal->packGroupArr.size(), 3u);
    EXPECT_EQ(meal->packGroupArr[2]->packageItemArr.size(), 4u);
}
