// Picture scaling, cropping, orientation and the JPEG copy of a picture.
#include "foundation/ImageHelper.h"
#include "foundation/extention.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A picture made of vertical bands of the given colours, equally wide.
QImage bands(int w, int h, const QList<QColor> &colours)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int x = 0; x < w; ++x) {
        // Each column takes the band x * count / w, and since x < w the index stays below the
        // count: 200 columns and 4 colours give bands of 50 columns each (0–49, 50–99, 100–149,
        // 150–199).
        const QColor c = colours[x * colours.size() / w];
        for (int y = 0; y < h; ++y)
            image.setPixelColor(x, y, c);
    }
    return image;
}

// Colours compared with a small tolerance (smoothing at band edges).
::testing::AssertionResult near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    // Every channel, alpha included, must lie within the tolerance, so a transparent pixel never
    // matches an opaque one of the same hue.
    if (qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance && qAbs(actual.alpha() - expected.alpha()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.name(QColor::HexArgb).toStdString() << " expected "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// kClear is fully transparent and stands for canvas left undrawn by the fit and centre forms.
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kClear(0, 0, 0, 0);

} // namespace

TEST(ImageHelperTest, FillSizeCoversTheCanvasAndCropsTheCentre)
{
    // 200 x 100 into 100 x 100: scale 1, drawn at (-50, 0): the middle square
    // (the green half) remains.
    const QImage wide = bands(200, 100, {kRed, kGreen, kGreen, kBlue});
    const QImage square = ImageHelper::imageFillSize(wide, QSizeF(100, 100));
    ASSERT_EQ(square.size(), QSize(100, 100));
    // The four corners and the middle are all green, so neither the red nor the blue quarter
    // survives the crop.
    for (QPoint p : {QPoint(1, 1), QPoint(98, 1), QPoint(50, 50), QPoint(1, 98), QPoint(98, 98)})
        EXPECT_TRUE(near(square.pixelColor(p), kGreen)) << p.x() << "," << p.y();

    // 50 x 50 into 100 x 200: scale 4, drawn at (-50, 0) at 200 x 200, so the
    // picture is enlarged and its left and right quarters cut off.
    const QImage small = bands(50, 50, {kRed, kGreen, kBlue, kRed});
    const QImage tall = ImageHelper::imageFillSize(small, QSizeF(100, 200));
    ASSERT_EQ(tall.size(), QSize(100, 200));
    // The source's 50 columns split red 0–12, green 13–24, blue 25–37 and red 38–49; canvas x maps
    // back to (x + 50) / 4, so x 10 reads source column 15 (green) and x 90 reads column 35
    // (blue).
    EXPECT_TRUE(near(tall.pixelColor(10, 5), kGreen));
    EXPECT_TRUE(near(tall.pixelColor(90, 195), kBlue));
    // Opaque corners show that the enlarged picture covers the whole canvas, leaving no
    // transparent margin.
    for (int y : {0, 199})
        for (int x : {0, 99})
            EXPECT_EQ(tall.pixelColor(x, y).alpha(), 255);

    // A null picture or a zero side gives a null image rather than an empty canvas.
    EXPECT_TRUE(ImageHelper::imageFillSize(QImage(), QSizeF(10, 10)).isNull());
    EXPECT_TRUE(ImageHelper::imageFillSize(small, QSizeF(0, 10)).isNull());
}

TEST(ImageHelperTest, FitSizeOnlyReduces)
{
    struct Case { QSizeF size, box, expected; };
    // The expected factor is the smaller of box / size per side, capped at 1: 400 x 400 into 200 x
    // 100 gives min(0.5, 0.25) = 0.25, so 100 x 100, while 100 x 50 keeps its size because both
    // ratios exceed 1.
    const Case cases[] = {
        {{100, 50}, {200, 200}, {100, 50}},
        {{400, 100}, {200, 200}, {200, 50}},
        {{100, 400}, {200, 200}, {50, 200}},
        {{400, 400}, {200, 100}, {100, 100}},
        {{200, 50}, {200, 200}, {200, 50}},   // as wide as the box: factor 1
        {{0, 0}, {200, 200}, {0, 0}},
    };
    for (const Case &c : cases) {
        const QSizeF got = ImageHelper::fitSize(c.size, c.box);
        EXPECT_DOUBLE_EQ(got.width(), c.expected.width()) << c.size.width() << "x" << c.size.height();
        EXPECT_DOUBLE_EQ(got.height(), c.expected.height()) << c.size.width() << "x" << c.size.height();
    }
}

TEST(ImageHelperTest, FitAndCentreDrawInTheMiddleOfATransparentCanvas)
{
    // 400 x 100 fits a 200 x 200 box as 200 x 50, at y 75.
    const QImage fitted = ImageHelper::imageFitInSize(bands(400, 100, {kRed}), QSizeF(200, 200));
    ASSERT_EQ(fitted.size(), QSize(200, 200));
    // The red strip spans rows 75–124 (75 = (200 - 50) / 2), so rows 70 and 130 stay clear and
    // rows 80 and 120 are red.
    EXPECT_TRUE(near(fitted.pixelColor(100, 70), kClear));
    EXPECT_TRUE(near(fitted.pixelColor(100, 80), kRed));
    EXPECT_TRUE(near(fitted.pixelColor(100, 120), kRed));
    EXPECT_TRUE(near(fitted.pixelColor(100, 130), kClear));

    // Centred at its own size; cut off where larger than the box.
    const QImage centred = ImageHelper::imageCenterInSize(bands(40, 40, {kBlue}), QSizeF(100, 100));
    // The 40-point square sits at 30–69 on both axes, so 25 and 75 fall outside it and 35 inside.
    EXPECT_TRUE(near(centred.pixelColor(25, 50), kClear));
    EXPECT_TRUE(near(centred.pixelColor(35, 35), kBlue));
    EXPECT_TRUE(near(centred.pixelColor(75, 50), kClear));
    // Three 100-wide bands drawn at (-100, 0) leave only the green middle band on the 100 x 100
    // canvas.
    const QImage cut = ImageHelper::imageCenterInSize(bands(300, 100, {kRed, kGreen, kBlue}), QSizeF(100, 100));
    EXPECT_TRUE(near(cut.pixelColor(1, 50), kGreen));
    EXPECT_TRUE(near(cut.pixelColor(98, 50), kGreen));

    // The view forms use the view's size; without a view there is no canvas.
    QWidget view;
    view.resize(120, 60);
    EXPECT_EQ(ImageHelper::imageFillView(bands(10, 10, {kRed}), &view).size(), QSize(120, 60));
    EXPECT_EQ(ImageHelper::imageFitInView(bands(10, 10, {kRed}), &view).size(), QSize(120, 60));
    // With a null view there is no size to take, so the result is a null image.
    EXPECT_TRUE(ImageHelper::imageCenterInView(bands(10, 10, {kRed}), nullptr).isNull());
}

TEST(ImageHelperTest, CompressFitSizeScaleCentresAlongTheOverflowingSide)
{
    // Wider: the height factor is the larger, drawn at ((100 - 200) / 2, 0).
    const QImage wide = ImageHelper::imageCompressFitSizeScale(bands(200, 100, {kRed, kGreen, kGreen, kBlue}),
                                                               QSizeF(100, 100));
    ASSERT_EQ(wide.size(), QSize(100, 100));
    // The factors are 0.5 for the width and 1 for the height; the larger, 1, keeps 200 x 100 and
    // draws it at (-50, 0), showing source columns 50–149, the green half.
    EXPECT_TRUE(near(wide.pixelColor(1, 50), kGreen));
    EXPECT_TRUE(near(wide.pixelColor(98, 50), kGreen));

    // Taller: 100 x 200 into 100 x 100 is drawn at (0, -50).
    QImage tallSource(100, 200, QImage::Format_ARGB32);
    tallSource.fill(kGreen);
    // Rows 0–39 are red; drawn at (0, -50), rows 0–49 lie above the canvas, so the top row shows
    // green.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            tallSource.setPixelColor(x, y, kRed);
    const QImage tall = ImageHelper::imageCompressFitSizeScale(tallSource, QSizeF(100, 100));
    EXPECT_TRUE(near(tall.pixelColor(50, 1), kGreen)); // the red top band lies above the canvas

    // The same size: drawn as it is.
    const QImage same = bands(30, 20, {kRed, kBlue});
    // Both factors are 1, so the picture is drawn at (0, 0) unchanged: red left half, blue right
    // half.
    const QImage copy = ImageHelper::imageCompressFitSizeScale(same, QSizeF(30, 20));
    EXPECT_TRUE(near(copy.pixelColor(2, 2), kRed));
    EXPECT_TRUE(near(copy.pixelColor(27, 2), kBlue));

    // A zero box gives a null image.
    EXPECT_TRUE(ImageHelper::imageCompressFitSizeScale(same, QSizeF(0, 0)).isNull());
}

TEST(ImageHelperTest, UnrotateRedrawsEachOrientationUpright)
{
    // A 2 x 3 picture of six different colours. For each orientation, the
    // pixel (x, y) of the source lands where the drawing transform puts it.
    QImage source(2, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            source.setPixelColor(x, y, QColor(40 + 100 * x, 30 + 80 * y, 200));
    const int W = 2, H = 3;
    using O = ImageHelper::Orientation;
    struct Case { O orientation; QSize canvas; std::function<QPoint(int, int)> place; };
    // Each lambda maps a source pixel to its place on the upright canvas; the Left, Right and
    // mirrored-side cases swap width and height, so their canvas is 3 x 2.
    const Case cases[] = {
        {O::Down, {W, H}, [](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); }},
        {O::Left, {H, W}, [](int x, int y) { return QPoint(H - 1 - y, x); }},
        {O::Right, {H, W}, [](int x, int y) { return QPoint(y, W - 1 - x); }},
        {O::UpMirrored, {W, H}, [](int x, int y) { return QPoint(W - 1 - x, y); }},
        {O::DownMirrored, {W, H}, [](int x, int y) { return QPoint(x, H - 1 - y); }},
        {O::LeftMirrored, {H, W}, [](int x, int y) { return QPoint(y, x); }},
        {O::RightMirrored, {H, W}, [](int x, int y) { return QPoint(H - 1 - y, W - 1 - x); }},
    };
    for (const Case &c : cases) {
        const QImage upright = ImageHelper::unrotateImage(source, c.orientation);
        ASSERT_EQ(upright.size(), c.canvas) << int(c.orientation);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                EXPECT_TRUE(near(upright.pixelColor(c.place(x, y)), source.pixelColor(x, y), 0))
                    << "orientation " << int(c.orientation) << " pixel " << x << "," << y;
    }
    // Upright pictures come back as they are.
    EXPECT_EQ(ImageHelper::unrotateImage(source, O::Up), source);
}

TEST(ImageHelperTest, ImageFromViewRendersTheView)
{
    QWidget view;
    view.resize(40, 30);
    // Without auto-fill the palette's Window colour would not be painted, and the snapshot would
    // not show blue.
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, kBlue);
    view.setPalette(palette);
    const QImage snapshot = ImageHelper::imageFromView(&view);
    ASSERT_EQ(snapshot.size(), QSize(40, 30));
    EXPECT_TRUE(near(snapshot.pixelColor(20, 15), kBlue));
    EXPECT_TRUE(ImageHelper::imageFromView(nullptr).isNull());
}

TEST(ImageExtentionTest, CompressToTheScreenWidthKeepsTheAspect)
{
    struct Case { QSize source; qreal width; QSize expected; };
    // A width of 0 selects compressImageWith; 1536 x 1024 becomes 768 x 512, keeping the 3 : 2
    // aspect, and 100 x 50 is enlarged to 768 x 384.
    const Case cases[] = {
        {{1536, 1024}, 0, {768, 512}}, // 0: the main screen's height (768)
        {{100, 50}, 0, {768, 384}},    // narrower pictures are enlarged
        {{768, 1024}, 0, {768, 1024}},
        {{1280, 720}, 640, {640, 360}},
    };
    for (const Case &c : cases) {
        const QImage source = bands(c.source.width(), c.source.height(), {kRed, kGreen});
        // The 640 is not passed on: it only selects compressImageWithImage, whose expected output
        // for 1280 x 720 is 640 x 360.
        const QImage result = c.width == 0 ? extention::compressImageWith(source)
                                           : extention::compressImageWithImage(source);
        EXPECT_EQ(result.size(), c.expected) << c.source.width() << "x" << c.source.height();
        // Drawn over the whole canvas: no transparent edge.
        EXPECT_EQ(result.pixelColor(result.width() - 1, result.height() - 1).alpha(), 255);
        // The left band must stay red and the right band green, so the picture is scaled, not
        // cropped or mirrored.
        EXPECT_TRUE(near(result.pixelColor(2, 2), kRed));
        EXPECT_TRUE(near(result.pixelColor(result.width() - 3, 2), kGreen));
    }
    // A null picture gives a null result.
    EXPECT_TRUE(extention::compressImageWith(QImage()).isNull());
}

class ResetImageSizeTest : public testsupport::FreshRootsTest
{
protected:
    // Joins the test's own root directory from base() with a file name, so each test writes into
    // its own folder.
    QString path(const QString &name) const { return base() + QLatin1Char('/') + name; }
};

TEST_F(ResetImageSizeTest, WritesAFilledJpegOfTheRequestedSize)
{
    const QString from = path(QStringLiteral("dish.png"));
    ASSERT_TRUE(bands(600, 300, {kRed, kGreen, kGreen, kBlue}).save(from));
    const QString to = path(QStringLiteral("dish_small.jpg"));
    // A picture already at the target is replaced whole.
    {
        QFile old(to);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }

    // 600 x 300 filled into 160 x 160 scales by 160 / 300 to 320 x 160, drawn at (-80, 0): the
    // visible source columns are 150–449, exactly the two green bands.
    ImageHelper::resetImageSizeWithFromPath(from, to, QSizeF(160, 160), 0.9f);

    QImageReader reader(to);
    // The format is read from the file's contents, so this checks that JPEG was written under the
    // .jpg name.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage written = reader.read();
    ASSERT_EQ(written.size(), QSize(160, 160));
    // A wider tolerance of 24 allows for JPEG's lossy colours near the edges.
    EXPECT_TRUE(near(written.pixelColor(5, 80), kGreen, 24));
    EXPECT_TRUE(near(written.pixelColor(154, 80), kGreen, 24));
}

TEST_F(ResetImageSizeTest, QualityTradesSizeForFidelity)
{
    // Random opaque noise has little to compress, so the quality setting shows clearly in the file
    // size; seed 7 makes every run draw the same picture.
    QImage noisy(300, 300, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noisy.setPixel(x, y, random.generate() | 0xff000000u);
    const QString from = path(QStringLiteral("noisy.png"));
    ASSERT_TRUE(noisy.save(from));
    const QString low = path(QStringLiteral("low.jpg"));
    const QString high = path(QStringLiteral("high.jpg"));
    ImageHelper::resetImageSizeWithFromPath(from, low, QSizeF(200, 200), 0.1f);
    ImageHelper::resetImageSizeWithFromPath(from, high, QSizeF(200, 200), 1.0f);
    ASSERT_GT(QFileInfo(low).size(), 0);
    // Quality 0.1 must give less than half the bytes of quality 1.0.
    EXPECT_LT(QFileInfo(low).size() * 2, QFileInfo(high).size());
}

TEST_F(ResetImageSizeTest, UnreadableSourceLeavesTheTargetAlone)
{
    const QString absentTarget = path(QStringLiteral("never.jpg"));
    // A missing source must not create the target.
    ImageHelper::resetImageSizeWithFromPath(path(QStringLiteral("missing.png")), absentTarget, QSizeF(50, 50), 0.8f);
    EXPECT_FALSE(QFile::exists(absentTarget));

    const QString garbage = path(QStringLiteral("garbage.png"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Bytes that are not an image, under a .png name, so reading fails while the file itself
        // exists.
        file.write("not a picture at all");
    }
    const QString target = path(QStringLiteral("kept.jpg"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // An unreadable source must leave an existing target byte for byte as it was.
    ImageHelper::resetImageSizeWithFromPath(garbage, target, QSizeF(50, 50), 0.8f);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}
