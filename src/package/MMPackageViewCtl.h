#pragma once
#include "cart/MMShopCartInfo.h"
#include "model/FoodItem.h"
#include "package/PackageDetailScreen.h"

#include <functional>
#include <memory>

class MMPackageDataSource;
class MMPackageCollDelgFlowLyt;

// The guest's set-meal chooser of the page-mode presentation. It works on
// the set meal's line of the guest cart (MenuData::sharedInstance()
// .mmShopCartManage, matched by dish code), adding the line, with quantity
// 1 and the default items, when the screen loads and the dish has none.
// Item choices and quantity changes go straight into the line. Save keeps
// the line and writes the saved cart; Close sets the quantity back to what
// it was when the screen loaded (taking out a line the screen added) and
// keeps the item choices.
//
// To open it: take it by its TAG (platform::ScreenRegistry, or
// presentFrom), set the Qt properties foodInfo (the set-meal dish) and
// closePackageViewCtl (called by Save and Close after the cart changed,
// before the screen leaves), and present it without animation.
class MMPackageViewCtl : public PackageDetailScreen
{
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<FoodItem> foodInfo MEMBER foodInfo)
    Q_PROPERTY(std::function<void()> closePackageViewCtl READ getClosePackageViewCtl WRITE setClosePackageViewCtl)
public:
    static constexpr const char *TAG = "MMPackageViewCtl";

    explicit MMPackageViewCtl(QWidget *parent = nullptr);
    ~MMPackageViewCtl() override;

    QPushButton *btnSave = nullptr;
    QPushButton *minusButton = nullptr; // the minus button (btnMulNum)
    std::function<void()> closePackageViewCtl;
    std::function<void()> getClosePackageViewCtl() const { return closePackageViewCtl; }
    void setClosePackageViewCtl(const std::function<void()> &block) { closePackageViewCtl = block; }
    FoodItemPtr foodInfo;
    MMShopCartInfoPtr shopCartInfo;      // the set meal's line in the guest cart
    float oldShopCartInfoNumber = -1;    // its quantity at loading; 0 when the screen added it
    std::shared_ptr<MMPackageDataSource> packageDataSource;
    std::shared_ptr<MMPackageCollDelgFlowLyt> packageDelgFlowLyt;

    void setFoodInfo(const FoodItemPtr &food) { foodInfo = food; }

    void viewDidLoad() override;
    // Fills the screen; the choice rules call it with false after each press.
    void viewWillAppear(bool animated) override;
    // The quantity label.
    void showBtnState();

    void onCloseBtnClick();
    void onSaveShopCartClick();
    void onBtnAddNumClick();
    void onBtnMulNumClick();
    void onBtnChgNumClick();

    // A new chooser (by its TAG) for the dish with the closure, presented
    // over presenter without animation.
    static MMPackageViewCtl *presentFrom(platform::Screen *presenter, const FoodItemPtr &foodInfo,
                                         std::function<void()> closePackageViewCtl = {});

protected:
    void layoutOwnButtons(float sx, float sy) override;

private:
    FoodItemPtr lineDish() const;
    void findLine();
};
