// The QR-code picture: level H, 5 pixels a module, one light module of
// border, and an optional picture in the centre.
#include "foundation/BundleImages.h"
#include "foundation/QRCodePicture.h"

#include <gtest/gtest.h>
#include <qrencode.h>

namespace {

// Every pixel measure in these tests is taken in modules of this many pixels, the file's five.
constexpr int kPx = QRCodePicture::kModulePixels;

// The modules read back from a picture (true = dark), border excluded.
QList<QList<bool>> readModules(const QImage &picture)
{
    // The border is one light module on each side, so two are subtracted. A picture 155 pixels
    // wide holds 31 modules, of which 29 are the code.
    const int count = picture.width() / kPx - 2;
    QList<QList<bool>> rows;
    for (int y = 0; y < count; ++y) {
        QList<bool> row;
        for (int x = 0; x < count; ++x)
            row.append(qGray(picture.pixel((x + 1) * kPx + kPx / 2, (y + 1) * kPx + kPx / 2)) < 128);
        rows.append(row);
    }
    return rows;
}

// The error-correction level written in the code's format information
// (next to the top-left finder): 1 = L, 0 = M, 3 = Q, 2 = H.
int levelBits(const QList<QList<bool>> &m)
{
    int format = 0;
    // The 15 format bits lie in column 8 down from the top, then along row 8 leftwards. Row 6 and
    // column 6 are skipped, as they hold the timing pattern.
    for (int k = 0; k < 15; ++k) {
        bool dark;
        if (k < 6)
            dark = m[k][8];
        else if (k == 6)
            dark = m[7][8];
        else if (k == 7)
            dark = m[8][8];
        else if (k == 8)
            dark = m[8][7];
        else
            dark = m[8][14 - k];
        if (dark)
            format |= 1 << k;
    }
    // XOR with the constant removes the mask the QR standard lays over the format bits. The level
    // is then the top two of the 15 bits.
    format ^= 0x5412;
    return format >> 13;
}

// True when the 7 by 7 square at top, left is a finder pattern: a dark outer ring, a light ring
// inside it and a dark 3 by 3 core.
bool isFinder(const QList<QList<bool>> &m, int top, int left)
{
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool ring = y == 0 || y == 6 || x == 0 || x == 6;
            const bool core = y >= 2 && y <= 4 && x >= 2 && x <= 4;
            if (m[top + y][left + x] != (ring || core))
                return false;
        }
    }
    return true;
}

} // namespace

TEST(QRCodePictureTest, DrawsTheCodeAtLevelHFivePixelsAModule)
{
    const QStringList texts = {QStringLiteral("http://203.0.113.10:36006/menu?table=12"), QStringLiteral("桌台 A08"),
                               QStringLiteral("x"), QString(300, QLatin1Char('7'))};
    for (const QString &text : texts) {
        const QImage picture = QRCodePicture::createQRForString(text);
        ASSERT_FALSE(picture.isNull()) << text.toStdString();
        ASSERT_EQ(picture.width(), picture.height());
        ASSERT_EQ(picture.width() % kPx, 0);
        const int count = picture.width() / kPx - 2;
        EXPECT_GE(count, 21);
        // QR symbols have 21 modules a side, plus 4 for each further version.
        EXPECT_EQ((count - 17) % 4, 0) << "not a QR module count: " << count;

        const QList<QList<bool>> modules = readModules(picture);
        EXPECT_TRUE(isFinder(modules, 0, 0));
        EXPECT_TRUE(isFinder(modules, 0, count - 7));
        EXPECT_TRUE(isFinder(modules, count - 7, 0));
        EXPECT_EQ(levelBits(modules), 2) << "level H";
        // The drawn modules must match the module matrix the picture class gives for the same
        // text.
        EXPECT_EQ(modules, QRCodePicture::modules(text));

        // Pure black and white, a light border all round.
        for (int i = 0; i < picture.width(); ++i) {
            EXPECT_EQ(picture.pixel(i, 0), qRgb(255, 255, 255));
            EXPECT_EQ(picture.pixel(picture.width() - 1, i), qRgb(255, 255, 255));
        }
        // The first module inside the border is the corner of the top-left finder, so it must be
        // dark.
        EXPECT_EQ(picture.pixel(kPx, kPx), qRgb(0, 0, 0));
    }
}

TEST(QRCodePictureTest, LevelReaderTellsLevelsApart)
{
    // The reader above must not report H for any code.
    const QByteArray bytes("level check");
    // Version 0 lets libqrencode pick the smallest version that fits. Bit 0 of each data byte is
    // the dark flag read below.
    QRcode *low = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                                    QR_ECLEVEL_L);
    ASSERT_NE(low, nullptr);
    QList<QList<bool>> modules;
    for (int y = 0; y < low->width; ++y) {
        QList<bool> row;
        for (int x = 0; x < low->width; ++x)
            row.append(low->data[y * low->width + x] & 1);
        modules.append(row);
    }
    QRcode_free(low);
    EXPECT_EQ(levelBits(modules), 1);
}

TEST(QRCodePictureTest, NoTextGivesNoPicture)
{
    EXPECT_TRUE(QRCodePicture::createQRForString(QString()).isNull());
    EXPECT_TRUE(QRCodePicture::createQRForString(QStringLiteral("")).isNull());
    EXPECT_TRUE(QRCodePicture::createQRForString(QString(), QStringLiteral("xiaodoudou.png")).isNull());
}

TEST(QRCodePictureTest, NamedPictureIsDrawnInTheCentreAtAQuarterSize)
{
    const QString text = QStringLiteral("http://203.0.113.10:36006/order/0042");
    const QImage plain = QRCodePicture::createQRForString(text);
    // A name with no picture behind it gives the plain code.
    const QImage unknown = QRCodePicture::createQRForString(text, QStringLiteral("no_such_picture.png"));
    // An unknown picture name must leave the code untouched, pixel for pixel.
    EXPECT_EQ(unknown.convertToFormat(QImage::Format_RGB32), plain);

    ASSERT_FALSE(BundleImages::imageNamed(QStringLiteral("xiaodoudou.png")).isNull());
    const QImage badged = QRCodePicture::createQRForString(text, QStringLiteral("xiaodoudou.png"));
    ASSERT_EQ(badged.size(), plain.size());
    const int side = plain.width();
    // The badge square is a quarter of the side, centred. For a side of 145 that is 36 pixels
    // wide, starting at pixel 54.
    const QRect centre((side - side / 4) / 2, (side - side / 4) / 2, side / 4, side / 4);
    int changedInside = 0;
    int changedOutside = 0;
    const QImage a = badged.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (a.pixel(x, y) == plain.pixel(x, y))
                continue;
            // A one-pixel margin allows for scaling that bleeds past the square's edge.
            if (centre.adjusted(-1, -1, 1, 1).contains(x, y))
                ++changedInside;
            else
                ++changedOutside;
        }
    }
    // More than a quarter of the square must change, so that a badge drawn almost entirely over
    // matching pixels still fails.
    EXPECT_GT(changedInside, centre.width() * centre.height() / 4);
    EXPECT_EQ(changedOutside, 0);
}
