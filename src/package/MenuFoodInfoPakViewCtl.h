#pragma once
#include "cart/ShopCartInfo.h"
#include "model/FoodItem.h"
#include "package/PackageDetailScreen.h"

#include <functional>
#include <memory>

class FoodInfoPkgDataSource;
class FoodInfoPkgCollDelgFlowLyt;

// The waiter's set-meal screen of the kind-list presentation: the set
// meal's texts and price, the grid of its choice groups, and the quantity
// of one line of the waiter cart (MenuData::sharedInstance().shopCartOper).
//
// Presenters take it by its TAG and set, before presenting it without
// animation, the Qt properties: from the kind-list menu foodInfo, callBack
// and the three indexes; from the pop-up cart foodInfo and
// nowOperactionShopCartInfo (the line to edit). Opened from the menu it
// starts a new line with the set meal's default items, which enters the
// cart when its quantity first rises above 0. Every change acts on the
// line at once; closing undoes nothing.
//
// The send button, with unsent lines in the cart and after a waiter login
// where the cart asks for one, closes this screen and then runs callBack
// (so the presenter's follow-up may present its own screen).
class MenuFoodInfoPakViewCtl : public PackageDetailScreen
{
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<FoodItem> foodInfo MEMBER foodInfo)
    Q_PROPERTY(std::shared_ptr<ShopCartInfo> nowOperactionShopCartInfo MEMBER nowOperactionShopCartInfo)
    Q_PROPERTY(std::function<void()> callBack READ getCallBack WRITE setCallBack)
public:
    static constexpr const char *TAG = "MenuFoodInfoPakViewCtl";

    explicit MenuFoodInfoPakViewCtl(QWidget *parent = nullptr);
    ~MenuFoodInfoPakViewCtl() override;

    QPushButton *btnShopCartInfo = nullptr;  // opens the pop-up cart
    QPushButton *btnSendPaper = nullptr;
    QPushButton *btnAddToShopCart = nullptr; // shown while the quantity is 0
    std::function<void()> callBack;
    std::function<void()> getCallBack() const { return callBack; }
    void setCallBack(const std::function<void()> &block) { callBack = block; }
    FoodItemPtr foodInfo;
    ShopCartInfoPtr nowOperactionShopCartInfo;
    ShopCartInfoPtr shopCartInfo; // the line the screen works on
    std::shared_ptr<FoodInfoPkgDataSource> foodInfoPkgDataSource;
    std::shared_ptr<FoodInfoPkgCollDelgFlowLyt> foodInfoPkgDelgFlowLyt;

    void viewDidLoad() override;
    // Fills the screen; the choice rules call it with false after each press.
    void viewWillAppear(bool animated) override;

    void onCloseBtnClick();
    void onBtnShopCartClick();
    void onBtnSendPaperClick();
    void onBtnShopCartInfoClick();
    void onBtnAddNumClick();
    void onBtnMulNumClick();
    void onBtnChgNumClick();
    // The quantity and the add-to-cart button.
    void bottomShopCartInfo();

protected:
    void layoutOwnButtons(float sx, float sy) override;

private:
    void setTypedQuantity(float quantity);
    bool cartIsEmpty();
};
