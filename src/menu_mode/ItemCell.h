#pragma once
#include "cart/MMShopCartManage.h"
#include "menu_mode/MMTableView.h"
#include "model/FoodItem.h"
#include "platform/FittingLabel.h"

#include <functional>
#include <memory>
#include <optional>

class MMImageView;
class MMShopCartInfo;
class QLabel;
class QPushButton;

// A row of the floating picker's dish list: the dish's reduced picture,
// name, price and unit and description, an add button whose title tells
// whether the dish can be chosen, is in the cart or is sold out, and a
// badge with its quantity in the cart.
class ItemCell : public MMTableViewCell
{
    Q_OBJECT
public:
    explicit ItemCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    MMImageView *backImage = nullptr;
    MMImageView *feesImg = nullptr;
    QLabel *xianliangguqing = nullptr; // built hidden; never filled
    MMImageView *aaImageView3 = nullptr;
    platform::FittingLabel *aaLabel3 = nullptr;
    QLabel *labFeesName = nullptr;
    platform::FittingLabel *labfeesPice = nullptr;
    QLabel *labfeesd = nullptr;
    QLabel *labfeesms = nullptr;
    QPushButton *clickButton = nullptr;
    MMImageView *clickImageView = nullptr;
    MMImageView *fengexian = nullptr;
    std::optional<int> indexrow;
    FoodItemPtr foodInfo;
    std::shared_ptr<MMShopCartManage> shopCartManage;
    std::function<void(const FoodItemPtr &)> foodAddClick;
    std::function<void(const std::shared_ptr<MMShopCartInfo> &shopCart, bool hasItem)> openCustom;
    std::function<void(const FoodItemPtr &)> foodPackageClick;

    void setItemData(std::optional<int> indexrow, const FoodItemPtr &foodItem, int selectedRow);
    void updateView();
    void selectClick();
    // The file the picture came from ("" when "image_error.png" shows).
    QString picturePath() const { return m_picturePath; }

protected:
    void layoutSubviews() override;

private:
    QString m_picturePath;
};
