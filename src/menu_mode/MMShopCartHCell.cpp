#include "menu_mode/MMShopCartHCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace MMShopCartRowParts;

MMShopCartHCell::Views MMShopCartHCell::buildViews(MMShopCartTableCell *row, QWidget *contentView)
{
    const float sx = MenuTools::scaleX();
    Views v{};
    v.backImage = row->findChild<QLabel *>(QStringLiteral("backImage"), Qt::FindDirectChildrenOnly);
    v.feesImg = row->findChild<QLabel *>(QStringLiteral("feesImg"), Qt::FindDirectChildrenOnly);
    const QFont font = labelFont(17 * sx);
    auto label = [&](const char *name, Qt::Alignment alignment) {
        QLabel *l = makeLabel(contentView, font, alignment);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    v.nameLabel = label("nameLabel", Qt::AlignLeft);
    v.amountLabel = label("amountLabel", Qt::AlignRight);
    v.unitLabel = label("unitLabel", Qt::AlignLeft);
    v.moneyLabel = label("moneyLabel", Qt::AlignRight);
    v.servingModeLabel = label("servingModeLabel", Qt::AlignHCenter);
    v.remarkLabel = label("remarkLabel", Qt::AlignLeft);

    auto button = [&](const char *name, const QString &title, const QFont &f) {
        QPushButton *b = makeButton(contentView, title, f);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QFont plusFont; // the platform's system font
    plusFont.setPixelSize(qMax(1, qRound(23 * sx)));
    const QFont futura = buttonFont(23 * sx);
    v.addOneButton = button("addOneButton", QStringLiteral("＋1"), plusFont);
    v.subOneButton = button("subOneButton", QStringLiteral("-1"), futura);
    v.deleteButton = button("deleteButton", QStringLiteral(" 删 除 "), futura);
    v.alertButton = button("alertButton", QStringLiteral(" 修 改 "), futura);
    v.servingModeButton = button("servingModeButton", QString(), futura);
    v.nowPriceLabel = makeLabel(contentView, labelFont(23 * sx), Qt::AlignHCenter);
    v.nowPriceLabel->setObjectName(QStringLiteral("nowPriceLabel"));
    setNameColour(v.nowPriceLabel, true);
    v.changeButton = button("changeButton", QStringLiteral("改价"), futura);
    return v;
}

void MMShopCartHCell::fillViews(const Views &v, const MMShopCartInfo *line)
{
    const FoodItem *dish = line ? line->foodItem.get() : nullptr;
    v.feesImg->setPixmap(QPixmap::fromImage(dishPicture(dish)));
    v.nameLabel->setText(dish ? dish->name : QString());
    setNameColour(v.nameLabel, dish && dish->isTemp);
    v.amountLabel->setText(line ? MenuTools::floatStr(line->num) : QString());
    v.unitLabel->setText(line && line->selSpec ? line->selSpec->unit : QString());
    v.moneyLabel->setText(line ? moneyText(*line) : QString());
    const QString servingMode = line && line->qcfs ? line->qcfs->name : QString();
    v.servingModeLabel->setText(servingMode);
    v.remarkLabel->setText(line ? line->getMemoTitleToString() : QString());
    if (dish && dish->canChgPrice) {
        setNameColour(v.nameLabel, true);
        v.nowPriceLabel->setText(MenuTools::showNumStr(MenuTools::str2Float(line->chgPrice)));
        v.nowPriceLabel->show();
        v.changeButton->show();
    } else {
        v.nowPriceLabel->hide();
        v.changeButton->hide();
    }
    v.servingModeButton->setText(servingMode);
}

MMShopCartHCell::MMShopCartHCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    makeBackImage(this);
    makePicture(this);
    const Views v = buildViews(this, contentView());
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
    connect(addOneButton, &QPushButton::clicked, this, [this] { addOneClick(); });
    connect(subOneButton, &QPushButton::clicked, this, [this] { subOneClick(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(alertButton, &QPushButton::clicked, this, [this] { alertClick(); });
    connect(servingModeButton, &QPushButton::clicked, this, [this] { servingModeClick(); });
    connect(changeButton, &QPushButton::clicked, this, [this] { changeClick(); });
}

void MMShopCartHCell::layoutSubviews()
{
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    const int h = height();
    backImage->setGeometry(0, 0, width() + 1, h);
    feesImg->setGeometry(10, 10, h - 20, h - 20);
    auto frame = [](QWidget *view, float x, float y, float w, float hh) {
        view->setGeometry(qRound(x), qRound(y), qRound(w), qRound(hh));
    };
    frame(nameLabel, 100 * sx, 0, 270 * sx, 40 * sx);
    frame(amountLabel, 370 * sx, 0, 85 * sx, 40 * sy);
    frame(unitLabel, 455 * sx, 0, 55 * sx, 40 * sy);
    frame(moneyLabel, 590 * sx, 0, 150 * sx, 40 * sy);
    frame(servingModeLabel, 740 * sx, 0, 70 * sx, 40 * sy);
    frame(remarkLabel, 810 * sx, 0, 224 * sx, 40 * sy);
    frame(nowPriceLabel, 105 * sx, 45 * sy, 100 * sx, 50 * sy);
    frame(changeButton, 225 * sx, 45 * sy, 80 * sx, 50);
    frame(addOneButton, 345 * sx, 45 * sy, 60 * sx, 50);
    frame(subOneButton, 410 * sx, 45 * sy, 60 * sx, 50);
    frame(servingModeButton, 614 * sx, 45 * sy, 100 * sx, 50);
    frame(alertButton, 730 * sx, 45 * sy, 100 * sx, 50);
    frame(deleteButton, 840 * sx, 45 * sy, 100 * sx, 50);
}

void MMShopCartHCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    shopCartInfo = line;
    fillViews({backImage, feesImg, nameLabel, amountLabel, unitLabel, moneyLabel, servingModeLabel, remarkLabel,
               addOneButton, subOneButton, deleteButton, alertButton, servingModeButton, nowPriceLabel, changeButton},
              line.get());
}

void MMShopCartHCell::report(ItemOperaction itemOper)
{
    // A copy: the callback may reload the table, which may refill this row.
    const Operaction callback = shopCartInfoOperaction;
    const MMShopCartInfoPtr line = shopCartInfo;
    if (callback && line)
        callback(line, itemOper);
}

void MMShopCartHCell::addOneClick() { report(ItemOperaction::AddOne); }
void MMShopCartHCell::subOneClick() { report(ItemOperaction::SubOne); }
void MMShopCartHCell::deleteClick() { report(ItemOperaction::Delete); }
void MMShopCartHCell::alertClick() { report(ItemOperaction::Alert); }
void MMShopCartHCell::servingModeClick() { report(ItemOperaction::ServingMode); }
void MMShopCartHCell::changeClick() { report(ItemOperaction::ChangePrice); }
