#include "package/FoodInfoPkgCollCell.h"

#include "package/PackagePictureView.h"

FoodInfoPkgCollCell::FoodInfoPkgCollCell(QWidget *parent)
    : PackageGridCell(true, parent)
{
    setObjectName(QLatin1String(TAG));
    awakeFromNib();
}

void FoodInfoPkgCollCell::awakeFromNib() { imgFoodInfo->setContentMode(PackagePictureView::ContentMode::ScaleAspectFit); }

void FoodInfoPkgCollCell::report(int tag)
{
    // Held for the call: the press redraws the screen, which replaces its
    // data source.
    if (const std::shared_ptr<FoodInfoPkgCollCellInerface> target = interface.lock())
        target->onFoodInfoPkgCollCellBtnClick(tag, selPackageItem);
}
