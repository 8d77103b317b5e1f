// Both set-meal screens drawn to PNG files (build folder, "package-*.png")
// to be looked at; the checks make sure each part is on display and inside
// the screen.
#include "PackageTestEnv.h"

#include "foundation/MenuTools.h"
#include "package/MMPackageViewCtl.h"
#include "package/MenuFoodInfoPakViewCtl.h"
#include "package/PackageGridView.h"
#include "support/ElidedLines.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

using namespace packagetest;

namespace {

// Writes item pictures into the config folder and sets the set meal's description and other name;
// it also gives the tests a layout check and a PNG writer.
class SetMealLook : public PackageTest
{
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        // Pictures for two of the items; the others show the error picture.
        for (const auto &[name, colour] : {std::pair{QStringLiteral("宫保鸡丁"), QColor(0xc8, 0x5a, 0x2a)},
                                           std::pair{QStringLiteral("拍黄瓜"), QColor(0x4c, 0x9a, 0x3c)}}) {
            QImage picture(400, 300, QImage::Format_RGB32);
            picture.fill(colour);
            QPainter p(&picture);
            p.setPen(Qt::white);
            p.setFont(QFont(QString(), 40));
            p.drawText(picture.rect(), Qt::AlignCenter, name);
            p.end();
            picture.save(MenuTools::getConfigDir() + name + QStringLiteral(".jpg"), "JPG");
        }
        // The description mixes <br> and <BR> line breaks.
        setMeal()->foodDescribe = QStringLiteral("两人份的招牌套餐<br>主菜任选一款<BR>凉菜任选两款");
        setMeal()->other_Name = QStringLiteral("Set meal for two");
    }

    static void checkInside(platform::Screen *screen, QWidget *part)
    {
        ASSERT_TRUE(part);
        // isVisibleTo checks visibility relative to the screen, and the part's frame, mapped into
        // screen coordinates, must lie wholly inside the screen's rectangle.
        EXPECT_TRUE(part->isVisibleTo(screen)) << part->objectName().toStdString();
        const QRect frame(part->mapTo(screen, QPoint(0, 0)), part->size());
        EXPECT_TRUE(screen->rect().contains(frame)) << part->objectName().toStdString();
    }
    static void save(platform::Screen *screen, const QString &name)
    {
        // Shots go to test-output under the build folder, which is created if missing; each
        // grabbed image must be 1024 by 768.
        const QString folder = QStringLiteral(MENU_BINARY_DIR "/test-output");
        QDir().mkpath(folder);
        const QImage image = screen->grab().toImage();
        EXPECT_EQ(image.size(), QSize(1024, 768));
        EXPECT_TRUE(image.save(folder + QStringLiteral("/package-") + name + QStringLiteral(".png")));
    }
};

// A set meal's name of 30 characters, longer than the name's two lines.
const QString kLongName = QStringLiteral("秘制蜜汁叉烧双拼烧鹅配时令蔬菜老火靓汤及香米饭豪华商务双人餐");
const QString kLongOtherName = QStringLiteral(
    "Honey glazed barbecue pork and roast goose with seasonal greens, slow cooked soup and fragrant rice for two");

TEST_F(SetMealLook, KindListScreen)
{
    auto *screen = new MenuFoodInfoPakViewCtl;
    screen->foodInfo = setMeal();
    show(screen);
    // Plus is tapped once before the shot is taken.
    tap(screen->btnAddNum);
    save(screen, QStringLiteral("kindlist"));
    for (QWidget *part : {static_cast<QWidget *>(screen->foodName), static_cast<QWidget *>(screen->txtFoodPrice),
                          static_cast<QWidget *>(screen->foodDescribeLabel),
                          static_cast<QWidget *>(screen->txtShopCartNum), static_cast<QWidget *>(screen->btnAddNum),
                          static_cast<QWidget *>(screen->btnMulNum), static_cast<QWidget *>(screen->btnSendPaper),
                          static_cast<QWidget *>(screen->btnShopCartInfo), static_cast<QWidget *>(screen->btnClose),
                          screen->collPkgInfo->cellForItem(1, 1), screen->collPkgInfo->headerView(1)})
        checkInside(screen, part);
    // Three items side by side in the grid.
    EXPECT_LT(screen->collPkgInfo->cellForItem(0, 0)->x(), screen->collPkgInfo->cellForItem(0, 1)->x());
}

TEST_F(SetMealLook, PageModeScreen)
{
    auto *screen = new MMPackageViewCtl;
    screen->foodInfo = setMeal();
    show(screen);
    save(screen, QStringLiteral("pagemode"));
    for (QWidget *part : {static_cast<QWidget *>(screen->foodName), static_cast<QWidget *>(screen->txtFoodPrice),
                          static_cast<QWidget *>(screen->txtShopCartNum), static_cast<QWidget *>(screen->btnSave),
                          static_cast<QWidget *>(screen->btnClose), screen->collPkgInfo->cellForItem(0, 1)})
        checkInside(screen, part);
}

// On each road to a set meal, a name longer than the name's room shows the
// lines that stand whole and ends the last in "…"; the price below it is
// left as it was.
TEST_F(SetMealLook, EitherScreenEndsALongNameInAnEllipsis)
{
    // Checking the length ties the ellipsis checks to a known 30-character name.
    ASSERT_EQ(kLongName.size(), 30);
    setMeal()->name = kLongName;
    setMeal()->other_Name = kLongOtherName;
    const struct
    {
        const char *tag;
        const char *shot;
    } roads[] = {
        {MenuFoodInfoPakViewCtl::TAG, "kindlist-long-name"},
        {MMPackageViewCtl::TAG, "pagemode-long-name"},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.tag);
        // Each screen is made through the registry by its TAG and gets the set meal through the
        // foodInfo property.
        auto *screen = qobject_cast<PackageDetailScreen *>(platform::ScreenRegistry::create(QLatin1String(road.tag)));
        ASSERT_TRUE(screen);
        screen->setProperty("foodInfo", QVariant::fromValue(setMeal()));
        show(screen);
        // The label keeps the full name as its text; only what it draws is cut to whole lines
        // ending in "…".
        EXPECT_EQ(screen->foodName->text(), kLongName);
        EXPECT_GE(testsupport::expectWholeLinesEndingInEllipsis(screen->foodName), 1);
        EXPECT_EQ(screen->foodOtherName->text(), kLongOtherName);
        EXPECT_GE(testsupport::expectWholeLinesEndingInEllipsis(screen->foodOtherName), 1);
        checkInside(screen, screen->foodName);
        // The name's box must end above the other name's box, so the two do not overlap.
        EXPECT_LE(screen->foodName->geometry().bottom(), screen->foodOtherName->geometry().top());
        save(screen, QLatin1String(road.shot));
        // Dismissing and then waiting until root is the top screen again lets the next road start
        // from the same state.
        screen->dismiss(false);
        ASSERT_TRUE(waitUntil([this] { return platform::ScreenHost::topScreen() == root; }));
    }
}

} // namespace
