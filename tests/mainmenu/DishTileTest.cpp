// The main grid's dish tiles with the sample restaurant: texts, member
// price, the sold-out and remaining marks, the picture and the quick
// controls.
#include "MainMenuTestEnv.h"

#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuPictureView.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/MenuData.h"

#include <QLabel>
#include <QPushButton>

using namespace mainmenutest;

// Each case runs its setUp, rebuilds the grid and checks one tile's labels. A label that is hidden
// is checked for being hidden and nothing else.
TEST_F(MainMenuTest, TileTextsPriceAndMemberPrice)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    struct Case
    {
        const char *name;
        const char *code;
        std::function<void()> setUp;
        QString memPri; // empty: hidden
        QString spec;   // empty: hidden
        QString vip;    // empty: hidden
        // Compared only when the member price shows, so the -1 of the case without a member price
        // is never read.
        int vipTop;
    };
    // Adding a second name to 1013 moves the price down into the spec label and pushes the member
    // price from 280 to 301. Dish 1025 loses its price only while orderMode is "2".
    const Case cases[] = {
        {"price on the second line", "1013", [] {}, "￥68/份", "", "会员价:62/份", 280},
        {"second name, then the price", "1013", [] { dish("1013")->other_Name = "Dongpo pork"; }, "Dongpo pork",
         "￥68/份", "会员价:62/份", 301},
        {"no member price", "1062", [] {}, "￥2/碗", "", "", -1},
        {"a buffet dish at a buffet table shows no price", "1025", [] { cart().orderMode = "2"; }, "", "",
         "会员价:62/份", 280},
        {"the same dish at another table", "1025", [] { cart().orderMode = "1"; }, "￥68/份", "", "会员价:62/份", 280},
        {"only the first size counts", "1011", [] {}, "￥168/整只", "", "会员价:158/整只", 280},
    };
    for (const Case &c : cases) {
        // Changes made by setUp are never undone, so the cases depend on their order. 1013 keeps
        // its second name after its case. orderMode stays "2" after the buffet case until the next
        // case sets it to "1".
        c.setUp();
        // The tiles are built from the data on reload, so a change made by setUp only shows after
        // this call.
        menu->reloadDataview();
        MainMenuFoodCollCell *tile = tileOf(menu, c.code);
        ASSERT_NE(tile, nullptr) << c.name;
        EXPECT_EQ(tile->foodItemName->text(), dish(c.code)->name) << c.name;
        EXPECT_EQ(tile->foodItemMemPri->isHidden(), c.memPri.isEmpty()) << c.name;
        if (!c.memPri.isEmpty())
            EXPECT_EQ(tile->foodItemMemPri->text(), c.memPri) << c.name;
        EXPECT_EQ(tile->foodItemSpec->isHidden(), c.spec.isEmpty()) << c.name;
        if (!c.spec.isEmpty()) {
            EXPECT_EQ(tile->foodItemSpec->text(), c.spec) << c.name;
            // The spec label must also keep its own dark red text colour, not only its text.
            EXPECT_EQ(tile->foodItemSpec->palette().color(QPalette::WindowText), QColor(64, 0, 0)) << c.name;
        }
        EXPECT_EQ(tile->vipPriceLable->isHidden(), c.vip.isEmpty()) << c.name;
        if (!c.vip.isEmpty()) {
            EXPECT_EQ(tile->vipPriceLable->text(), c.vip) << c.name;
            EXPECT_EQ(tile->topMargin, c.vipTop) << c.name;
        }
    }
}

TEST_F(MainMenuTest, SoldOutAndRemainingMarks)
{
    // Each triple is a dish code, a flag and a count. Flag 1 with a count of 2.5 gives "剩2.5", and
    // flag 1 with -1 gives "售完". Flag 0 gives "售完" with no count, and flag 2 gives no mark at all.
    answerSoldOut({{"1013", "1", "2.5"}, {"1022", "1", "-1"}, {"1041", "0", ""}, {"1012", "2", ""}, {"1024", "1", "4"}});
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    dish("1024")->isSelOff = true; // limited and marked sold out: the count shows
    menu->reloadDataview();
    struct Case
    {
        const char *code;
        QString mark; // empty: hidden
    };
    const Case cases[] = {
        {"1013", "剩2.5"}, {"1022", "售完"}, {"1041", "售完"}, {"1012", ""}, {"1024", "剩4"}, {"1062", ""},
    };
    for (const Case &c : cases) {
        MainMenuFoodCollCell *tile = tileOf(menu, c.code);
        ASSERT_NE(tile, nullptr) << c.code;
        EXPECT_EQ(tile->foodSelloutLimitLabel->isHidden(), c.mark.isEmpty()) << c.code;
        if (!c.mark.isEmpty())
            EXPECT_EQ(tile->foodSelloutLimitLabel->text(), c.mark) << c.code;
    }
    // A limited dish whose remaining count has run out is sold out from now on.
    EXPECT_TRUE(dish("1022")->isSelOff);
    EXPECT_FALSE(dish("1013")->isSelOff);
    // The number is written with no trailing zeros: 3 gives "剩3".
    EXPECT_EQ(MainMenuFoodDataSource::remainingText(3), "剩3");
    // The float 0.1f prints as "剩0.1", not with the digits of its binary value.
    EXPECT_EQ(MainMenuFoodDataSource::remainingText(0.1f), "剩0.1");
}

TEST_F(MainMenuTest, PictureOrTheErrorPicture)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The error picture is recognised by its cache key. This works because a copy of a QPixmap
    // keeps the key of the pixmap it was copied from.
    const qint64 error = MainMenuImages::named("image_error.png").cacheKey();
    MainMenuFoodCollCell *withPicture = tileOf(menu, "1013");
    ASSERT_NE(withPicture, nullptr);
    EXPECT_FALSE(withPicture->foodItemImg->pixmap().isNull());
    EXPECT_NE(withPicture->foodItemImg->pixmap().cacheKey(), error);
    MainMenuFoodCollCell *without = tileOf(menu, "1062"); // no picture of its own
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->foodItemImg->pixmap().cacheKey(), error);
}

TEST_F(MainMenuTest, QuickControlsFollowTheCartAndTheSwitch)
{
    MainMenuViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    struct Shown
    {
        bool add, mul, num, spec;
        QString count;
    };
    struct Case
    {
        const char *name;
        const char *code;
        std::function<void()> setUp;
        Shown shown;
    };
    // The cart grows from case to case. 1013 gets a line of 2 and then a second line of 3, and its
    // tile still shows 2, the quantity of its first line. The set meal's two lines of 1 add up to
    // 2.
    const Case cases[] = {
        {"not in the cart: add only", "1013", [] {}, {true, false, false, false, ""}},
        {"in the cart", "1013", [] { addLine(dish("1013"), 2); }, {true, true, true, false, "2"}},
        {"two lines: the first one's quantity", "1013", [] { addLine(dish("1013"), 3); }, {true, true, true, false, "2"}},
        {"half a portion", "1041", [] { addLine(dish("1041"), 1.5f); }, {true, true, true, false, "1.5"}},
        {"two sizes: the size button", "1011", [] {}, {false, false, false, true, ""}},
        {"two sizes in the cart keep the count", "1011", [] { addLine(dish("1011"), 1); },
         {false, false, true, true, "1"}},
        {"two requests never take away", "1012", [] { addLine(dish("1012"), 1); }, {true, false, true, false, "1"}},
        {"a set meal counts all its lines", "1071",
         [] {
             addLine(dish("1071"), 1);
             addLine(dish("1071"), 1);
         },
         {true, false, true, false, "2"}},
        {"sold out: nothing", "1014", [] { addLine(dish("1014"), 1); }, {false, false, false, false, ""}},
    };
    // The quick-control switch is global state. It stays on for every case and is turned off once
    // after the loop.
    Constance::setQUICK_PLUS(true);
    for (const Case &c : cases) {
        c.setUp();
        menu->reloadDataview();
        MainMenuFoodCollCell *tile = tileOf(menu, c.code);
        ASSERT_NE(tile, nullptr) << c.name;
        // Each button is checked together with its image, so both must be shown or hidden
        // together.
        EXPECT_EQ(!tile->foodItemAdd->isHidden(), c.shown.add) << c.name;
        EXPECT_EQ(!tile->foodItemAddImage->isHidden(), c.shown.add) << c.name;
        EXPECT_EQ(!tile->foodItemMul->isHidden(), c.shown.mul) << c.name;
        EXPECT_EQ(!tile->foodItemMulImage->isHidden(), c.shown.mul) << c.name;
        EXPECT_EQ(!tile->foodItemNum->isHidden(), c.shown.num) << c.name;
        EXPECT_EQ(!tile->foodItemMultiSpecification->isHidden(), c.shown.spec) << c.name;
        EXPECT_EQ(!tile->foodItemMultiSpecificationLabel->isHidden(), c.shown.spec) << c.name;
        // The count text is compared only when the number label is meant to show.
        if (c.shown.num)
            EXPECT_EQ(tile->foodItemNum->text(), c.shown.count) << c.name;
    }

    // The switch off: no quick control, even for a dish in the cart.
    Constance::setQUICK_PLUS(false);
    menu->reloadDataview();
    MainMenuFoodCollCell *tile = tileOf(menu, "1013");
    ASSERT_NE(tile, nullptr);
    // The QWidget casts give the braced list a single element type, so add, mul, num and spec can
    // be checked in one loop.
    for (QWidget *w : {static_cast<QWidget *>(tile->foodItemAdd.data()), static_cast<QWidget *>(tile->foodItemMul.data()),
                       static_cast<QWidget *>(tile->foodItemNum.data()),
                       static_cast<QWidget *>(tile->foodItemMultiSpecification.data())})
        EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
}
