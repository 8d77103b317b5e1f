/*
 * Lays out the collapsed cart row: the shared line views from MMShopCartRowParts are placed on one
 * line at design positions scaled by scaleX, then filled from a cart line together with its money
 * text.
 */
#include "menu_mode/MMShopCartCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>

using namespace MMShopCartRowParts;

MMShopCartCell::MMShopCartCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    makeLineViews(17); // not scaled in the collapsed row
}

void MMShopCartCell::layoutSubviews()
{
    const float sx = MenuTools::scaleX();
    const int w = width();
    const int h = height();
    backImage->setGeometry(0, 0, w + 1, h);
    feesImg->setGeometry(10, 10, h - 20, h - 20);
    // The content view's bounds inset by 10 on every side.
    const int cx = 10;
    const int cy = 10;
    const int ch = h - 20;
    // Only x and width are scaled; top and height come from the inset. With sx 1.5 the name label
    // sits at 10 + 90 = 100 and is 450 wide.
    auto place = [&](QLabel *label, float x, float width) {
        label->setGeometry(cx + qRound(x * sx), cy, qRound(width * sx), ch);
    };
    place(nameLabel, 60, 300);
    place(amountLabel, 360, 85);
    place(unitLabel, 445, 55);
    place(moneyLabel, 580, 150);
    place(servingModeLabel, 730, 70);
    // Within the inset, like the other labels.
    placeRemark(remarkLabel, QRect(cx + qRound(800 * sx), cy, qRound(224 * sx), ch), w - 10);
}

void MMShopCartCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    // A null line is passed through and gets an empty money text.
    fillLineViews(line.get(), line ? moneyText(*line) : QString());
}
