/*
 * Draws the waiter function icons in code and loads the tick-box pictures from the bundle.
 * imageNamed reduces the name with DrawnPictures::baseName. Any base starting with
 * rememberPassword goes to BundleImages. Any other base is looked up in a fixed table of colour
 * and character and painted by functionIcon as a 36-pixel rounded square. A base not in the table
 * gives a null pixmap.
 */
#include "waiter/WaiterImages.h"

#include "foundation/BundleImages.h"
#include "foundation/DrawnPictures.h"

#include <QHash>
#include <QPainter>

namespace WaiterImages {

namespace {

// A rounded square in the function's colour with one character on it.
QPixmap functionIcon(const QColor &color, const QString &glyph)
{
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The one-pixel inset keeps the antialiased edge of the 34-pixel square inside the 36-pixel
    // pixmap.
    p.drawRoundedRect(QRectF(1, 1, 34, 34), 8, 8);
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The character is centred on the whole pixmap, which is also the centre of the inset square.
    p.drawText(QRectF(0, 0, 36, 36), Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

QPixmap imageNamed(const QString &name)
{
    const QString base = DrawnPictures::baseName(name);
    if (base.startsWith(QLatin1String("rememberPassword")))
        return QPixmap::fromImage(BundleImages::imageNamed(base));
    // Built once, on the first call; each entry maps a base name to its fill colour and its
    // character.
    static const QHash<QString, std::pair<QColor, QString>> icons{
        {QStringLiteral("icon_kt"), {QColor(0x43, 0xa0, 0x47), QStringLiteral("开")}},
        {QStringLiteral("icon_ct"), {QColor(0xe5, 0x39, 0x35), QStringLiteral("点")}},
        {QStringLiteral("icon_zdcx"), {QColor(0x1e, 0x88, 0xe5), QStringLiteral("账")}},
        {QStringLiteral("ic_zengdan"), {QColor(0xd8, 0x1b, 0x60), QStringLiteral("赠")}},
        {QStringLiteral("icon_td"), {QColor(0x6d, 0x4c, 0x41), QStringLiteral("退")}},
        {QStringLiteral("ic_genghuankewei"), {QColor(0x8e, 0x24, 0xaa), QStringLiteral("换")}},
        {QStringLiteral("ic_dayin"), {QColor(0xfb, 0x8c, 0x00), QStringLiteral("印")}},
        {QStringLiteral("icon_ht"), {QColor(0x00, 0x89, 0x7b), QStringLiteral("刷")}},
    };
    const auto it = icons.constFind(base);
    if (it == icons.constEnd())
        return {};
    return functionIcon(it->first, it->second);
}

} // namespace WaiterImages
