/*
 * Holds one image and paints it centred in the widget, scaled with its aspect ratio kept; each
 * setter schedules a repaint.
 */
#include "package/PackagePictureView.h"

#include <QPainter>

PackagePictureView::PackagePictureView(QWidget *parent)
    : QWidget(parent)
{
}

void PackagePictureView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PackagePictureView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void PackagePictureView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: a 200 x 100 image in a 100 x 100 view is drawn at 100 x 50 from y 25 when fitted;
    // when filled it is drawn at 200 x 100 from x −50, and the clip cuts the sides.
    const QSizeF source = m_image.deviceIndependentSize();
    QSizeF target = source;
    target.scale(size(), m_mode == ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    const QRectF frame((width() - target.width()) / 2.0, (height() - target.height()) / 2.0, target.width(),
                       target.height());
    painter.setClipRect(rect());
    painter.drawImage(frame, m_image);
}
