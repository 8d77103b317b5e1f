#include "menu_mode/MMShopCartCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>
#include <QPixmap>

using namespace MMShopCartRowParts;

MMShopCartCell::MMShopCartCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    backImage = makeBackImage(this);
    feesImg = makePicture(this);
    const QFont font = labelFont(17); // not scaled in the collapsed row
    nameLabel = makeLabel(contentView(), font, Qt::AlignLeft, false);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    amountLabel = makeLabel(contentView(), font, Qt::AlignRight);
    amountLabel->setObjectName(QStringLiteral("amountLabel"));
    unitLabel = makeLabel(contentView(), font, Qt::AlignLeft);
    unitLabel->setObjectName(QStringLiteral("unitLabel"));
    moneyLabel = makeLabel(contentView(), font, Qt::AlignRight);
    moneyLabel->setObjectName(QStringLiteral("moneyLabel"));
    servingModeLabel = makeLabel(contentView(), font, Qt::AlignHCenter);
    servingModeLabel->setObjectName(QStringLiteral("servingModeLabel"));
    remarkLabel = makeLabel(contentView(), font, Qt::AlignLeft);
    remarkLabel->setObjectName(QStringLiteral("remarkLabel"));
    // The name's background is not set: it takes the row's.
    nameLabel->setAutoFillBackground(false);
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
    auto place = [&](QLabel *label, float x, float width) {
        label->setGeometry(cx + qRound(x * sx), cy, qRound(width * sx), ch);
    };
    place(nameLabel, 60, 300);
    place(amountLabel, 360, 85);
    place(unitLabel, 445, 55);
    place(moneyLabel, 580, 150);
    place(servingModeLabel, 730, 70);
    place(remarkLabel, 800, 224);
}

void MMShopCartCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    const FoodItem *dish = line ? line->foodItem.get() : nullptr;
    feesImg->setPixmap(QPixmap::fromImage(dishPicture(dish)));
    nameLabel->setText(dish ? dish->name : QString());
    setNameColour(nameLabel, dish && dish->isTemp);
    amountLabel->setText(line ? MenuTools::floatStr(line->num) : QString());
    unitLabel->setText(line && line->selSpec ? line->selSpec->unit : QString());
    moneyLabel->setText(line ? moneyText(*line) : QString());
    servingModeLabel->setText(line && line->qcfs ? line->qcfs->name : QString());
    remarkLabel->setText(line ? line->getMemoTitleToString() : QString());
}
