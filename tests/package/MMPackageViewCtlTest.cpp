// The page-mode set-meal chooser on the offscreen platform: its line in the
// guest cart, the saved cart file after loading, the quantity controls,
// Save and Close.
#include "PackageTestEnv.h"

#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "package/MMPackageCollCell.h"
#include "package/MMPackageDataSource.h"
#include "package/MMPackageViewCtl.h"
#include "package/PackageGridView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVariantMap>

using namespace packagetest;
using platform::ScreenHost;

namespace {

// One saved line as the file holds it: "<dish code> x<quantity> [<item
// code>:<quantity> ...]".
QStringList savedLines()
{
    // Reads the saved entries back and renders each as one compact string, so a test can compare
    // the whole file with one QStringList.
    QStringList lines;
    const std::optional<QVariantList> saved = MMShopCartManage::savedEntries();
    // A missing file becomes a single "<no file>" line. It therefore never equals the empty list
    // that Close leaves after removing the only line.
    if (!saved)
        return {QStringLiteral("<no file>")};
    for (const QVariant &value : *saved) {
        const QVariantMap entry = value.toMap();
        // QString::number on the double drops a zero fraction, so a Number of 1 prints "1" and 0.5
        // prints "0.5", as in "1003 x0.5".
        QString text = entry.value(QStringLiteral("Item")).toString() + QStringLiteral(" x")
            + QString::number(entry.value(QStringLiteral("Number")).toDouble());
        // Each chosen item of the set meal follows as "code:quantity", in the stored order.
        for (const QVariant &item : entry.value(QStringLiteral("SelPackage")).toList()) {
            const QVariantMap chosen = item.toMap();
            text += QLatin1Char(' ') + chosen.value(QStringLiteral("FoodItemCode")).toString() + QLatin1Char(':')
                + QString::number(chosen.value(QStringLiteral("SelPackageNumber")).toDouble());
        }
        lines << text;
    }
    return lines;
}

class PageModeSetMeal : public PackageTest
{
protected:
    // The chooser as the page-mode screens open it: by its TAG, with the
    // dish and the closure as properties, presented without animation.
    MMPackageViewCtl *open()
    {
        // The registry builds the screen by its TAG. If it is not an MMPackageViewCtl, the EXPECT
        // fails and null is returned, so each test ASSERTs on the result.
        platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(MMPackageViewCtl::TAG));
        auto *chooser = qobject_cast<MMPackageViewCtl *>(screen);
        EXPECT_TRUE(chooser);
        if (!chooser)
            return nullptr;
        // Both properties are set before show, so the screen has the dish and the closure when it
        // appears. The closure only counts its calls in closures.
        screen->setProperty("foodInfo", QVariant::fromValue(setMeal()));
        screen->setProperty("closePackageViewCtl",
                            QVariant::fromValue(std::function<void()>([this] { ++closures; })));
        show(screen);
        return chooser;
    }
    // The set meal's line in the guest cart with that quantity, saved.
    MMShopCartInfoPtr lineOf(float num)
    {
        // The line is put in the guest cart at num before the chooser opens, so the chooser finds
        // an existing line. CloseRestoresTheQuantitySaveKeepsIt shows the saved file then holds
        // that quantity.
        MMShopCartInfoPtr l = guestCart().updateShopCart(setMeal(), num, MMShopCartOperaction::Alert, true);
        return l;
    }
    static MMPackageCollCell *cell(MMPackageViewCtl *screen, int section, int item)
    {
        // Sections follow the set meal's groups in order, section 0 being G1 and section 1 G2.
        // item is the position within the group.
        return qobject_cast<MMPackageCollCell *>(screen->collPkgInfo->cellForItem(section, item));
    }
    void typeQuantity(MMPackageViewCtl *screen, const QString &keys)
    {
        // Opens the keypad and checks that it starts from the screen's current quantity, as
        // MenuTools::showNumStr formats it.
        tap(screen->btnChgNum);
        auto *keypad = qobject_cast<InputNumViewCtl *>(ScreenHost::topScreen());
        ASSERT_TRUE(keypad);
        EXPECT_EQ(keypad->perNumStr.value_or(QString()), MenuTools::showNumStr(screen->shopCartInfo->num));
        // A '.' is typed through the keypad's "dot" key and every other character through the key
        // of the same name. "sure" confirms.
        for (QChar key : keys)
            tap(keypad->key(key == QLatin1Char('.') ? QStringLiteral("dot") : QString(key)));
        tap(keypad->key(QStringLiteral("sure")));
        // The keypad does not close at once, so the helper waits until the chooser is back on top
        // before the test reads it.
        ASSERT_TRUE(waitUntil([screen] { return ScreenHost::topScreen() == screen; }));
    }
    void leave(MMPackageViewCtl *screen, QPushButton *button)
    {
        // The QPointer turns null once the screen is deleted, which is how the wait tells that the
        // tap closed it.
        const QPointer<platform::Screen> guard(screen);
        tap(button);
        ASSERT_TRUE(waitUntil([&] { return gone(guard) && ScreenHost::topScreen() == root; }));
    }

    // Counts calls of the closure set in open(). Each Save or Close in these tests calls it once.
    int closures = 0;
};

TEST_F(PageModeSetMeal, LoadingAddsTheMissingLineAndSavesIt)
{
    // With no line for the set meal, the chooser creates one at 1 with the two default items and
    // writes it at once. A starting quantity of 0 is what marks a line as added, as
    // ALineAtZeroCountsAsAdded also shows. Close then removes that line, leaving an empty saved
    // list rather than no file.
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->shopCartInfo);
    EXPECT_EQ(guestCart().getShopCartInfoWithFoodItem(setMeal()), screen->shopCartInfo);
    EXPECT_EQ(screen->oldShopCartInfoNumber, 0.0f);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x1 1001:1 2001:1")}) << "before anything is pressed";
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("1"));
    EXPECT_FALSE(screen->txtShopCartNum->isHidden());
    EXPECT_EQ(screen->txtFoodPrice->text(), QStringLiteral("￥93.5/套"));

    leave(screen, screen->btnClose);
    EXPECT_FALSE(guestCart().getShopCartInfoWithFoodItem(setMeal()));
    EXPECT_EQ(savedLines(), QStringList{});
    EXPECT_EQ(closures, 1);
}

TEST_F(PageModeSetMeal, SaveKeepsTheLineItAdded)
{
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    leave(screen, screen->btnSave);
    EXPECT_TRUE(guestCart().getShopCartInfoWithFoodItem(setMeal()));
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x1 1001:1 2001:1")});
    EXPECT_EQ(closures, 1);
}

TEST_F(PageModeSetMeal, CloseRestoresTheQuantitySaveKeepsIt)
{
    // Each plus writes the file. Close puts back the 3 found on opening and writes that, while
    // Save keeps the 5. closures grows across both openings.
    MMShopCartInfoPtr line = lineOf(3);
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->shopCartInfo, line);
    EXPECT_EQ(screen->oldShopCartInfoNumber, 3.0f);
    tap(screen->btnAddNum);
    tap(screen->btnAddNum);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("5"));
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x5 1001:1 2001:1")}) << "plus writes the file";
    leave(screen, screen->btnClose);
    EXPECT_EQ(line->num, 3.0f);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x3 1001:1 2001:1")});

    screen = open();
    ASSERT_TRUE(screen);
    tap(screen->btnAddNum);
    tap(screen->btnAddNum);
    leave(screen, screen->btnSave);
    EXPECT_EQ(line->num, 5.0f);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x5 1001:1 2001:1")});
    EXPECT_EQ(closures, 2);
}

// Item choices change the line in memory only; Save writes them, so a stop
// before the cart's next write keeps them.
TEST_F(PageModeSetMeal, SaveWritesTheChosenItems)
{
    // clear(false) and readPList below rebuild the cart from the file alone, so the restored third
    // item proves that Save wrote the choice.
    MMShopCartInfoPtr line = lineOf(3);
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    tap(cell(screen, 1, 1)->btnSel); // 凉拌木耳 into G2
    EXPECT_EQ(line->selPackageItemArr.size(), 3u);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x3 1001:1 2001:1")}) << "not yet written";
    leave(screen, screen->btnSave);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x3 1001:1 2001:1 2002:1")});

    // What a restart reads back.
    guestCart().clear(false);
    guestCart().readPList();
    MMShopCartInfoPtr restored = guestCart().getShopCartInfoWithFoodItem(setMeal());
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->selPackageItemArr.size(), 3u);
    EXPECT_EQ(restored->selPackageItemArr[2]->packageItem, item(setMeal(), 1, 1));
}

TEST_F(PageModeSetMeal, CloseKeepsTheItemChoices)
{
    // Close undoes only the quantity. The plus is reverted to 3, but the chosen item stays in the
    // line and is written with it.
    MMShopCartInfoPtr line = lineOf(3);
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    tap(cell(screen, 1, 1)->btnSel);
    EXPECT_EQ(screen->txtFoodPrice->text(), QStringLiteral("￥93.5/套")) << "凉拌木耳 adds 0";
    EXPECT_FALSE(cell(screen, 1, 1)->imgSel->isHidden());
    tap(screen->btnAddNum);
    leave(screen, screen->btnClose);
    EXPECT_EQ(line->num, 3.0f);
    EXPECT_EQ(line->selPackageItemArr.size(), 3u);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x3 1001:1 2001:1 2002:1")});
}

TEST_F(PageModeSetMeal, MinusStopsAtOne)
{
    // Minus acts only while the quantity is above 1, taking 1 off. A quantity of 1 stays 1 with
    // the line kept, 1.5 becomes 0.5, and 0.5 then stays 0.5.
    MMShopCartInfoPtr line = lineOf(1);
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->minusButton, screen->btnMulNum);
    tap(screen->minusButton);
    EXPECT_EQ(line->num, 1.0f);
    EXPECT_EQ(guestCart().getShopCartInfoWithFoodItem(setMeal()), line);

    // Sets a fraction directly to reach a case that plus and minus alone cannot.
    line->num = 1.5f;
    tap(screen->minusButton);
    EXPECT_FLOAT_EQ(line->num, 0.5f);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("0.5"));
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x0.5 1001:1 2001:1")}) << "saved at once";
    tap(screen->minusButton);
    EXPECT_FLOAT_EQ(line->num, 0.5f);
}

TEST_F(PageModeSetMeal, TypedQuantities)
{
    // A typed quantity is written at once. A typed 0 hides the count label but keeps the line, and
    // Close still removes it because the chooser created it.
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    typeQuantity(screen, QStringLiteral("2"));
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("2"));
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x2 1001:1 2001:1")});
    typeQuantity(screen, QStringLiteral("0"));
    EXPECT_TRUE(screen->txtShopCartNum->isHidden());
    ASSERT_TRUE(guestCart().getShopCartInfoWithFoodItem(setMeal())) << "the line stays at 0";
    leave(screen, screen->btnClose);
    EXPECT_FALSE(guestCart().getShopCartInfoWithFoodItem(setMeal())) << "the screen had added it";
    EXPECT_EQ(savedLines(), QStringList{});
}

TEST_F(PageModeSetMeal, ALineAtZeroCountsAsAdded)
{
    // A line already at 0 when the chooser opens is treated like a line it added, so Close removes
    // it even after a plus.
    lineOf(0);
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->txtShopCartNum->isHidden());
    tap(screen->btnAddNum);
    leave(screen, screen->btnClose);
    EXPECT_FALSE(guestCart().getShopCartInfoWithFoodItem(setMeal()));
}

TEST_F(PageModeSetMeal, QuantityAndPriceTexts)
{
    // 12.25 is shown as it is, with no rounding. The spec price of 32.5 plus the default items'
    // 5.5 gives 38, shown with one decimal.
    MMShopCartInfoPtr line = lineOf(12.25f);
    setMeal()->foodSpec.front()->price = QStringLiteral("32.5"); // + 5.5 of the defaults = 38
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->txtShopCartNum->text(), QStringLiteral("12.25"));
    EXPECT_EQ(screen->txtFoodPrice->text(), QStringLiteral("￥38.0/套"));
    setMeal()->foodSpec.front()->price = QStringLiteral("33");
    // The price text follows the dish's current price once viewWillAppear runs again: 33 + 5.5
    // gives 38.5.
    screen->viewWillAppear(false);
    EXPECT_EQ(screen->txtFoodPrice->text(), QStringLiteral("￥38.5/套"));
}

TEST_F(PageModeSetMeal, WithoutAClosureSaveAndCloseStillWork)
{
    // Opened without a closure, Save still closes the screen and saves the line at 2: 1 from
    // loading plus one tap.
    MMPackageViewCtl *screen = MMPackageViewCtl::presentFrom(root, setMeal());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([screen] { return screen->isOnScreen(); }));
    flush();
    tap(screen->btnAddNum);
    leave(screen, screen->btnSave);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x2 1001:1 2001:1")});

    int called = 0;
    // The line now exists at 2, so Close restores 2 and keeps the line instead of removing it. It
    // calls the closure given this time.
    screen = MMPackageViewCtl::presentFrom(root, setMeal(), [&] { ++called; });
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([screen] { return screen->isOnScreen(); }));
    flush();
    leave(screen, screen->btnClose);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(savedLines(), QStringList{QStringLiteral("1003 x2 1001:1 2001:1")});
}

TEST_F(PageModeSetMeal, ChoicesFollowTheGroupRules)
{
    // G1's limit of 1 is already met by its default item 0. Plus and select on item 1 are refused,
    // and select and minus on the default leave it at 1.
    MMShopCartInfoPtr line = lineOf(1);
    MMPackageViewCtl *screen = open();
    ASSERT_TRUE(screen);
    // G1 holds 宫保鸡丁 at its limit 1: 可乐 cannot join; the default stays.
    tap(cell(screen, 0, 1)->btnAdd);
    tap(cell(screen, 0, 1)->btnSel);
    tap(cell(screen, 0, 0)->btnSel);
    tap(cell(screen, 0, 0)->btnMul);
    ASSERT_EQ(line->selPackageItemArr.size(), 2u);
    EXPECT_EQ(line->selPackageItemArr[0]->num, 1.0f);
    EXPECT_TRUE(cell(screen, 0, 1)->imgSel->isHidden());
    EXPECT_EQ(cell(screen, 0, 1)->txtNum->text(), QStringLiteral("0"));
    // G2 (limit 2): plus on 凉拌木耳 joins it at 1; then the group is full.
    tap(cell(screen, 1, 1)->btnAdd);
    EXPECT_EQ(cell(screen, 1, 1)->txtNum->text(), QStringLiteral("1"));
    tap(cell(screen, 1, 1)->btnAdd);
    EXPECT_EQ(cell(screen, 1, 1)->txtNum->text(), QStringLiteral("1"));
    EXPECT_EQ(line->selPackageItemArr.size(), 3u);
}

} // namespace
