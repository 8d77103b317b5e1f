/*
 * Builds the search-result tile on the shared tile base. It moves the quick controls out of the
 * picture frame onto the tile itself, so they sit beside the picture and are no longer clipped by
 * it. It then applies the shared look and lays everything out on each resize: the picture is a
 * square as tall as the tile, and the texts and controls start 10 points to its right. Every press
 * also goes to the console through traceAction.
 */
#include "mainmenu/MainMenuSeachCollCell.h"

#include "foundation/AppConsole.h"
#include "mainmenu/MainMenuPictureView.h"

#include <QLabel>
#include <QPushButton>

MainMenuSeachCollCell::MainMenuSeachCollCell(QWidget *parent)
    : MainMenuTileCell(QLatin1String(TAG), parent)
{
    setStyleSheet(QStringLiteral("MainMenuSeachCollCell { background: white; border: 1px solid rgb(226, 218, 204); }"));
    // The quick controls sit beside the picture, not over it.
    for (QWidget *w : {static_cast<QWidget *>(foodItemMul.data()), static_cast<QWidget *>(foodItemAdd.data()),
                       static_cast<QWidget *>(foodItemNum.data()),
                       static_cast<QWidget *>(foodItemMultiSpecification.data()),
                       static_cast<QWidget *>(foodItemMultiSpecificationLabel.data())})
        w->setParent(this);
    // Their pictures fill the 40-point buttons, as on the main tiles.
    foodItemMul->setIconSize(QSize(36, 36));
    foodItemAdd->setIconSize(QSize(36, 36));
    // Runs after the re-parenting and icon sizes, so the shared look lands on the widgets in their
    // final places.
    awakeFromNib();
    // The 389 x 135 design size; resizeEvent recomputes every geometry from whatever size the grid
    // later gives.
    resize(389, 135);
}

void MainMenuSeachCollCell::traceAction(const QString &action)
{
    appConsole(QStringLiteral("MainMenuSeachCollCell ") + action);
}

void MainMenuSeachCollCell::resizeEvent(QResizeEvent *event)
{
    MainMenuTileCell::resizeEvent(event);
    const int w = width(), h = height();
    foodItemImgView->setGeometry(0, 0, h, h);
    foodItemImg->setGeometry(0, 0, h, h);
    btnFoodInfo->setGeometry(0, 0, h, h);
    foodSelloutLimitLabel->setGeometry(6, 6, 76, 38);
    // At 389 x 135: the picture is 135 wide, x is 145, the texts are 238 wide, the minus button is
    // at 145, the count at 189, the plus at 245 and the size button at 283, all 46 up from the
    // bottom.
    const int x = h + 10;
    foodItemName->setGeometry(x, 6, w - x - 6, 28);
    foodItemMemPri->setGeometry(x, 36, w - x - 6, 22);
    foodItemSpec->setGeometry(x, 60, w - x - 6, 22);
    foodItemMul->setGeometry(x, h - 46, 40, 40);
    foodItemNum->setGeometry(x + 44, h - 44, 52, 36);
    foodItemAdd->setGeometry(x + 100, h - 46, 40, 40);
    foodItemMultiSpecificationLabel->setGeometry(w - 106, h - 46, 100, 40);
    // The transparent size button covers its label exactly, so a tap on the label reaches the
    // button.
    foodItemMultiSpecification->setGeometry(w - 106, h - 46, 100, 40);
    // The details button and sold-out mark are raised inside the picture frame. The size label and
    // button are raised among the tile's children, with the button raised last so it stays above
    // its label.
    btnFoodInfo->raise();
    foodSelloutLimitLabel->raise();
    foodItemMultiSpecificationLabel->raise();
    foodItemMultiSpecification->raise();
}
