#include "mainmenu/MainMenuLoginTitle.h"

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

void MainMenuLoginTitle::paintEvent(QPaintEvent *event)
{
    if (m_rotation == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(qRadiansToDegrees(double(m_rotation)));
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
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped)
        emit clicked();
}
