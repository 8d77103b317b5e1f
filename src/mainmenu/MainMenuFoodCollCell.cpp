/*
 * Builds and lays out the main grid's dish tile on top of MainMenuTileCell's controls. The
 * constructor adds two picture overlays for the add and take-away buttons and a hidden
 * member-price label, runs awakeFromNib, then sizes the tile. resizeEvent puts every control at
 * fixed coordinates under a 200-high picture band. The member-price label follows topMargin, so
 * setTopMargin (called while the tile is filled) and a later resize agree.
 */
#include "mainmenu/MainMenuFoodCollCell.h"

#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuPictureView.h"
#include "platform/FittingLabel.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

MainMenuFoodCollCell::MainMenuFoodCollCell(QWidget *parent)
    : MainMenuTileCell(QLatin1String(TAG), parent)
{
    setStyleSheet(QStringLiteral("MainMenuFoodCollCell { background: white; border: 1px solid rgb(226, 218, 204); }"));
    // Each overlay is a child of the picture view, lets mouse events pass through to what lies
    // beneath, and starts hidden; fillQuickControls shows it together with its button.
    auto picture = [this](const char *objectName, const QString &name) {
        auto *l = new QLabel(foodItemImgView);
        l->setObjectName(QLatin1String(objectName));
        l->setPixmap(MainMenuImages::named(name));
        l->setScaledContents(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        return l;
    };
    foodItemMulImage = picture("foodItemMulImage", QStringLiteral("foodMul.png"));
    foodItemAddImage = picture("foodItemAddImage", QStringLiteral("foodAdd.png"));
    // The buttons show their pictures through these views.
    foodItemMul->setIcon(QIcon());
    foodItemAdd->setIcon(QIcon());

    vipPriceLable = new platform::FittingLabel(this);
    vipPriceLable->setObjectName(QStringLiteral("vipPriceLable"));
    QFont font = vipPriceLable->font();
    font.setPixelSize(16);
    vipPriceLable->setFont(font);
    QPalette pal = vipPriceLable->palette();
    pal.setColor(QPalette::WindowText, QColor(176, 120, 20));
    vipPriceLable->setPalette(pal);
    vipPriceLable->hide();

    awakeFromNib();
    // The red price colour is set after awakeFromNib, so this is the palette foodItemSpec keeps.
    QPalette price = foodItemSpec->palette();
    price.setColor(QPalette::WindowText, Qt::red);
    foodItemSpec->setPalette(price);
    // Matches the 250 x 325 the main grid's layout delegate reports for every tile.
    resize(250, 325);
}

void MainMenuFoodCollCell::setTopMargin(int constant)
{
    topMargin = constant;
    // Places the label at once with the current width, so a tile that is not resized after filling
    // still shows the line at its new height.
    vipPriceLable->setGeometry(8, topMargin, width() - 16, 22);
}

void MainMenuFoodCollCell::resizeEvent(QResizeEvent *event)
{
    MainMenuTileCell::resizeEvent(event);
    const int w = width();
    // The buttons sit 52 above the band's bottom (y 148 for 44-high buttons); the text lines start
    // under the band at 205.
    const int ph = 200;
    foodItemImgView->setGeometry(0, 0, w, ph);
    foodItemImg->setGeometry(0, 0, w, ph);
    btnFoodInfo->setGeometry(0, 0, w, ph);
    foodSelloutLimitLabel->setGeometry(8, 8, 96, 44);
    foodItemMul->setGeometry(8, ph - 52, 44, 44);
    foodItemMulImage->setGeometry(8, ph - 52, 44, 44);
    foodItemNum->setGeometry(58, ph - 48, 60, 36);
    foodItemAdd->setGeometry(w - 52, ph - 52, 44, 44);
    foodItemAddImage->setGeometry(w - 52, ph - 52, 44, 44);
    foodItemMultiSpecificationLabel->setGeometry(w - 108, ph - 50, 100, 40);
    foodItemMultiSpecification->setGeometry(w - 108, ph - 50, 100, 40);
    foodItemName->setGeometry(8, 205, w - 16, 28);
    foodItemMemPri->setGeometry(8, 235, w - 16, 22);
    foodItemSpec->setGeometry(8, 259, w - 16, 22);
    vipPriceLable->setGeometry(8, topMargin, w - 16, 22);
    // The buttons above the pictures and marks.
    foodItemMulImage->raise();
    foodItemAddImage->raise();
    btnFoodInfo->raise();
    foodSelloutLimitLabel->raise();
    foodItemNum->raise();
    foodItemMultiSpecificationLabel->raise();
    foodItemMultiSpecification->raise();
    // The add and take-away buttons come last, above the info button that covers the whole
    // picture.
    foodItemMul->raise();
    foodItemAdd->raise();
}
