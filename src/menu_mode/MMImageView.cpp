/*
 * Draws one picture inside a widget that by default lets mouse events through to what lies under
 * it, with an optional rounded clip, fill colour and border. Each setter stores its value and
 * calls update, so paintEvent does all the drawing and keeps a scaled copy of the picture for the
 * current size.
 */
#include "menu_mode/MMImageView.h"

#include "menu_mode/MenuModeImages.h"

#include <QPainter>
#include <QPainterPath>

MMImageView::MMImageView(QWidget *parent)
    : QWidget(parent)
{
    // Presses pass to the widgets underneath until setUserInteractionEnabled(true) turns this off.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

MMImageView::MMImageView(const QPixmap &image, QWidget *parent)
    : MMImageView(parent)
{
    m_image = image;
}

void MMImageView::setImage(const QPixmap &image)
{
    m_image = image;
    // The cache must be dropped: paintEvent rebuilds it only when the size changes, so a new
    // picture at the same size would otherwise be drawn from the old copy.
    m_scaled = QPixmap();
    // The picture no longer comes from a name, so the stored name goes too.
    m_imageName.clear();
    update();
}

void MMImageView::setImageNamed(const QString &name)
{
    m_image = MenuModeImages::named(name);
    m_scaled = QPixmap();
    m_imageName = name;
    update();
}

void MMImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void MMImageView::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void MMImageView::setBorder(qreal width, const QColor &colour)
{
    m_borderWidth = width;
    m_borderColour = colour;
    update();
}

void MMImageView::setBackgroundColor(const QColor &colour)
{
    m_background = colour;
    update();
}

void MMImageView::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void MMImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    QPainterPath clip;
    if (m_radius > 0)
        clip.addRoundedRect(bounds, m_radius, m_radius);
    else
        clip.addRect(bounds);
    p.setClipPath(clip);
    // A fully transparent background is skipped rather than filled.
    if (m_background.alpha() > 0)
        p.fillRect(bounds, m_background);
    if (!m_image.isNull()) {
        QRectF target = bounds;
        if (m_mode == ContentMode::ScaleAspectFit) {
            // A 400 x 300 picture in 200 x 200 bounds scales to 200 x 150 and is centred at (0,
            // 25).
            const QSizeF size = QSizeF(m_image.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
            target = QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2,
                            size.width(), size.height());
        }
        // Scaled smoothly once per size, then copied at every paint.
        const QSize size = target.size().toSize();
        // A picture already at the target size is drawn as is; an empty target draws nothing.
        if (size == m_image.size()) {
            p.drawPixmap(target.topLeft(), m_image);
        } else if (!size.isEmpty()) {
            // Kept for every view that shows the same picture at this size
            // (a page shown again, or prefetched before it is shown).
            if (m_scaled.size() != size)
                m_scaled = MenuModeImages::scaledPicture(m_image, size);
            p.drawPixmap(target.topLeft(), m_scaled);
        }
    }
    if (m_borderWidth > 0) {
        // The border is drawn outside the clip and inset by half the pen width, so a 4 px pen
        // covers the outer 4 px of the bounds and is not cut in half.
        p.setClipping(false);
        p.setPen(QPen(m_borderColour, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        const qreal inset = m_borderWidth / 2;
        const QRectF edge = bounds.adjusted(inset, inset, -inset, -inset);
        if (m_radius > 0)
            p.drawRoundedRect(edge, m_radius, m_radius);
        else
            p.drawRect(edge);
    }
}
