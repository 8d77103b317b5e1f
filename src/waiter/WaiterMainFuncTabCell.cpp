/*
 * Builds one function-list row: a 36-pixel icon label beside a title label that takes the spare
 * width. The row's background is held in the palette's Window colour.
 */
#include "waiter/WaiterMainFuncTabCell.h"

#include <QHBoxLayout>
#include <QLabel>

WaiterMainFuncTabCell::WaiterMainFuncTabCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(22, 4, 12, 4);
    layout->setSpacing(14);
    cellImg = new QLabel(this);
    cellImg->setObjectName(QStringLiteral("cellImg"));
    cellImg->setFixedSize(36, 36);
    cellName = new QLabel(this);
    cellName->setObjectName(QStringLiteral("cellName"));
    QFont font = cellName->font();
    font.setPixelSize(21);
    cellName->setFont(font);
    cellName->setStyleSheet(QStringLiteral("color: #3b2a20;"));
    layout->addWidget(cellImg);
    layout->addWidget(cellName, 1);
    // Both labels pass mouse events through, so presses reach the row widget itself.
    for (QLabel *label : {cellImg, cellName})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(Qt::transparent);
}

void WaiterMainFuncTabCell::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    // A fully transparent colour turns auto-fill off, so backgroundColor then reports transparent
    // rather than the stored palette colour.
    setAutoFillBackground(color.alpha() > 0);
}

QColor WaiterMainFuncTabCell::backgroundColor() const
{
    return autoFillBackground() ? palette().color(QPalette::Window) : QColor(Qt::transparent);
}
