#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMShopCartHCell.h"

// The expanded row of a set meal in the page-mode cart: the expanded
// single-dish row's texts and buttons (labels and buttons at fixed
// positions, the buttons at the bottom of the row) with the list of chosen
// items (packageView) between them. The screen gives it the height
// 100 + 30 x the number of chosen items. Taps are reported as by the
// single-dish expanded row.
class MMShopCartPkgHCell : public MMShopCartHCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMShopCartPkgHCell";

    explicit MMShopCartPkgHCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);

    QWidget *packageView = nullptr;

    // Keeps the line and fills every view and the list of chosen items from it.
    void setMyShopCartInfo(const MMShopCartInfoPtr &line);

protected:
    void layoutSubviews() override;
};
