/*
 * Builds a first-kind header: a dark red styled background, the name in gold at the left, an arrow
 * picture at the right, and a flat transparent button over the whole row. The button's own click
 * goes to onBtnNameClick; the delegate adds its toggle on top.
 */
#include "mainmenu/T12MainMenuKindHeader.h"

#include <QLabel>
#include <QPushButton>

T12MainMenuKindHeader::T12MainMenuKindHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("T12MainMenuKindHeader"));
    // Without this attribute a plain QWidget subclass does not paint its stylesheet background.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("T12MainMenuKindHeader { background: rgb(131, 18, 10); border-bottom: 1px solid rgb(90, 10, 5); }"));
    itemName = new platform::ElidingLabel(this);
    itemName->setObjectName(QStringLiteral("itemName"));
    itemName->setStyleSheet(QStringLiteral("QLabel { color: rgb(240, 216, 168); font-size: 21px; font-weight: bold; }"));
    stateImg = new QLabel(this);
    stateImg->setObjectName(QStringLiteral("stateImg"));
    stateImg->setAlignment(Qt::AlignCenter);
    itemBtn = new QPushButton(this);
    itemBtn->setObjectName(QStringLiteral("itemBtn"));
    itemBtn->setFlat(true);
    itemBtn->setFocusPolicy(Qt::NoFocus);
    itemBtn->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    connect(itemBtn, &QPushButton::clicked, this, [this] { onBtnNameClick(); });
}

void T12MainMenuKindHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    itemName->setGeometry(14, 0, w - 14 - 36, h);
    stateImg->setGeometry(w - 34, (h - 24) / 2, 24, 24);
    itemBtn->setGeometry(0, 0, w, h);
    // Raised last so the full-row button sits above the name and arrow and takes every tap.
    itemBtn->raise();
}
