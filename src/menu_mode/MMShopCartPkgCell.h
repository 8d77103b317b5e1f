#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMShopCartTableCell.h"

class QLabel;

// The collapsed row of a set meal in the page-mode cart: the single-dish
// row's line of texts at fixed positions (the line total trimmed: ¥36, not
// ¥36.0) and under it packageView, one line per chosen item with its name,
// its count for the whole line and its unit. The screen gives it the height
// 50 + 30 x the number of chosen items.
class MMShopCartPkgCell : public MMShopCartTableCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMShopCartPkgCell";

    explicit MMShopCartPkgCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);

    QWidget *packageView = nullptr;
    MMShopCartInfoPtr shopCartInfo;

    void setMyShopCartInfo(const MMShopCartInfoPtr &line);

protected:
    void layoutSubviews() override;
};
