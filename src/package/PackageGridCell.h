#pragma once
#include "model/SelPkgItemInfo.h"
#include "platform/FittingLabel.h"

#include <QWidget>

class PackagePictureView;
class QLabel;
class QPushButton;

// One item of a set meal's choice group in the item grid, 215 x 260 on the
// design: its picture in a frame, the chosen mark, name, other name, price
// text, and the select, minus and plus buttons with the chosen quantity.
// The cell changes nothing itself: each button reports its tag and the
// cell's entry (report), and the data source does the rest. The kind-list
// and page-mode cells (FoodInfoPkgCollCell, MMPackageCollCell) are this
// cell with their own report; the kind-list one also draws the plus and
// minus pictures under its buttons (btnAddImage, btnMulImage).
class PackageGridCell : public QWidget
{
    Q_OBJECT
public:
    ~PackageGridCell() override;

    QWidget *imgFoodInfoView = nullptr;     // the frame around the picture
    PackagePictureView *imgFoodInfo = nullptr;
    QLabel *imgSel = nullptr;               // the chosen mark
    QLabel *txtFoodName = nullptr;
    QLabel *txtFoodOtherName = nullptr;
    platform::FittingLabel *txtFoodSpec = nullptr; // the price text
    QPushButton *btnAdd = nullptr;
    QPushButton *btnMul = nullptr;
    QLabel *btnAddImage = nullptr;          // kind-list cell only
    QLabel *btnMulImage = nullptr;          // kind-list cell only
    platform::FittingLabel *txtNum = nullptr;      // the chosen quantity
    QPushButton *btnSel = nullptr;          // the select button over the picture
    SelPkgItemInfoPtr selPackageItem;       // the entry the cell stands for

    void onBtnSelClick();
    void onBtnAddClick();
    void onBtnMulClick();

    // Shows or hides plus and minus, with their pictures where there are any.
    void setQuantityButtonsShown(bool shown);

protected:
    PackageGridCell(bool withButtonPictures, QWidget *parent);
    // Hands the button's tag and selPackageItem to the cell's interface.
    virtual void report(int tag) = 0;

    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCell();
};
