/*
 * Builds the expanded set-meal row on top of the expanded single-dish row, and adds packageView
 * under its top line. setMyShopCartInfo lets the base class fill the texts and buttons, then
 * rebuilds the item list with names starting at 150 × scaleX. layoutSubviews scales the picture
 * and the name's start with the screen, keeps the other labels fixed, and places the buttons
 * relative to the row's height.
 */
#include "menu_mode/MMShopCartPkgHCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>
#include <QPushButton>

MMShopCartPkgHCell::MMShopCartPkgHCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartHCell(reuseIdentifier, parent)
{
    packageView = new QWidget(contentView());
    packageView->setObjectName(QStringLiteral("packageView"));
    packageView->setGeometry(0, 0, 0, 0);
}

void MMShopCartPkgHCell::layoutSubviews()
{
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    const int h = height();
    backImage->setGeometry(0, 0, qRound(101 * sx), qRound(101 * sy));
    feesImg->setGeometry(10, 10, qRound(81 * sx), qRound(81 * sy));
    // The name ends where the quantity starts.
    nameLabel->setGeometry(qRound(110 * sx), 0, qMax(0, 370 - qRound(110 * sx)), 40);
    amountLabel->setGeometry(370, 0, 85, 40);
    unitLabel->setGeometry(455, 0, 55, 40);
    moneyLabel->setGeometry(590, 0, 150, 40);
    servingModeLabel->setGeometry(740, 0, 70, 40);
    MMShopCartRowParts::placeRemark(remarkLabel, QRect(810, 0, 224, 40), width());
    // The buttons sit 3 points above the row's lower edge, under the list.
    const int by = h - 53;
    nowPriceLabel->setGeometry(105, by, 100, 50);
    changeButton->setGeometry(225, by, 80, 50);
    addOneButton->setGeometry(345, by, 60, 50);
    subOneButton->setGeometry(410, by, 60, 50);
    servingModeButton->setGeometry(614, by, 100, 50);
    alertButton->setGeometry(730, by, 100, 50);
    deleteButton->setGeometry(840, by, 100, 50);
    MMShopCartRowParts::fitPackageView(packageView, width());
}

void MMShopCartPkgHCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    MMShopCartHCell::setMyShopCartInfo(line);
    if (line)
        MMShopCartRowParts::fillPackageView(packageView, *line, qRound(150 * MenuTools::scaleX()), width());
}
