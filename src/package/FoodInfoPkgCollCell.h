#pragma once
#include "package/PackageChoiceRules.h"
#include "package/PackageGridCell.h"

#include <memory>

// A cell of the kind-list set-meal grid (MenuFoodInfoPakViewCtl). Its plus
// and minus buttons lie over their own pictures, and its picture is shown
// whole (aspect fit).
class FoodInfoPkgCollCell : public PackageGridCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "FoodInfoPkgCollCell";
    static constexpr int BTN_SEL = PackageChoiceRules::BTN_SEL;
    static constexpr int BTN_MUL = PackageChoiceRules::BTN_MUL;
    static constexpr int BTN_ADD = PackageChoiceRules::BTN_ADD;

    // Whom the buttons report to; does nothing itself.
    class FoodInfoPkgCollCellInerface
    {
    public:
        virtual ~FoodInfoPkgCollCellInerface() = default;
        virtual void onFoodInfoPkgCollCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem) {}
    };

    explicit FoodInfoPkgCollCell(QWidget *parent = nullptr);

    // Not owned: reads as absent once the data source is gone.
    std::weak_ptr<FoodInfoPkgCollCellInerface> interface;

    // The one-time set-up of the cell's views: the picture shown whole.
    void awakeFromNib();

protected:
    void report(int tag) override;
};
