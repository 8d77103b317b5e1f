#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/ItemOperaction.h"
#include "menu_mode/MMShopCartTableCell.h"

#include <functional>

class QLabel;
class QPushButton;

// The expanded row of a single dish in the page-mode cart: the collapsed
// row's texts on a top line and below them the edit buttons "＋1", "-1",
// " 删 除 ", " 修 改 ", the serving mode and, for a dish whose price may be
// changed, the changed price and "改价". A tap on a button reports the line
// and the button's ItemOperaction to shopCartInfoOperaction (nothing when it
// is not set); the row itself changes nothing.
class MMShopCartHCell : public MMShopCartTableCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMShopCartHCell";
    using Operaction = std::function<void(const MMShopCartInfoPtr &line, ItemOperaction itemOper)>;

    explicit MMShopCartHCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);

    QPushButton *addOneButton = nullptr;
    QPushButton *subOneButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *alertButton = nullptr;
    QPushButton *servingModeButton = nullptr;
    platform::FittingLabel *nowPriceLabel = nullptr;
    QPushButton *changeButton = nullptr;
    MMShopCartInfoPtr shopCartInfo;
    Operaction shopCartInfoOperaction;

    // Keeps the line and fills every view from it.
    void setMyShopCartInfo(const MMShopCartInfoPtr &line);

    void addOneClick();
    void subOneClick();
    void deleteClick();
    void alertClick();
    void servingModeClick();
    void changeClick();

protected:
    void layoutSubviews() override;

private:
    // Reports a tap on a button with the line.
    void report(ItemOperaction itemOper);
};
