#include "menu_mode/MMShopCartPkgHCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartHCell.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>
#include <QPushButton>

MMShopCartPkgHCell::MMShopCartPkgHCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    makeBackImage(this);
    makePicture(this);
    const MMShopCartHCell::Views v = MMShopCartHCell::buildViews(this, contentView());
    backImage = v.backImage;
    feesImg = v.feesImg;
    nameLabel = v.nameLabel;
    amountLabel = v.amountLabel;
    unitLabel = v.unitLabel;
    moneyLabel = v.moneyLabel;
    servingModeLabel = v.servingModeLabel;
    remarkLabel = v.remarkLabel;
    addOneButton = v.addOneButton;
    subOneButton = v.subOneButton;
    deleteButton = v.deleteButton;
    alertButton = v.alertButton;
    servingModeButton = v.servingModeButton;
    nowPriceLabel = v.nowPriceLabel;
    changeButton = v.changeButton;
    packageView = new QWidget(contentView());
    packageView->setObjectName(QStringLiteral("packageView"));
    packageView->setGeometry(0, 0, 0, 0);
    connect(addOneButton, &QPushButton::clicked, this, [this] { addOneClick(); });
    connect(subOneButton, &QPushButton::clicked, this, [this] { subOneClick(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(alertButton, &QPushButton::clicked, this, [this] { alertClick(); });
    connect(servingModeButton, &QPushButton::clicked, this, [this] { servingModeClick(); });
    connect(changeButton, &QPushButton::clicked, this, [this] { changeClick(); });
}

void MMShopCartPkgHCell::layoutSubviews()
{
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    const int h = height();
    backImage->setGeometry(0, 0, qRound(101 * sx), qRound(101 * sy));
    feesImg->setGeometry(10, 10, qRound(81 * sx), qRound(81 * sy));
    nameLabel->setGeometry(qRound(110 * sx), 0, 270, 40);
    amountLabel->setGeometry(370, 0, 85, 40);
    unitLabel->setGeometry(455, 0, 55, 40);
    moneyLabel->setGeometry(590, 0, 150, 40);
    servingModeLabel->setGeometry(740, 0, 70, 40);
    remarkLabel->setGeometry(810, 0, 224, 40);
    // The buttons sit 3 points above the row's lower edge, under the list.
    const int by = h - 53;
    nowPriceLabel->setGeometry(105, by, 100, 50);
    changeButton->setGeometry(225, by, 80, 50);
    addOneButton->setGeometry(345, by, 60, 50);
    subOneButton->setGeometry(410, by, 60, 50);
    servingModeButton->setGeometry(614, by, 100, 50);
    alertButton->setGeometry(730, by, 100, 50);
    deleteButton->setGeometry(840, by, 100, 50);
}

void MMShopCartPkgHCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    shopCartInfo = line;
    MMShopCartHCell::fillViews({backImage, feesImg, nameLabel, amountLabel, unitLabel, moneyLabel, servingModeLabel,
                                remarkLabel, addOneButton, subOneButton, deleteButton, alertButton, servingModeButton,
                                nowPriceLabel, changeButton},
                               line.get());
    if (line)
        MMShopCartRowParts::fillPackageView(packageView, *line, qRound(150 * MenuTools::scaleX()), width());
}

void MMShopCartPkgHCell::report(ItemOperaction itemOper)
{
    const Operaction callback = shopCartInfoOperaction;
    const MMShopCartInfoPtr line = shopCartInfo;
    if (callback && line)
        callback(line, itemOper);
}

void MMShopCartPkgHCell::addOneClick() { report(ItemOperaction::AddOne); }
void MMShopCartPkgHCell::subOneClick() { report(ItemOperaction::SubOne); }
void MMShopCartPkgHCell::deleteClick() { report(ItemOperaction::Delete); }
void MMShopCartPkgHCell::alertClick() { report(ItemOperaction::Alert); }
void MMShopCartPkgHCell::servingModeClick() { report(ItemOperaction::ServingMode); }
void MMShopCartPkgHCell::changeClick() { report(ItemOperaction::ChangePrice); }
