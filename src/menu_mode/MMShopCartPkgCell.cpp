/*
 * Builds and fills the collapsed set-meal row. The constructor makes the line views and an empty
 * packageView. setMyShopCartInfo keeps the line, fills the texts with the trimmed total and
 * rebuilds the item list with names starting at x 100. layoutSubviews then places the labels and
 * stretches the list to the row's width.
 */
#include "menu_mode/MMShopCartPkgCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>

using namespace MMShopCartRowParts;

MMShopCartPkgCell::MMShopCartPkgCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    makeLineViews(17);
    packageView = new QWidget(contentView());
    packageView->setObjectName(QStringLiteral("packageView"));
    // The frame stays empty until the list is filled, so a set meal without chosen items shows no
    // list.
    packageView->setGeometry(0, 0, 0, 0);
}

void MMShopCartPkgCell::layoutSubviews()
{
    // Fixed positions; only the pictures follow the row. packageView's frame
    // is the filling's, its width the row's.
    backImage->setGeometry(0, 0, 51, 51);
    feesImg->setGeometry(10, 10, 31, 31);
    nameLabel->setGeometry(70, 0, 300, 40);
    amountLabel->setGeometry(370, 0, 85, 40);
    unitLabel->setGeometry(455, 0, 55, 40);
    moneyLabel->setGeometry(590, 0, 150, 40);
    servingModeLabel->setGeometry(740, 0, 70, 40);
    // On a row 1024 wide, the memo runs from 810 to 1024 and gets width 214 instead of 224.
    MMShopCartRowParts::placeRemark(remarkLabel, QRect(810, 0, 224, 40), width());
    fitPackageView(packageView, width());
}

void MMShopCartPkgCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    shopCartInfo = line;
    // A null line passes a null pointer and empty money text to the line views, and the item list
    // is left as it is.
    fillLineViews(line.get(), line ? trimmedMoneyText(*line) : QString());
    if (line)
        fillPackageView(packageView, *line, 100, width());
}
