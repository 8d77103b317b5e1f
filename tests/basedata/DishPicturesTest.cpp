// The resized tile pictures and thumbnails written after a sync.
#include "BaseDataTestSupport.h"

#include "basedata/BaseDataPictures.h"
#include "model/MMPageModeManage.h"

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace basedatatest;

namespace {

class DishPicturesTest : public ::testing::Test
{
protected:
    // Each dish added later joins second kind "101" under first kind "10", so makeDishPictures has
    // a catalogue to walk. config ends in a slash because file names are appended to it directly.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        config = dir.path() + QStringLiteral("/config/");
        QDir().mkpath(config);
        auto first = std::make_shared<FirstKind>();
        first->code = QStringLiteral("10");
        kind = std::make_shared<SecondKind>();
        kind->code = QStringLiteral("101");
        first->secKindArr.push_back(kind);
        menu.foodInfoOper->firstKindArr.push_back(first);
    }

    // A dish with the given pictures, drawn in distinct colours.
    FoodItemPtr addDish(const QString &name, const QString &horizontal, const QString &vertical)
    {
        // code and name both take the given name, and the checks look for output files named after
        // it, such as "甲.jpg" and "ff甲.jpg".
        auto food = std::make_shared<FoodItem>();
        food->code = name;
        food->name = name;
        food->horizontal_picture = horizontal;
        food->vertical_picture = vertical;
        // Wide sources are red 400 x 300 and tall ones blue 300 x 400, so a tile's colour shows
        // which source it was cut from; an empty name draws nothing.
        if (!horizontal.isEmpty())
            drawPicture(horizontal, QSize(400, 300), Qt::red);
        if (!vertical.isEmpty())
            drawPicture(vertical, QSize(300, 400), Qt::blue);
        kind->foodItemArr.push_back(food);
        return food;
    }
    void drawPicture(const QString &name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // ASSERT_TRUE inside a helper ends only the helper on failure, not the calling test.
        ASSERT_TRUE(image.save(config + name, "JPG"));
    }
    MMPagePtr addPage(const QString &layout, std::vector<FoodItemPtr> dishes)
    {
        auto page = std::make_shared<MMPage>();
        page->code = layout;
        // The page's layout comes from its code, so the code given here decides the tile sizes.
        page->pageMode = MMPageModeManage::getPageMode(layout);
        page->foodItemList = std::move(dishes);
        menu.mmPageManage->pageList.push_back(page);
        return page;
    }
    // A missing file gives a null QImage, whose size is 0 x 0.
    QImage output(const QString &name) const { return QImage(config + name); }

    QTemporaryDir dir;
    QString config;
    MenuData menu;
    SecondKindPtr kind;
};

} // namespace

TEST_F(DishPicturesTest, TilesTakeTheFittingPictureAndThumbnailsFollow)
{
    // Layout "3": a tall tile on the left (477 x 666), two wide ones on the right.
    const auto tall = addDish(QStringLiteral("甲"), QStringLiteral("a.jpg"), QStringLiteral("a_v.jpg"));
    const auto wide = addDish(QStringLiteral("乙"), QStringLiteral("b.jpg"), QStringLiteral("b_v.jpg"));
    const auto onlyVertical = addDish(QStringLiteral("丙"), QString(), QStringLiteral("c_v.jpg"));
    const auto none = addDish(QStringLiteral("丁"), QString(), QString());
    addPage(QStringLiteral("3"), {tall, wide, onlyVertical, none});

    BaseDataPictures::makeDishPictures(menu, config);

    const QImage a = output(QStringLiteral("甲.jpg"));
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), QSize(477, 666));
    // The tall tile is blue at its centre: it was cut from the dish's vertical picture.
    EXPECT_GT(qBlue(a.pixel(200, 300)), 200); // the vertical picture
    const QImage b = output(QStringLiteral("乙.jpg"));
    // The wide tile is red at its centre, so a wide tile takes the horizontal picture.
    EXPECT_EQ(b.size(), QSize(477, 333));
    EXPECT_GT(qRed(b.pixel(200, 150)), 200); // the horizontal picture
    // 丙 has only a vertical picture, yet its wide tile is still written at 477 x 333.
    EXPECT_EQ(output(QStringLiteral("丙.jpg")).size(), QSize(477, 333));
    // A dish with neither picture gets no tile.
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("丁.jpg")));
    // Each dish that got a tile also gets an 80 x 80 thumbnail named "ff" plus its name.
    for (const char *thumb : {"ff甲.jpg", "ff乙.jpg", "ff丙.jpg"})
        EXPECT_EQ(output(QString::fromUtf8(thumb)).size(), QSize(80, 80)) << thumb;
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("ff丁.jpg")));
}

TEST_F(DishPicturesTest, LowTilesAndExtraDishesGetNoTilePicture)
{
    // Layout "8": rows 73 points high; layout "1": one tile.
    const auto row = addDish(QStringLiteral("行"), QStringLiteral("r.jpg"), QString());
    const auto first = addDish(QStringLiteral("一"), QStringLiteral("f.jpg"), QString());
    const auto extra = addDish(QStringLiteral("多"), QStringLiteral("x.jpg"), QString());
    addPage(QStringLiteral("8"), {row});
    addPage(QStringLiteral("1"), {first, extra});
    BaseDataPictures::makeDishPictures(menu, config);
    // The dish on a row of layout "8", 73 points high, gets neither a tile nor a thumbnail.
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("行.jpg")));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("ff行.jpg")));
    // Layout "1" has a single 956 x 668 tile, taken by the first dish of the page; the second dish
    // finds no tile left and gets no picture.
    EXPECT_EQ(output(QStringLiteral("一.jpg")).size(), QSize(956, 668));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("多.jpg")));
}

TEST_F(DishPicturesTest, NamesThatLeaveTheFolderAreRefused)
{
    drawPicture(QStringLiteral("ok.jpg"), QSize(400, 300), Qt::red);
    // A dish code with "../" would put the output outside config; nothing is written there,
    // although its source "ok.jpg" exists.
    const auto slash = addDish(QStringLiteral("../逃出"), QString(), QString());
    slash->horizontal_picture = QStringLiteral("ok.jpg");
    const auto badPicture = addDish(QStringLiteral("好名"), QString(), QString());
    // The source name reaches outside config. The file is created next, so a missing file is not
    // why no tile is made.
    badPicture->horizontal_picture = QStringLiteral("../outside.jpg");
    QImage(QSize(400, 300), QImage::Format_RGB32).save(dir.path() + QStringLiteral("/outside.jpg"), "JPG");
    addPage(QStringLiteral("2"), {slash, badPicture});

    BaseDataPictures::makeDishPictures(menu, config);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/逃出.jpg")));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("好名.jpg")));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/ff逃出.jpg")));
}

TEST(PictureNames, JpgIsNormalisedAndTheSizeRuleAllowsTwoBytes)
{
    // localName lowers an upper-case ".JPG" ending and a leading "JPG_", but leaves the mixed-case
    // "Jpg" as it is.
    EXPECT_EQ(BaseDataPictures::localName(QStringLiteral("A.JPG")), "A.jpg");
    EXPECT_EQ(BaseDataPictures::localName(QStringLiteral("JPG_A.JPG")), "jpg_A.jpg");
    EXPECT_EQ(BaseDataPictures::localName(QStringLiteral("A.Jpg")), "A.Jpg");
    // isCurrent accepts a declared size within two bytes of the file's size: for 10000, 9998 and
    // 10002 pass and 10003 does not.
    EXPECT_TRUE(BaseDataPictures::isCurrent(10000, QStringLiteral("10002")));
    EXPECT_TRUE(BaseDataPictures::isCurrent(10000, QStringLiteral("9998")));
    EXPECT_FALSE(BaseDataPictures::isCurrent(10000, QStringLiteral("10003")));
    EXPECT_TRUE(BaseDataPictures::isCurrent(10000, QStringLiteral("10001.9"))); // truncated to whole bytes
    // A declared "0" and a text that is no number are both refused.
    EXPECT_FALSE(BaseDataPictures::isCurrent(10000, QStringLiteral("0")));
    EXPECT_FALSE(BaseDataPictures::isCurrent(10000, QStringLiteral("big")));
    // Sizes that are numbers but no file's size: the picture is fetched again.
    for (const char *declared : {"1e19", "-9223372036854775808", "9223372036854775807", "3.4e38", "-1e30"}) {
        EXPECT_FALSE(BaseDataPictures::isCurrent(0, QLatin1String(declared))) << declared;
        EXPECT_FALSE(BaseDataPictures::isCurrent(10000, QLatin1String(declared))) << declared;
    }
    // Differences that would overflow qint64, such as max minus -1, must come out as a refusal
    // rather than wrap into range.
    EXPECT_FALSE(BaseDataPictures::isCurrent(std::numeric_limits<qint64>::max(), QStringLiteral("-1")));
    EXPECT_FALSE(BaseDataPictures::isCurrent(std::numeric_limits<qint64>::min(), QStringLiteral("1")));
}
