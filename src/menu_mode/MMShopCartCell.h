#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMShopCartTableCell.h"

class QLabel;

// The collapsed row of a single dish in the page-mode cart: the picture and,
// on one line, name, quantity, unit, line total, serving mode and memos.
// It only shows the line; a tap on it is the table's.
class MMShopCartCell : public MMShopCartTableCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMShopCartCell";

    explicit MMShopCartCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);

    // Fills every view from the line (a line always has its dish, size and
    // serving mode; a missing one shows as empty text).
    void setMyShopCartInfo(const MMShopCartInfoPtr &line);

protected:
    void layoutSubviews() override;
};
