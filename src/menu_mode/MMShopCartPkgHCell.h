#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/ItemOperaction.h"
#include "menu_mode/MMShopCartTableCell.h"

#include <functional>

class QLabel;
class QPushButton;

// The expanded row of a set meal in the page-mode cart: the expanded
// single-dish row's texts and buttons (labels and buttons at fixed
// positions, the buttons at the bottom of the row) with the list of chosen
// items (packageView) between them. The screen gives it the height
// 100 + 30 x the number of chosen items. Taps are reported as by the
// single-dish expanded row.
class MMShopCartPkgHCell : public MMShopCartTableCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMShopCartPkgHCell";
    using Operaction = std::function<void(const MMShopCartInfoPtr &line, ItemOperaction itemOper)>;

    explicit MMShopCartPkgHCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);

    QLabel *backImage = nullptr;
    QLabel *feesImg = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *amountLabel = nullptr;
    QLabel *unitLabel = nullptr;
    QLabel *moneyLabel = nullptr;
    QLabel *servingModeLabel = nullptr;
    QLabel *remarkLabel = nullptr;
    QPushButton *addOneButton = nullptr;
    QPushButton *subOneButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *alertButton = nullptr;
    QPushButton *servingModeButton = nullptr;
    QLabel *nowPriceLabel = nullptr;
    QPushButton *changeButton = nullptr;
    QWidget *packageView = nullptr;
    MMShopCartInfoPtr shopCartInfo;
    Operaction shopCartInfoOperaction;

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
    void report(ItemOperaction itemOper);
};
