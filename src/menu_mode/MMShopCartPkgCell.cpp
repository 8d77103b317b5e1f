#include "menu_mode/MMShopCartPkgCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>
#include <QPixmap>

using namespace MMShopCartRowParts;

MMShopCartPkgCell::MMShopCartPkgCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    backImage = makeBackImage(this);
    feesImg = makePicture(this);
    const QFont font = labelFont(17);
    auto label = [&](const char *name, Qt::Alignment alignment) {
        QLabel *l = makeLabel(contentView(), font, alignment);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    nameLabel = label("nameLabel", Qt::AlignLeft);
    amountLabel = label("amountLabel", Qt::AlignRight);
    unitLabel = label("unitLabel", Qt::AlignLeft);
    moneyLabel = label("moneyLabel", Qt::AlignRight);
    servingModeLabel = label("servingModeLabel", Qt::AlignHCenter);
    remarkLabel = label("remarkLabel", Qt::AlignLeft);
    packageView = new QWidget(contentView());
    packageView->setObjectName(QStringLiteral("packageView"));
    packageView->setGeometry(0, 0, 0, 0);
}

void MMShopCartPkgCell::layoutSubviews()
{
    // Fixed positions; only the pictures follow the row. packageView's frame
    // is the filling's.
    backImage->setGeometry(0, 0, 51, 51);
    feesImg->setGeometry(10, 10, 31, 31);
    nameLabel->setGeometry(70, 0, 300, 40);
    amountLabel->setGeometry(370, 0, 85, 40);
    unitLabel->setGeometry(455, 0, 55, 40);
    moneyLabel->setGeometry(590, 0, 150, 40);
    servingModeLabel->setGeometry(740, 0, 70, 40);
    remarkLabel->setGeometry(810, 0, 224, 40);
}

void MMShopCartPkgCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    shopCartInfo = line;
    const FoodItem *dish = line ? line->foodItem.get() : nullptr;
    feesImg->setPixmap(QPixmap::fromImage(dishPicture(dish)));
    nameLabel->setText(dish ? dish->name : QString());
    setNameColour(nameLabel, dish && dish->isTemp);
    amountLabel->setText(line ? MenuTools::floatStr(line->num) : QString());
    unitLabel->setText(line && line->selSpec ? line->selSpec->unit : QString());
    moneyLabel->setText(line ? trimmedMoneyText(*line) : QString());
    servingModeLabel->setText(line && line->qcfs ? line->qcfs->name : QString());
    remarkLabel->setText(line ? line->getMemoTitleToString() : QString());
    if (line)
        fillPackageView(packageView, *line, 100, width());
}
