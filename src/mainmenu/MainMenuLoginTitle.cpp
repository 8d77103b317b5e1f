/*
 * Draws the member title turned a quarter turn when a rotation is set, and leaves unturned text to
 * QLabel. shownFont lowers the pixel size one step at a time until the text fits along the height
 * less the corners and its line fits across the width. A press and a release inside the title
 * together emit clicked.
 */
#include "mainmenu/MainMenuLoginTitle.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

MainMenuLoginTitle::MainMenuLoginTitle(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void MainMenuLoginTitle::setRotation(float radians)
{
    m_rotation = radians;
    update();
}

int MainMenuLoginTitle::turnedRoom() const
{
    // Clear of the rounded corners at both ends.
    return height() - 2 * 6;
}

QFont MainMenuLoginTitle::shownFont() const
{
    // Polishing first lets a style sheet's font be applied before it is measured.
    ensurePolished();
    QFont f = font();
    if (m_rotation == 0 || text().isEmpty())
        return f;
    // A card number or phone is read whole: smaller rather than cut.
    int px = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    // The search stops at 1 px even if the text still does not fit. For a title 120 high, the text
    // must fit within 108 px.
    for (; px > 1; --px) {
        f.setPixelSize(px);
        const QFontMetricsF metrics(f, this);
        if (metrics.horizontalAdvance(text()) <= turnedRoom() && metrics.height() <= width())
            break;
    }
    return f;
}

void MainMenuLoginTitle::paintEvent(QPaintEvent *event)
{
    if (m_rotation == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(shownFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(qRadiansToDegrees(double(m_rotation)));
    // The text rect is the widget's size with width and height swapped, centred on the origin
    // after the turn.
    const QRectF turned(-height() / 2.0, -width() / 2.0, height(), width());
    p.drawText(turned, Qt::AlignCenter, text());
}

void MainMenuLoginTitle::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MainMenuLoginTitle::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must be the left button, inside the title, after a left press.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped)
        emit clicked();
}
