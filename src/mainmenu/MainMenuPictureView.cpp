/*
 * Holds one pixmap and paints it scaled to cover the whole widget, centred, with the overflowing
 * side cropped. setPixmap repaints only when the new pixmap differs, and painting does nothing
 * while the pixmap is null or the widget has no area.
 */
#include "mainmenu/MainMenuPictureView.h"

#include <QPainter>

MainMenuPictureView::MainMenuPictureView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MainMenuPictureView::setPixmap(const QPixmap &pixmap)
{
    // Equal cache keys mean the same pixmap data, so setting the same picture again on every tile
    // fill causes no repaint.
    if (pixmap.cacheKey() == m_pixmap.cacheKey())
        return;
    m_pixmap = pixmap;
    update();
}

void MainMenuPictureView::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = m_pixmap.deviceIndependentSize();
    // The larger ratio covers both sides. A 200 x 100 source in a 100 x 100 view gives max(0.5, 1)
    // = 1, so a 100 x 100 part is shown, starting at x 50.
    const qreal scale = std::max(width() / source.width(), height() / source.height());
    const QSizeF shown(width() / scale, height() / scale);
    const QRectF from(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
    const qreal dpr = m_pixmap.devicePixelRatio();
    // The source rectangle is in logical units, but drawPixmap reads it in device pixels, hence
    // the scaling by the pixmap's ratio.
    p.drawPixmap(QRectF(rect()), m_pixmap,
                 QRectF(from.topLeft() * dpr, from.size() * dpr));
}
