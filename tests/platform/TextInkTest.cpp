// Where a text's ink falls, worked out from its glyphs, is where QPainter
// draws it: one line or wrapped, at every alignment, in Latin and Chinese
// glyphs (these from a fallback font), and for a part of the text.
#include "platform/TextInk.h"

#include <QFont>
#include <QImage>
#include <QPainter>

using platform::textInk;

namespace {

// The smallest rectangle of the image's drawn pixels.
QRect drawnPixels(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

} // namespace

// Each text is drawn unclipped into a rect of a larger picture: the ink
// worked out covers the drawn pixels to within a pixel on every side, also
// where the text stands out of its rect (centred, right-aligned, below).
TEST(TextInk, IsWhereQPainterDrawsTheText)
{
    const struct
    {
        const char *name;
        QString text;
        int pixelSize;
        QRect rect;
        int flags;
    } cases[] = {
        {"centred total wider than its rect", QStringLiteral("¥16632.0"), 30, {120, 60, 100, 50},
         Qt::AlignCenter},
        {"right-aligned member price", QStringLiteral("会员价 62/小份"), 17, {120, 40, 80, 20},
         Qt::AlignRight | Qt::AlignVCenter},
        {"left, top, low rect", QStringLiteral("x 99"), 13, {60, 40, 50, 10}, Qt::AlignLeft | Qt::AlignTop},
        {"two lines at the bottom", QStringLiteral("12\n345"), 16, {60, 40, 50, 30},
         Qt::AlignLeft | Qt::AlignBottom},
        {"kind tab, three characters wrapped", QStringLiteral("招牌菜"), 21, {60, 40, 28, 85},
         Qt::AlignCenter | Qt::TextWordWrap},
        {"kind tab, four characters in a low tab", QStringLiteral("主食点心"), 16, {60, 40, 24, 60},
         Qt::AlignCenter | Qt::TextWordWrap},
        {"wrapped words, right-aligned", QStringLiteral("1 份 2 份 3 份 4 份"), 15, {60, 40, 70, 60},
         Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture(360, 240, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        const QFont font = pixelFont(c.pixelSize);
        {
            QPainter painter(&picture);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(c.rect, c.flags | Qt::TextDontClip, c.text);
        }
        const QRect drawn = drawnPixels(picture);
        ASSERT_FALSE(drawn.isEmpty());
        const QRectF ink = textInk(c.text, font, &picture, c.rect, c.flags);
        EXPECT_NEAR(ink.left(), drawn.left(), 1.0);
        EXPECT_NEAR(ink.top(), drawn.top(), 1.0);
        EXPECT_NEAR(ink.right(), drawn.right() + 1, 1.0);
        EXPECT_NEAR(ink.bottom(), drawn.bottom() + 1, 1.0);
    }
}

// A part of the text: its glyphs only. The number of a price lies right of
// its currency sign and together they make the whole; blanks and a range
// past the end draw nothing.
TEST(TextInk, OfAPartIsThatPartsGlyphs)
{
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    const QFont font = pixelFont(30);
    const QString price = QStringLiteral("¥168.0/整只");
    const QRectF rect(0, 0, 100, 50);
    const int flags = Qt::AlignCenter;
    const QRectF whole = textInk(price, font, &device, rect, flags);
    const QRectF sign = textInk(price, font, &device, rect, flags, 0, 1);
    const QRectF number = textInk(price, font, &device, rect, flags, 1, 5);
    const QRectF unit = textInk(price, font, &device, rect, flags, 6);
    ASSERT_FALSE(sign.isEmpty());
    ASSERT_FALSE(number.isEmpty());
    ASSERT_FALSE(unit.isEmpty());
    EXPECT_LE(sign.right(), number.left() + 1);
    EXPECT_LE(number.right(), unit.left() + 1);
    EXPECT_EQ(sign | number | unit, whole);

    EXPECT_TRUE(textInk(QStringLiteral("12  34"), font, &device, rect, flags, 2, 2).isEmpty());
    EXPECT_TRUE(textInk(price, font, &device, rect, flags, price.size(), 3).isEmpty());
    EXPECT_TRUE(textInk(QString(), font, &device, rect, flags).isEmpty());
}
