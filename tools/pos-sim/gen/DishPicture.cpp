/*
 * Draws a dish image in memory and returns it as JPEG bytes. The background is a diagonal gradient
 * whose hue comes from a generator seeded by the seed text. The same generator then adds per-pixel
 * noise, so the same seed, size and caption give the same picture. A translucent ellipse and the
 * caption follow, the caption drawn once as an offset dark shadow and once in white. captionFamily
 * searches a fixed list of CJK fonts once and keeps the answer in a function-local static.
 */
#include "DishPicture.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace possimgen {

namespace {
QString captionFamily()
{
    // A font that has the Chinese characters of the dish names, when the
    // machine has one; otherwise the default font draws what it can.
    static const QString family = [] {
        // The first candidate in list order that the font database knows wins; an empty result
        // makes the caller keep the default family.
        const QStringList families = QFontDatabase::families();
        for (const QString &candidate : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("Noto Sans SC"), QStringLiteral("AR PL UMing CN")}) {
            if (families.contains(candidate))
                return candidate;
        }
        return QString();
    }();
    return family;
}
} // namespace

QByteArray drawDishPicture(const QString &caption, const QString &seed, QSize size, int quality)
{
    QImage image(size, QImage::Format_RGB32);
    // The generator is seeded only from the seed text's hash, so hue and noise depend on nothing
    // else.
    QRandomGenerator random(qHash(seed, 0x5eed));

    // A warm base colour per dish, then speckles that a photo-like JPEG keeps.
    const int hue = static_cast<int>(random.bounded(360));
    // The bottom hue is 40 degrees further round, wrapping past 359: a hue of 340 gives a bottom
    // hue of 20.
    const QColor top = QColor::fromHsv(hue, 120, 230);
    const QColor bottom = QColor::fromHsv((hue + 40) % 360, 160, 140);
    {
        // This painter lives in its own block so that it has finished before the loop below writes
        // pixels straight into the scan lines.
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(image.rect(), gradient);
    }
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Noise runs from -24 to 23 and is added equally to all three channels, each kept
            // within 0 to 255.
            const int noise = static_cast<int>(random.bounded(48)) - 24;
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + noise, 255), qBound(0, qGreen(pixel) + noise, 255),
                           qBound(0, qBlue(pixel) + noise, 255));
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A plate.
    const int plate = qMin(size.width(), size.height()) * 3 / 4;
    const QRect plateRect((size.width() - plate) / 2, (size.height() - plate) / 2, plate, plate);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 6));
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawEllipse(plateRect);

    QFont font;
    if (!captionFamily().isEmpty())
        font.setFamily(captionFamily());
    // Width divided by the caption length plus one (at least 4), capped at a fifth of the height,
    // never under 16 pixels: 400x300 with a four-character caption gives min(80, 60) = 60.
    font.setPixelSize(qMax(16, qMin(size.width() / qMax<qsizetype>(caption.size() + 1, 4), size.height() / 5)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawText(image.rect().translated(3, 3), Qt::AlignCenter, caption);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, caption);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace possimgen
