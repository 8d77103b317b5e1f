#pragma once
#include "mainmenu/MainMenuTileCell.h"

// A dish tile of the kind-list menu's main grid (250 x 325): picture with
// the sold-out or remaining mark and the quick add, count and take-away
// controls over it, then the name, second line, price and member price.
class MainMenuFoodCollCell : public MainMenuTileCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MainMenuFoodCollCell";

    explicit MainMenuFoodCollCell(QWidget *parent = nullptr);

    QPointer<QLabel> foodItemAddImage;
    QPointer<QLabel> foodItemMulImage;
    QPointer<platform::FittingLabel> vipPriceLable;
    // The member price line's top edge in the tile (the data source sets it).
    int topMargin = 280;
    void setTopMargin(int constant);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
